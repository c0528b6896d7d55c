/*
 * Turns the entries of a finished ritual into queued planner and task requests, and builds the
 * JSON those requests carry. Bullet entries become a cleaned list of lines, and the first writing
 * entry becomes the intention. The queueing step takes both and threads the state by value through
 * successive outbox calls, so each call sees what the one before it added. The key check stands
 * apart and reads the scopes out of a reply.
 */
#include "core/connections/LifeOSTasks.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

#include "core/connections/LifeOSOutbox.h"
#include "core/json/JsonBytes.h"
#include "core/text/Graphemes.h"

using namespace Qt::StringLiterals;

namespace LifeOSTasks {

QUrl url(const char* path)
{
    // Plain concatenation: the path has to bring its own leading slash.
    return QUrl(QLatin1String(origin) + QLatin1String(path));
}

bool isValidDay(QStringView day)
{
    // Anchored at both ends and compiled once: "2025-1-05" fails, while "2025-13-45" passes
    // because just the shape is tested.
    static const QRegularExpression shape(
        QRegularExpression::anchoredPattern(u"[0-9]{4}-[0-9]{2}-[0-9]{2}"_s));
    return shape.match(day).hasMatch();
}

QByteArray
plannerBody(const QString& day, const std::optional<QString>& intention, const QStringList& priorities)
{
    // The minimum keeps first() within the list, which may hold fewer than three priorities.
    QJsonObject object{{u"date"_s, day},
                       {u"priorites"_s,
                        QJsonArray::fromStringList(
                            priorities.first(std::min<qsizetype>(priorities.size(), maxPriorities)))}};
    if (intention && !intention->isEmpty()) {
        object.insert(u"intention"_s, *intention);
    }
    return JsonBytes::compact(object);
}

QByteArray body(const QString& title, const QString& day)
{
    return JsonBytes::compact(QJsonObject{{u"echeance"_s, day}, {u"titre"_s, title}});
}

bool canWrite(const QByteArray& data)
{
    // Data that is not JSON, or not an object, ends up here as an undefined value and is refused
    // by the array test.
    const QJsonValue scopes = QJsonDocument::fromJson(data).object().value(u"portees"_s);
    if (!scopes.isArray()) {
        return false;
    }
    bool write = false;
    // The loop goes on after finding "write", because a later element that is not a string must
    // still refuse the reply: ["write", 3] gives false.
    for (const QJsonValue& scope : scopes.toArray()) {
        if (!scope.isString()) {
            return false;
        }
        write = write || scope.toString() == u"write"_s;
    }
    return write;
}

QStringList titles(const std::vector<RitualResult::Entry>& entries)
{
    QStringList lines;
    QSet<QString> seen;
    for (const RitualResult::Entry& entry : entries) {
        if (entry.kind != StepKind::bullets || !entry.items) {
            continue;
        }
        for (const QString& item : *entry.items) {
            // Repeats are judged on the cut line, so two items that differ only after character
            // 500 count as one. The first spelling is kept: "Call Ann" followed by "call ann"
            // leaves "Call Ann".
            const QString line = Graphemes::prefix(item.trimmed(), maxTitle);
            if (line.isEmpty() || seen.contains(line.toLower())) {
                continue;
            }
            seen.insert(line.toLower());
            lines.append(line);
        }
    }
    // The limit comes after the filtering, so blanks and repeats use up no places: 25 items with 6
    // repeats give 19 lines.
    return lines.first(std::min<qsizetype>(lines.size(), maxTasks));
}

std::optional<QString> intention(const std::vector<RitualResult::Entry>& entries)
{
    for (const RitualResult::Entry& entry : entries) {
        if (entry.kind != StepKind::write) {
            continue;
        }
        // Only the first writing step holds the intention, even when it was left blank.
        const QString text = entry.text.value_or(QString()).trimmed();
        if (text.isEmpty()) {
            return std::nullopt;
        }
        return Graphemes::prefix(text, maxIntention);
    }
    return std::nullopt;
}

AppState outbox(const std::vector<RitualResult::Entry>& entries,
                const QString& day,
                const QString& target,
                const std::optional<QString>& destinationID,
                AppState state)
{
    const QStringList lines = titles(entries);
    // With five lines and a target that is neither "taches" nor "planning", the first three are
    // queued as "planning" and all five as "tache"; the same line can thus be in the outbox under
    // both kinds.
    if (target != u"taches"_s) {
        state = LifeOSOutbox::enqueue(lines.first(std::min<qsizetype>(lines.size(), maxPriorities)),
                                      day,
                                      u"planning"_s,
                                      destinationID,
                                      std::move(state));
        // A ritual without an intention queues no item for it, instead of an empty one.
        if (const std::optional<QString> text = intention(entries)) {
            state = LifeOSOutbox::enqueue({*text}, day, u"intention"_s, destinationID, std::move(state));
        }
    }
    if (target == u"planning"_s) {
        return state;
    }
    return LifeOSOutbox::enqueue(lines, day, u"tache"_s, destinationID, std::move(state));
}

}  // namespace LifeOSTasks
