/*
 * Builds the note's HTML, the partner's message and the AppleScript sources, without running
 * anything or keeping any state. `noteBody` passes its texts through `escapeHtml` before adding
 * its own tags. Each script is a list of source lines around an `on run argv` handler, so the
 * order of lines and of arguments is part of its contract with the caller.
 */
#include "app/services/local/AppleScripts.h"

#include <QCoreApplication>

namespace AppleScripts {

QString escapeHtml(const QString& text)
{
    QString escaped = text;
    // The ampersand must go first. "a<b" becomes "a&lt;b"; replaced last, the new "&" would be
    // escaped again and give "a&amp;lt;b".
    escaped.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    escaped.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    escaped.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return escaped;
}

QString noteBody(const RitualResult& result)
{
    QString body = QStringLiteral("<h1>")
                   + escapeHtml(QCoreApplication::translate("AppleScripts", "Zelmar du %1").arg(result.day))
                   + QStringLiteral("</h1>");
    for (const RitualResult::Entry& entry : result.entries) {
        body += QStringLiteral("<h3>✓ ") + escapeHtml(entry.title) + QStringLiteral("</h3>");
        // Text and items are optional, and an empty one is treated like an absent one, so no empty
        // paragraph or list is written. The heading is written either way.
        if (entry.text && !entry.text->isEmpty()) {
            QString text = escapeHtml(*entry.text);
            // After escaping, or the "<br>" tags would themselves be escaped and show up as text.
            text.replace(QLatin1Char('\n'), QLatin1String("<br>"));
            body += QStringLiteral("<p>") + text + QStringLiteral("</p>");
        }
        if (entry.items && !entry.items->isEmpty()) {
            body += QStringLiteral("<ul>");
            for (const QString& item : *entry.items) {
                body += QStringLiteral("<li>") + escapeHtml(item) + QStringLiteral("</li>");
            }
            body += QStringLiteral("</ul>");
        }
    }
    return body;
}

QStringList noteScript()
{
    return {
        QStringLiteral("on run argv"),
        QStringLiteral("tell application \"Notes\" to make new note with properties {body:(item 1 of argv)}"),
        QStringLiteral("end run"),
    };
}

QString partnerMessage(int remaining)
{
    // French uses the singular for 0 as well as 1: 0 gives "0 restant", 2 gives "2 restants". Two
    // whole sentences let a translation word each case freely.
    QString message =
        (remaining <= 1
             ? QCoreApplication::translate("AppleScripts",
                                           "Zelmar : je viens d'utiliser un passage de secours au lieu "
                                           "de faire mon zelmar du matin (%1 restant ce mois). Tu peux "
                                           "me le rappeler 🙂")
             : QCoreApplication::translate("AppleScripts",
                                           "Zelmar : je viens d'utiliser un passage de secours au lieu "
                                           "de faire mon zelmar du matin (%1 restants ce mois). Tu "
                                           "peux me le rappeler 🙂"))
            .arg(remaining);
    // Done last, so that a double quote brought in by a translation is replaced too.
    message.replace(QLatin1Char('"'), QLatin1Char('\''));
    return message;
}

QString cleanHandle(const QString& handle)
{
    // The characters are dropped, not replaced: `ab"c\d` becomes `abcd`. A handle made only of
    // them comes back empty.
    QString cleaned = handle;
    cleaned.remove(QLatin1Char('"'));
    cleaned.remove(QLatin1Char('\\'));
    return cleaned;
}

QStringList partnerScript()
{
    // The message is the first argument and the handle the second; swapped, the handle would be
    // sent as the text.
    return {
        QStringLiteral("on run argv"),
        QStringLiteral("tell application \"Messages\""),
        QStringLiteral("    set svc to 1st account whose service type = iMessage"),
        QStringLiteral("    send (item 1 of argv) to participant (item 2 of argv) of svc"),
        QStringLiteral("end tell"),
        QStringLiteral("end run"),
    };
}

QStringList permissionScript()
{
    // Looking up the name tells whether an id is installed; if that fails, the loop tries the next
    // id. The first one found decides the answer. The running test comes before the `tell`, which
    // would otherwise launch the application, and counting windows is a read-only request that
    // still needs the automation permission. With a first id not installed and a second running
    // and allowed, the result is "0"; a refusal returns its error number as text.
    return {
        QStringLiteral("on run argv"),
        QStringLiteral("repeat with i from 1 to count of argv"),
        QStringLiteral("    set bundleID to (item i of argv) as text"),
        QStringLiteral("    set found to true"),
        QStringLiteral("    try"),
        QStringLiteral("        get name of application id bundleID"),
        QStringLiteral("    on error"),
        QStringLiteral("        set found to false"),
        QStringLiteral("    end try"),
        QStringLiteral("    if found then"),
        QStringLiteral("        if not (application id bundleID is running) then return \"-600\""),
        QStringLiteral("        try"),
        QStringLiteral("            tell application id bundleID to count windows"),
        QStringLiteral("            return \"0\""),
        QStringLiteral("        on error number errorNumber"),
        QStringLiteral("            return errorNumber as text"),
        QStringLiteral("        end try"),
        QStringLiteral("    end if"),
        QStringLiteral("end repeat"),
        QStringLiteral("return \"none\""),
        QStringLiteral("end run"),
    };
}

QStringList openScript()
{
    // The `try` turns a failed activation into a move to the next id, and the `return` stops after
    // the first success so that only one application opens. When none can be activated the script
    // ends without an error.
    return {
        QStringLiteral("on run argv"),
        QStringLiteral("repeat with i from 1 to count of argv"),
        QStringLiteral("    try"),
        QStringLiteral("        tell application id ((item i of argv) as text) to activate"),
        QStringLiteral("        return"),
        QStringLiteral("    end try"),
        QStringLiteral("end repeat"),
        QStringLiteral("end run"),
    };
}

}  // namespace AppleScripts
