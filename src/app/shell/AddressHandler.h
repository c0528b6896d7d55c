#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "app/shell/Address.h"

class LockControl;
class MainModel;
struct Config;

/// Acts on "zelmar:" addresses, each one in turn and on its own: a malformed one is skipped and the next
/// one still runs.
class AddressHandler
{
public:
    struct Services
    {
        LockControl& lock;
        MainModel& mainModel;
        /// The stored settings as they are now.
        std::function<const Config&()> config;
        /// Brings the main window up; never called while a lock is up.
        std::function<void()> showMainWindow;
    };

    explicit AddressHandler(Services services);

    void open(const QStringList& addresses);
    void open(const QString& address);
    void handle(const AddressRequest& request);

private:
    void showWindowUnlessLocked();

    Services m_services;
};
