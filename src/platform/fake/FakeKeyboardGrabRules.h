#pragma once

#include "platform/KeyboardGrabRules.h"

/// A desktop's grab list and grab switch held in memory; the test may make them unreadable or refuse writes.
class FakeKeyboardGrabRules final : public KeyboardGrabRules
{
public:
    std::optional<QStringList> read() override { return readable ? std::optional(rules) : std::nullopt; }

    [[nodiscard]] bool write(const QStringList& written) override
    {
        ++writes;
        if (refuseWrites) {
            return false;
        }
        rules = written;
        return true;
    }

    std::optional<bool> grabsAllowed() override { return readable ? std::optional(grabs) : std::nullopt; }

    [[nodiscard]] bool allowGrabs() override
    {
        ++writes;
        if (refuseWrites) {
            return false;
        }
        grabs = true;
        return true;
    }

    QStringList rules;
    bool grabs = false;
    bool readable = true;
    bool refuseWrites = false;
    int writes = 0;
};
