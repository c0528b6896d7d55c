#pragma once

#include <QString>

#include <qnamespace.h>

/// One key press seen by the lock while a session is up.
struct LockKey
{
    /// A `Qt::Key`.
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    /// The characters of the key, ignoring the modifiers.
    QString text;
    bool isRepeat = false;
};
