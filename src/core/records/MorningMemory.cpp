/*
 * Keeps the answers of one morning and offers them again beside the matching steps during the
 * following week. Size limits are applied when a memory is built from fresh answers, not when it
 * is read from JSON. Reusing a remembered line goes through a separate function that works on a
 * copy of today's lines and leaves the memory untouched.
 */
#include "core/records/MorningMemory.h"

#include <QDate>

#include "core/text/Graphemes.h"
#include "core/time/DayKey.h"

namespace {

constexpr qsizetype kMaxTextLength = 4000;
constexpr qsizetype kMaxItems = 30;
constexpr qsizetype kMaxItemLength = 600;
constexpr size_t kMaxEntries = 30;
// Today and the seven days before it.
constexpr int kDaysOffered = 8;

}  // namespace

MorningMemory::Entry MorningMemory::Entry::make(const QUuid& stepID,
                                                StepKind kind,
                                                const std::optional<QString>& text,
                                                const QStringList& items)
{
    Entry entry;
    entry.stepID = stepID;
    entry.kind = kind;
    // An absent text stays absent and does not become an empty one.
    if (text) {
        entry.text = Graphemes::prefix(*text, kMaxTextLength);
    }
    // The number of lines is cut first, so only lines that are kept get shortened. The caller's
    // list is not changed.
    entry.items = items.mid(0, kMaxItems);
    for (QString& item : entry.items) {
        item = Graphemes::prefix(item, kMaxItemLength);
    }
    return entry;
}

std::optional<MorningMemory::Entry> MorningMemory::Entry::fromJson(const QJsonValue& value,
                                                                   Json::DateForm form)
{
    Json::Reader read(value, form);
    Entry entry;
    const std::optional<QUuid> stepID = read.required<QUuid>("stepID");
    const std::optional<StepKind> kind = read.required<StepKind>("kind");
    entry.text = read.strictOptional<QString>("text");
    std::optional<QStringList> items = read.required<QStringList>("items");
    // `text` has no test of its own because its absence is allowed; the reader's `ok` is what
    // reports one of the wrong type.
    if (!read.ok() || !stepID || !kind || !items) {
        return std::nullopt;
    }
    entry.stepID = *stepID;
    entry.kind = *kind;
    entry.items = std::move(*items);
    return entry;
}

QJsonObject MorningMemory::Entry::toJson(Json::DateForm form) const
{
    return Json::Writer(form)
        .put("stepID", stepID)
        .put("kind", kind)
        .put("text", text)
        .put("items", items)
        .object();
}

MorningMemory MorningMemory::make(const QString& day, std::vector<Entry> entries)
{
    // The size test matters: without it, `resize` would pad a shorter list with default entries.
    if (entries.size() > kMaxEntries) {
        entries.resize(kMaxEntries);
    }
    return MorningMemory{day, std::move(entries)};
}

std::optional<MorningMemory::Entry> MorningMemory::previous(const Step& step, const QString& today) const
{
    if (day == today) {
        return std::nullopt;
    }
    const std::optional<QDate> todayDate = DayKey::parse(today);
    if (!todayDate) {
        return std::nullopt;
    }
    bool recent = false;
    // Formatted keys are compared, so the stored day must be written just as `DayKey::format`
    // writes it. A memory of the 3rd is offered up to the 10th and no longer on the 11th.
    for (int offset = -(kDaysOffered - 1); offset <= 0 && !recent; ++offset) {
        const QDate date = todayDate->addDays(offset);
        recent = date.isValid() && DayKey::format(date) == day;
    }
    if (!recent) {
        return std::nullopt;
    }
    for (const Entry& entry : entries) {
        // The kind is checked as well as the id, since a step changed from writing to a list could
        // not use an answer of the old shape.
        if (entry.stepID == step.id && entry.kind == step.kind) {
            return entry;
        }
    }
    return std::nullopt;
}

std::optional<QStringList> MorningMemory::inserting(const QString& line, const QStringList& lines, int count)
{
    const QString wanted = line.trimmed();
    if (count < 1 || Graphemes::count(wanted) < 2) {
        return std::nullopt;
    }
    // Cut or padded to exactly `count` places, so a short list still offers its missing lines as
    // blank ones.
    QStringList places = lines.mid(0, count);
    while (places.size() < count) {
        places.append(QString());
    }
    // All places are searched before any is filled; otherwise a blank line ahead of a match would
    // receive a second copy.
    for (const QString& slot : places) {
        if (slot.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
            return std::nullopt;
        }
    }
    for (QString& slot : places) {
        // Lines holding only spaces count as free. With three places, "Walk" and " " plus the new
        // line "Read" become "Walk", "Read" and an empty line.
        if (slot.trimmed().isEmpty()) {
            slot = wanted;
            return places;
        }
    }
    return std::nullopt;
}

std::optional<MorningMemory> MorningMemory::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader read(value, form);
    std::optional<QString> day = read.required<QString>("day");
    std::optional<std::vector<Entry>> entries = read.required<std::vector<Entry>>("entries");
    if (!read.ok() || !day || !entries) {
        return std::nullopt;
    }
    // Built directly and not through `make`, so a stored list of more than 30 entries is kept
    // whole.
    return MorningMemory{std::move(*day), std::move(*entries)};
}

QJsonObject MorningMemory::toJson(Json::DateForm form) const
{
    return Json::Writer(form).put("day", day).put("entries", entries).object();
}
