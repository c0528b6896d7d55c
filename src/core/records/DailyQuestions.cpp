/*
 * Picks one prompt per day by turning the day key into a day number and using its remainder to
 * index the usable alternatives. Nothing is stored between calls: the choice depends only on the
 * step and the key.
 */
#include "core/records/DailyQuestions.h"

#include <limits>
#include <optional>
#include <vector>

#include <QDate>

#include "core/text/Graphemes.h"

namespace {

constexpr qsizetype kMaxCandidates = 14;
constexpr qsizetype kMaxPromptLength = 600;
// Julian day number of 1970-01-01.
constexpr qint64 kUnixEpochJulianDay = 2440588;

// A whole base-10 number: an optional "+" and ASCII digits, within 64 bits.
std::optional<qint64> wholeNumber(QStringView text)
{
    if (text.startsWith(u'+')) {
        text = text.mid(1);
    }
    // Also catches a lone "+", which is empty once the sign is removed.
    if (text.isEmpty()) {
        return std::nullopt;
    }
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        const int digit = c.unicode() - u'0';
        // Tested before multiplying, so the value never overflows. After 922337203685477580, a
        // digit 7 still fits and an 8 is refused.
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return value;
}

// Days since 1970-01-01 of the date the key names, when it names a real one.
std::optional<qint64> daysSinceEpoch(const QString& day)
{
    std::vector<qint64> numbers;
    // Pieces that are not whole numbers are dropped, and the count below then decides: "2024-03-x"
    // leaves two numbers and is refused.
    for (const QStringView piece : QStringView(day).split(u'-', Qt::SkipEmptyParts)) {
        if (const std::optional<qint64> number = wholeNumber(piece)) {
            numbers.push_back(*number);
        }
    }
    if (numbers.size() != 3) {
        return std::nullopt;
    }
    const auto fitsInt = [](qint64 n) {
        return n <= std::numeric_limits<int>::max();
    };
    // Protects the casts to int below. No lower bound is needed because `wholeNumber` accepts no
    // minus sign.
    if (!fitsInt(numbers[0]) || !fitsInt(numbers[1]) || !fitsInt(numbers[2])) {
        return std::nullopt;
    }
    // Rejects dates that a calendar would roll over (30 February, a thirteenth month, year 0).
    const QDate date(
        static_cast<int>(numbers[0]), static_cast<int>(numbers[1]), static_cast<int>(numbers[2]));
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date.toJulianDay() - kUnixEpochJulianDay;
}

}  // namespace

namespace DailyQuestions {

QString question(const Step& step, const QString& day)
{
    QStringList candidates;
    for (const QString& prompt : step.alternativePrompts) {
        // Trimming comes before the emptiness test, so a blank alternative takes no turn in the
        // rotation.
        const QString cut = Graphemes::prefix(prompt.trimmed(), kMaxPromptLength);
        if (!cut.isEmpty()) {
            candidates.append(cut);
        }
    }
    if (candidates.isEmpty()) {
        return step.prompt;
    }
    const qint64 width = qMin(candidates.size(), kMaxCandidates);
    const std::optional<qint64> n = daysSinceEpoch(day);
    if (!n) {
        return step.prompt;
    }
    // The remainder of a negative number is negative in C++, hence the second step: for day -1 and
    // width 5, -1 + 5 gives index 4. The width is at least 1 here.
    const qint64 index = ((*n % width) + width) % width;
    return candidates.at(index);
}

}  // namespace DailyQuestions
