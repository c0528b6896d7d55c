#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "core/model/Step.h"
#include "core/net/HttpRequest.h"

/// The one-line summary of a day's activity that LifeOS keeps, shown beside the ritual's review step.
namespace LifeOSDayLine {

/// GET "/api/v1/activity/journee?jour=<day>" with the key, untrimmed, as a bearer key; nothing when the key
/// is empty or holds a line break.
std::optional<HttpRequest> request(const QString& day, const QString& key);

/// The reply's "ligne", trimmed and cut to 300 characters; nothing when it is missing, not text or blank.
std::optional<QString> line(const QByteArray& data);

/// True for a writing step whose title speaks of a review ("bilan", "review", "balance", in any case).
bool concerns(const QString& stepTitle, StepKind kind);

}  // namespace LifeOSDayLine
