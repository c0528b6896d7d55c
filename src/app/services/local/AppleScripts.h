#pragma once

#include <QString>
#include <QStringList>

#include "core/records/RitualResult.h"

/// The texts and scripts of the notes and the partner's message. The scripts are fixed: the note's body, the
/// message and the handle reach them as arguments.
namespace AppleScripts {

/// "&", "<" and ">" made inert for the note's HTML.
QString escapeHtml(const QString& text);

/// The note's HTML: the day's title, then each entry's heading, text (line feeds as "<br>") and items.
QString noteBody(const RitualResult& result);

/// Creates a note with `item 1 of argv` as its body.
QStringList noteScript();

/// The message to the partner for the passes left this month, with no double quote in it.
QString partnerMessage(int remaining);

/// The handle without double quotes or backslashes; nothing else changes.
QString cleanHandle(const QString& handle);

/// Sends `item 1 of argv` to the participant `item 2 of argv` over the first iMessage account.
QStringList partnerScript();

/// Given application bundle ids as arguments: the status of automating the first installed one ("0",
/// "-1743", "-1744", "-600, …"), or "none" when none is installed.
QStringList permissionScript();

/// Given bundle ids as arguments: opens the first installed one.
QStringList openScript();

}  // namespace AppleScripts
