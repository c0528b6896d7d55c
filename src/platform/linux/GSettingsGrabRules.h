#pragma once

#include "platform/KeyboardGrabRules.h"
#include "platform/linux/ProgramRunner.h"

/// GNOME's `org.gnome.mutter.wayland xwayland-grab-access-rules`, read and written with `gsettings`.
class GSettingsGrabRules final : public KeyboardGrabRules
{
public:
    explicit GSettingsGrabRules(ProgramRunner runner = ProgramRunner());

    std::optional<QStringList> read() override;
    [[nodiscard]] bool write(const QStringList& rules) override;

    /// The list from what `gsettings get` prints for an array of strings ("['a', 'b']", "@as []"); nothing
    /// for any other form.
    static std::optional<QStringList> parse(const QString& printed);
    /// The list as `gsettings set` takes it, each string quoted and escaped.
    static QString format(const QStringList& rules);

private:
    ProgramRunner m_runner;
};
