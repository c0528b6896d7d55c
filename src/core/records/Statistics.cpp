#include "core/records/Statistics.h"

#include <algorithm>

#include <QSet>

#include "core/time/DayKey.h"

namespace {

// The first day that four year digits can name.
const QDate kFirstKeyDay(1, 1, 1);

}  // namespace

namespace Stats {

QStringList lastDays(int count, const QString& today)
{
    const std::optional<QDate> last = DayKey::parse(today);
    if (!last || count <= 0) {
        return {};
    }
    // Bounding the window by the first nameable day also bounds what a huge count allocates.
    const qint64 span = std::min<qint64>(count, kFirstKeyDay.daysTo(*last) + 1);
    QStringList keys;
    keys.reserve(span);
    for (qint64 offset = span - 1; offset >= 0; --offset) {
        keys << DayKey::format(last->addDays(-offset));
    }
    return keys;
}

int bestStreak(const QStringList& days)
{
    std::vector<qint64> dates;
    dates.reserve(days.size());
    for (const QString& key : days) {
        if (const std::optional<QDate> date = DayKey::parse(key)) {
            dates.push_back(date->toJulianDay());
        }
    }
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());

    int best = 0;
    int running = 0;
    for (std::size_t i = 0; i < dates.size(); ++i) {
        // A gap of one missed day (two days apart) keeps the run but does not add to it.
        running = i > 0 && dates[i] - dates[i - 1] <= 2 ? running + 1 : 1;
        best = std::max(best, running);
    }
    return best;
}

double completionRate(const QStringList& completed, int days, const QString& today)
{
    const QStringList window = lastDays(days, today);
    if (window.isEmpty()) {
        return 0;
    }
    const QSet<QString> done(completed.begin(), completed.end());
    const auto hits = std::count_if(
        window.begin(), window.end(), [&done](const QString& key) { return done.contains(key); });
    return static_cast<double>(hits) / static_cast<double>(window.size());
}

std::optional<int> averageFinish(const std::vector<DayRecord>& records, const Calendar& calendar)
{
    qint64 sum = 0;
    qint64 count = 0;
    for (const DayRecord& record : records) {
        if (record.emergency) {
            continue;
        }
        // A moment the calendar cannot place counts as midnight rather than dropping the record.
        const QTime time = calendar.timeOf(record.unlockedAt);
        if (time.isValid()) {
            sum += time.hour() * 60 + time.minute();
        }
        ++count;
    }
    if (count == 0) {
        return std::nullopt;
    }
    return static_cast<int>(sum / count);
}

}  // namespace Stats
