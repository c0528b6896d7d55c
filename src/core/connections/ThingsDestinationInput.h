#pragma once

#include <optional>

#include <QString>

/// A Things destination typed or pasted by the user.
namespace ThingsDestinationInput {

/// The list or project id of a bare id or a "things:///show?id=…" link, unchanged in case; the empty text
/// for blank input (no destination chosen); nothing for anything else, among them Things' own lists
/// ("Inbox", "Today"…), ids of more than 256 bytes and ids with characters other than ASCII letters, digits,
/// "-" and "_".
std::optional<QString> identifier(const QString& text);

}  // namespace ThingsDestinationInput
