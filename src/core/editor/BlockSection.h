#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QLocale>
#include <QString>

#include "core/model/Program.h"

/// What the "Blocage" section of a night block offers and says: the difficulties, the warning delays, and
/// the notice of a schedule change that waits for its day.
namespace BlockSection {

struct Choice
{
    qint64 value = 0;
    QString label;

    bool operator==(const Choice&) const = default;
};

/// Minutes of warning before any night block; 0 is "never".
inline constexpr std::array<qint64, 5> warningMinutes = {0, 5, 10, 15, 30};

/// "Jamais", "5 min" … in the order offered.
std::vector<Choice> warningChoices();

/// "Supprimé à partir du …" or "À partir du … : 22:30 – 06:00, En semaine."; nothing without a pending
/// change.
std::optional<QString> pendingNotice(const Program& block, const QLocale& locale);

}  // namespace BlockSection
