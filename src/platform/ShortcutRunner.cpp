/*
 * Passes the name check straight on to the core's step rules.
 */
#include "platform/ShortcutRunner.h"

#include "core/policy/StepRules.h"

bool ShortcutRunner::acceptableName(const QString& name)
{
    return StepRules::shortcutNameAccepted(name);
}
