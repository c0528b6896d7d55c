/*
 * Carries a decoded import and the settings it would replace as one value, and computes from the
 * two copies what would be stored.
 */
#include "core/model/SettingsRestore.h"

#include "core/model/SettingsBackup.h"

SettingsRestore SettingsRestore::make(Config imported,
                                      Config current,
                                      std::optional<QDateTime> createdAt,
                                      std::optional<QString> appVersion,
                                      QString filename)
{
    // The id comes from the member's own initializer, so each call already has a new one here.
    SettingsRestore result;
    result.imported = std::move(imported);
    result.current = std::move(current);
    result.createdAt = std::move(createdAt);
    result.appVersion = std::move(appVersion);
    result.filename = std::move(filename);
    return result;
}

Config SettingsRestore::proposed() const
{
    // merge takes its target by value, so `current` stays untouched and repeated calls give the
    // same result.
    Config result = SettingsBackup::merge(imported, current);
    // Imported rituals wait until the user turns them on; the morning switch is the current one already.
    for (Program& program : result.programs) {
        program.enabled = false;
    }
    return result;
}
