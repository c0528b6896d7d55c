#pragma once

#include <QString>

#include "core/model/Step.h"

/// The question of the day of a writing step: its alternative prompts in turn, one per day key.
namespace DailyQuestions {

/// The same day key always gives the same question and consecutive days walk the first 14 usable
/// alternatives in order; without usable alternatives, or with a day key that names no real date, the
/// step's own prompt as stored.
QString question(const Step& step, const QString& day);

}  // namespace DailyQuestions
