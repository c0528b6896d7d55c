#pragma once

#include <vector>

#include <QString>

#include "core/model/Step.h"

/// How long a ritual is expected to take, from its steps' kinds and settings.
namespace RitualLength {

/// The step's estimated seconds: a writing step 3 s a word (at least a minute), a list 90 s, a checklist 15 s
/// an entry (at least 30 s), a shortcut or a signal 30 s, an app, a site or a timer its minutes (at least
/// one).
qint64 seconds(const Step& step);

/// The estimate of every step given, enabled or not, in whole minutes (halves rounded up), at least 1.
int minutes(const std::vector<Step>& steps);

/// "≈ 12 min", translated.
QString label(const std::vector<Step>& steps);

}  // namespace RitualLength
