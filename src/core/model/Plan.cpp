/*
 * Selects the steps a ritual runs and builds the addresses of its web pages. `executionSteps`
 * filters through `runnableSteps`, then fills an empty result; both URL functions start from
 * `siteURL`.
 */
#include "core/model/Plan.h"

#include "core/policy/AppLanguage.h"

namespace {

// Everything but the unreserved characters is escaped, so that "&", "=", "+" or "#" in a value cannot change
// the query's items.
QString queryValue(const QString& value)
{
    // The encoded text is pure ASCII, so reading it as Latin-1 loses nothing: "é" has already
    // become "%C3%A9".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

}  // namespace

namespace Plan {

std::vector<Step> runnableSteps(const std::vector<Step>& steps)
{
    std::vector<Step> runnable;
    for (const Step& step : steps) {
        if (step.enabled) {
            runnable.push_back(step);
        }
    }
    return runnable;
}

std::vector<Step> executionSteps(const std::vector<Step>& steps)
{
    std::vector<Step> runnable = runnableSteps(steps);
    if (runnable.empty()) {
        // An empty list and a list of disabled steps end alike: with one default step, never with
        // none.
        runnable.push_back(Step::defaultWrite());
    }
    return runnable;
}

QUrl guideURL(const QString& language, bool video)
{
    const QString path =
        AppLanguage::normalized(language) == u"fr" ? QStringLiteral("/") : QStringLiteral("/en/");
    const QString anchor = video ? QStringLiteral("#videos") : QStringLiteral("#contenu");
    return QUrl(QLatin1String(siteURL) + path + anchor);
}

std::optional<QUrl> feedbackURL(const QString& version, const QString& language)
{
    QUrl url(QLatin1String(siteURL) + QStringLiteral("/retour"), QUrl::StrictMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    // Strict mode takes the escaped query as it stands. It can still invalidate the URL, hence the
    // second check.
    url.setQuery(QStringLiteral("version=") + queryValue(version) + QStringLiteral("&lang=")
                     + queryValue(language),
                 QUrl::StrictMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    return url;
}

}  // namespace Plan
