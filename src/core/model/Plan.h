#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QUrl>

#include "core/model/Step.h"

/// The steps a ritual actually runs, and the links to the maker's web service.
namespace Plan {

/// Scheme and host of the maker's web service, without a trailing slash.
inline constexpr const char* siteURL = "https://zelmar.daverlonix.com";

/// The enabled steps, in their order (possibly none).
std::vector<Step> runnableSteps(const std::vector<Step>& steps);

/// What a ritual runs: the enabled steps, or the default writing step when none is enabled.
std::vector<Step> executionSteps(const std::vector<Step>& steps);

/// The online guide: "/" for French, "/en/" for any other language; anchored on the videos or the contents.
QUrl guideURL(const QString& language, bool video);

/// The feedback form "/retour" with the query items "version" then "lang"; nothing when no valid address
/// comes out.
std::optional<QUrl> feedbackURL(const QString& version, const QString& language);

}  // namespace Plan
