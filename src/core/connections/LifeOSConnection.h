#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include "core/model/AppState.h"

/// The bookkeeping of the LifeOS key check in the progress: it keeps fingerprints of keys, never a key.
namespace LifeOSConnection {

/// The lower-case hexadecimal SHA-256 of the key trimmed of white space and line breaks; empty for a blank
/// key.
QString fingerprint(const QString& key);

/// True when `stored` is not empty and is the fingerprint of `key`.
bool isCurrent(const QString& stored, const QString& key);

/// The progress after a key check: the checked fields always; the verified ones too when the status is
/// exactly "ok" and the key is not blank.
AppState record(
    const QString& status, std::optional<int> code, const QDateTime& at, const QString& key, AppState state);

}  // namespace LifeOSConnection
