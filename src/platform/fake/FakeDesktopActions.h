#pragma once

#include "platform/DesktopActions.h"

/// Counts the orders instead of giving them.
class FakeDesktopActions final : public DesktopActions
{
public:
    void reboot() override { ++reboots; }

    void powerOff() override { ++powerOffs; }

    void openUserSettings() override { ++userSettings; }

    int reboots = 0;
    int powerOffs = 0;
    int userSettings = 0;
};
