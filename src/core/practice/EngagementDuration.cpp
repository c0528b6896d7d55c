/*
 * Turns a fixed table of commitment lengths into translated entries, computes when a commitment of
 * a given length ends, and checks the words typed to confirm it. `find` searches the list that
 * `all` builds, and `end` then applies the found entry to a start time through the calendar. The
 * confirmation check is independent of the lengths and keeps no state.
 */
#include "core/practice/EngagementDuration.h"

#include <algorithm>

#include <QCoreApplication>

namespace {

// Holds plain pointers to string literals so that the table can be a compile-time constant; `all`
// makes the real strings.
struct Entry
{
    const char* id;
    const char* label;
    EngagementDuration::Component component;
    int value;
};

// The macro only marks the labels for extraction, and translation happens in `all`, whose context
// name must match the one used here. Row order is the order of the returned list.
constexpr Entry kCatalogue[] = {
    {"24h", QT_TRANSLATE_NOOP("EngagementDuration", "24 heures"), EngagementDuration::Component::hour, 24},
     {"3j", QT_TRANSLATE_NOOP("EngagementDuration", "3 jours"), EngagementDuration::Component::day, 3},
      {"1s", QT_TRANSLATE_NOOP("EngagementDuration", "1 semaine"), EngagementDuration::Component::day, 7},
       {"2s", QT_TRANSLATE_NOOP("EngagementDuration", "2 semaines"), EngagementDuration::Component::day, 14},
        {"1m", QT_TRANSLATE_NOOP("EngagementDuration", "1 mois"), EngagementDuration::Component::month, 1},
         {"3m", QT_TRANSLATE_NOOP("EngagementDuration", "3 mois"), EngagementDuration::Component::month, 3},
          {"6m", QT_TRANSLATE_NOOP("EngagementDuration", "6 mois"), EngagementDuration::Component::month, 6},
           {"1a", QT_TRANSLATE_NOOP("EngagementDuration", "1 an"), EngagementDuration::Component::year, 1},
};

}  // namespace

std::vector<EngagementDuration> EngagementDuration::all()
{
    std::vector<EngagementDuration> durations;
    for (const Entry& entry : kCatalogue) {
        durations.push_back(EngagementDuration{QString::fromLatin1(entry.id),
                                               QCoreApplication::translate("EngagementDuration", entry.label),
                                               entry.component,
                                               entry.value});
    }
    return durations;
}

std::optional<EngagementDuration> EngagementDuration::find(const QString& id)
{
    // The loop keeps the temporary list alive, and the non-const reference lets the match be moved
    // out. Identifiers match exactly, so "24H" finds nothing.
    for (EngagementDuration& duration : all()) {
        if (duration.id == id) {
            return std::move(duration);
        }
    }
    return std::nullopt;
}

std::optional<QDateTime> EngagementDuration::end(const QDateTime& start, const Calendar& calendar) const
{
    if (!start.isValid()) {
        return std::nullopt;
    }
    QDateTime result;
    switch (component) {
    // Elapsed time ignores clock changes: 24 hours from Saturday noon ends at 13:00 on Sunday when
    // clocks go forward one hour that night, whereas the day case works through the calendar.
    case Component::hour:
        result = start.addSecs(qint64{value} * 3600);
        break;
    case Component::day:
        result = calendar.addDays(start, value);
        break;
    case Component::month:
    case Component::year: {
        // The start is converted to the calendar's local time first, since its own time zone may
        // place it on another date.
        const QDateTime local = calendar.local(start);
        // Qt falls back to the last day of a shorter month: 31 January plus one month gives 28 or
        // 29 February, and 29 February plus one year gives 28 February.
        const QDate day =
            component == Component::month ? local.date().addMonths(value) : local.date().addYears(value);
        result = calendar.at(day, local.time());
        break;
    }
    }
    if (!result.isValid()) {
        return std::nullopt;
    }
    return result;
}

namespace CommitmentConfirmation {

bool accepts(const QString& typed, Form form)
{
    if (form == Form::ok) {
        // QString::toUpper follows Unicode's default mapping, whatever the locale.
        return typed.trimmed().toUpper() == QLatin1StringView("OK");
    }
    // Many keyboards and text fields insert the curly apostrophe, so j’accepte has to match the
    // straight form in the list.
    QString signature = typed;
    signature.replace(QChar(0x2019), QLatin1Char('\''));
    qsizetype first = 0;
    qsizetype end = signature.size();
    const auto blank = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t');
    };
    // On input made only of blanks this loop reaches `end`, the next one does not run, and the
    // empty result matches no phrase.
    while (first < end && blank(signature.at(first))) {
        ++first;
    }
    while (end > first && blank(signature.at(end - 1))) {
        --end;
    }
    signature = signature.mid(first, end - first).toLower();
    static constexpr QLatin1StringView phrases[] = {
        QLatin1StringView("j'accepte"),
        QLatin1StringView("i accept"),
        QLatin1StringView("acepto"),
        QLatin1StringView("ich akzeptiere"),
        QLatin1StringView("accetto"),
    };
    // The whole text must equal a phrase, in any of the languages: "I Accept" passes, while a
    // final full stop or a double space inside fails.
    return std::ranges::find(phrases, signature) != std::end(phrases);
}

}  // namespace CommitmentConfirmation
