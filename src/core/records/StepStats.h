#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

/// The figures of one step, over the day keys on which it was completed (`AppState::daysOf`): the same
/// streak rules as the morning ritual's, and the grid of its year.
namespace StepStats {

/// Monday to Sunday; a day after today, or one no key can name, is empty.
using Week = std::array<std::optional<QString>, 7>;

/// The step's current streak (`Streak::current` on its days).
int current(const QStringList& days, const QString& today);

/// The step's best streak (`Stats::bestStreak` on its days).
int best(const QStringList& days);

/// The number of distinct day keys.
int total(const QStringList& days);

/// `weeks` weeks, oldest first, the last one holding `today`. Empty when `weeks` is not above 0 or `today`
/// is not a day key. Weeks that would lie wholly before the first day a key can name (0001-01-01) are left
/// out, so a huge count stays bounded.
std::vector<Week> yearGrid(const QString& today, int weeks);

}  // namespace StepStats
