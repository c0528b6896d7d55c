#include "core/model/SettingsRestore.h"

#include "core/model/SettingsBackup.h"

Config SettingsRestore::proposed() const
{
    Config result = SettingsBackup::merge(imported, current);
    // Imported rituals wait until the user turns them on; the morning switch is the current one already.
    for (Program& program : result.programs) {
        program.enabled = false;
    }
    return result;
}
