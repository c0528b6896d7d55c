/*
 * Defines the logging category that the shell's messages are filtered by.
 */
#include "app/shell/ShellLog.h"

Q_LOGGING_CATEGORY(shellLog, "zelmar.shell")
