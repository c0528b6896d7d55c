#include "platform/AppLauncher.h"

#include "platform/ShortcutRunner.h"

bool AppLauncher::acceptableID(const QString& id)
{
    // The same limits as a shortcut's name: both reach a program as one argument.
    return ShortcutRunner::acceptableName(id);
}
