#include "core/model/SettingsRestore.h"

#include "core/model/SettingsBackup.h"

Config SettingsRestore::proposed() const
{
    Config result = SettingsBackup::merge(imported, current);
    // Imported rituals wait until the user turns them on here.
    for (Program& program : result.programs) {
        program.enabled = false;
    }
    return result;
}
