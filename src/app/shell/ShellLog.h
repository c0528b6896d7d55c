#pragma once

#include <QLoggingCategory>

/// The shell's own log lines (malformed addresses, refused quits); never keys or texts the user typed.
Q_DECLARE_LOGGING_CATEGORY(shellLog)
