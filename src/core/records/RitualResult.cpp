/*
 * Turns a finished ritual into its two outgoing forms, JSON bytes and a Markdown block. `json`
 * wraps `toJson` with a check of the moment, while `markdown` walks the entries itself and takes
 * its wording from the translations, with `Plural::pick` choosing the form for the streak. Both
 * leave the result unchanged, so their order does not matter.
 */
#include "core/records/RitualResult.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include "core/records/Plural.h"
#include "core/time/Calendar.h"

namespace {

// Gives the free-standing code a `tr` whose texts are looked up under the context "RitualResult";
// another context name would no longer find the existing translations.
class RitualResultTexts
{
    Q_DECLARE_TR_FUNCTIONS(RitualResult)
};

}  // namespace

std::optional<RitualResult::Entry> RitualResult::Entry::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader reader(value, form);
    Entry entry;
    std::optional<QString> title = reader.required<QString>("title");
    std::optional<StepKind> kind = reader.required<StepKind>("kind");
    entry.text = reader.strictOptional<QString>("text");
    entry.items = reader.strictOptional<QStringList>("items");
    if (!reader.ok() || !title || !kind) {
        return std::nullopt;
    }
    entry.title = *title;
    entry.kind = *kind;
    return entry;
}

QJsonObject RitualResult::Entry::toJson(Json::DateForm form) const
{
    return Json::Writer(form)
        .put("title", title)
        .put("kind", kind)
        .put("text", text)
        .put("items", items)
        .object();
}

std::optional<RitualResult> RitualResult::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader reader(value, form);
    std::optional<QString> day = reader.required<QString>("day");
    std::optional<QDateTime> completedAt = reader.required<QDateTime>("completedAt");
    std::optional<bool> emergency = reader.required<bool>("emergency");
    std::optional<int> streak = reader.required<int>("streak");
    std::optional<std::vector<Entry>> entries = reader.required<std::vector<Entry>>("entries");
    if (!reader.ok() || !day || !completedAt || !emergency || !streak || !entries) {
        return std::nullopt;
    }
    return RitualResult{*day, *completedAt, *emergency, *streak, std::move(*entries)};
}

QJsonObject RitualResult::toJson(Json::DateForm form) const
{
    return Json::Writer(form)
        .put("day", day)
        .put("completedAt", completedAt)
        .put("emergency", emergency)
        .put("streak", streak)
        .put("entries", entries)
        .object();
}

std::optional<QByteArray> RitualResult::json() const
{
    if (!completedAt.isValid()) {
        return std::nullopt;
    }
    // QJsonObject keeps its keys sorted, so the document is written in key order at every level.
    return QJsonDocument(toJson(Json::DateForm::iso8601)).toJson(QJsonDocument::Indented);
}

QString RitualResult::markdown(const Calendar& calendar) const
{
    const QString time = calendar.timeOf(completedAt).toString(QStringLiteral("HH:mm"));
    QStringList lines;
    // The empty first line makes the block open with a line break, which sets the heading apart
    // from the text it is appended to.
    lines << QString();
    // The parentheses let `arg` fill in the time whichever heading is chosen, so both translations
    // need their %1.
    lines << (emergency ? RitualResultTexts::tr("## Zelmar du matin · %1 (passage de secours)")
                        : RitualResultTexts::tr("## Zelmar du matin · %1"))
                 .arg(time);
    lines << QString();
    // After an emergency pass the streak line is left out together with its blank line.
    if (!emergency) {
        // The texts are callables, so just the chosen one is translated, and the number goes in
        // afterwards. A streak of 0 reads "jour" in French but takes the plural text in the other
        // languages.
        lines << Plural::pick(
                     streak,
                     [] { return RitualResultTexts::tr("Série : %1 jour"); },
                     [] { return RitualResultTexts::tr("Série : %1 jours"); })
                     .arg(streak);
        lines << QString();
    }
    for (const Entry& entry : entries) {
        lines << QStringLiteral("- [x] ") + entry.title;
        if (entry.text) {
            const QString text = entry.text->trimmed();
            if (!text.isEmpty()) {
                // Each line gets its own quote mark, blank ones included, since an unmarked blank
                // line would end the quote. The indent keeps it under its entry: "un", "deux" on
                // two lines become "  > un" and "  > deux".
                for (const QString& piece : text.split(u'\n')) {
                    lines << QStringLiteral("  > ") + piece;
                }
            }
        }
        // Items are written as ticked sub-entries whatever the step's kind; an empty list adds no
        // line.
        if (entry.items) {
            for (const QString& item : *entry.items) {
                lines << QStringLiteral("  - [x] ") + item;
            }
        }
    }
    // `join` puts breaks between the lines only, so the last one is added here for a later block
    // to start on its own line.
    return lines.join(u'\n') + u'\n';
}
