/*
 * Works out the texts, miss marks and counts of the year grid from its arguments, without keeping
 * state. Days are compared as text: the first element of a set is taken as the earliest day and <
 * as "before", which relies on keys written year first with fixed widths. A week may have empty
 * slots, and these are neither labelled, missed nor counted.
 */
#include "app/theme/YearGridRules.h"

#include "core/records/Plural.h"
#include "core/time/DayKey.h"

namespace YearGridRules {

namespace {

QString capitalised(const QString& text, const QLocale& locale)
{
    if (text.isEmpty()) {
        return text;
    }
    return locale.toUpper(text.left(1)) + text.mid(1);
}

}  // namespace

std::array<QString, 7> weekdayLabels(const QStringList& symbolsFromSunday)
{
    std::array<QString, 7> labels;
    if (symbolsFromSunday.size() != 7) {
        return labels;
    }
    const QLocale locale;
    // The result starts on Monday but the input on Sunday, hence the shift by one: input 1, 3 and
    // 5 are Monday, Wednesday and Friday, and go to rows 0, 2 and 4.
    labels[0] = capitalised(symbolsFromSunday[1], locale);
    labels[2] = capitalised(symbolsFromSunday[3], locale);
    labels[4] = capitalised(symbolsFromSunday[5], locale);
    return labels;
}

std::array<QString, 7> weekdayLabels(const QLocale& locale)
{
    const auto names = [&locale](bool standalone) {
        QStringList symbols;
        // Qt numbers the days from Monday (1) to Sunday (7); the labels are read from Sunday.
        for (const int day : {7, 1, 2, 3, 4, 5, 6}) {
            const QString name = standalone ? locale.standaloneDayName(day, QLocale::ShortFormat)
                                            : locale.dayName(day, QLocale::ShortFormat);
            // Missing names are dropped, so an empty list means that there are none and triggers
            // the fallback below. A partly named week gives fewer than seven symbols and so seven
            // blank labels.
            if (!name.isEmpty()) {
                symbols.append(name);
            }
        }
        return symbols;
    };
    QStringList symbols = names(true);
    if (symbols.isEmpty()) {
        symbols = names(false);
    }
    std::array<QString, 7> labels = weekdayLabels(symbols);
    for (QString& label : labels) {
        label = capitalised(label, locale);
    }
    return labels;
}

std::optional<QString> monthLabel(const StepStats::Week& column, bool first, const QLocale& locale)
{
    std::optional<QString> labelDay;
    std::optional<QString> firstPresent;
    // The scan stops at a first of the month. The first present day is noted before that test, in
    // case the column has no such day.
    for (const std::optional<QString>& day : column) {
        if (!day) {
            continue;
        }
        if (!firstPresent) {
            firstPresent = day;
        }
        if (day->endsWith(QStringLiteral("-01"))) {
            labelDay = day;
            break;
        }
    }
    // A first column opening on the 8th names its month, one opening on the 14th stays blank; if
    // it also contains a 1st, that day has already won.
    if (!labelDay && first && firstPresent) {
        bool number = false;
        const int dayOfMonth = firstPresent->right(2).toInt(&number);
        // A key whose last two characters are not a number skips this limit and is left for
        // DayKey::parse to accept or refuse.
        if (number && dayOfMonth > 10) {
            return std::nullopt;
        }
        labelDay = firstPresent;
    }
    if (!labelDay) {
        return std::nullopt;
    }
    const std::optional<QDate> date = DayKey::parse(*labelDay);
    if (!date) {
        return std::nullopt;
    }
    return capitalised(locale.toString(*date, QStringLiteral("MMM")), locale);
}

QString firstDone(const std::set<QString>& done)
{
    return done.empty() ? QString() : *done.begin();
}

bool missed(const std::optional<QString>& day,
            const std::set<QString>& done,
            const QString& firstDoneDay,
            const QString& today,
            bool hideMissed)
{
    if (!day || hideMissed || done.empty() || done.contains(*day)) {
        return false;
    }
    // Both bounds are strict: with a first done day of 2024-03-04 and today at 2024-03-10, the 5th
    // to the 9th can be missed.
    return firstDoneDay < *day && (today.isEmpty() || *day < today);
}

int doneCount(const std::vector<StepStats::Week>& weeks, const std::set<QString>& done)
{
    int count = 0;
    for (const StepStats::Week& week : weeks) {
        for (const std::optional<QString>& day : week) {
            if (day && done.contains(*day)) {
                ++count;
            }
        }
    }
    return count;
}

QString dayWord(qint64 count)
{
    return Plural::pick(count, QStringLiteral("jour"), QStringLiteral("jours"));
}

}  // namespace YearGridRules
