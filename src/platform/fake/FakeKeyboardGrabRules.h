#pragma once

#include "platform/KeyboardGrabRules.h"

/// A desktop's grab list held in memory; the test may make it unreadable or refuse writes.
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

    QStringList rules;
    bool readable = true;
    bool refuseWrites = false;
    int writes = 0;
};
