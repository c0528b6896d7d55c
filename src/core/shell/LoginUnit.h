#pragma once

#include <optional>

#include <QString>

/// The systemd user unit that starts Zelmar with the graphical session and again whenever it ends: in the
/// user's folder normally, machine-wide and immutable during a commitment.
namespace LoginUnit {

/// "com.daverlonix.zelmar.service".
QString name();

/// The target whose ".wants" folder enables the unit.
QString wantedBy();

/// The unit's text for the program at `program` (an absolute path), quoted for systemd. With `onlyUser`,
/// the unit starts nothing in any other account's session (the machine-wide unit is seen by every account).
QString text(const QString& program, std::optional<unsigned> onlyUser = std::nullopt);

}  // namespace LoginUnit
