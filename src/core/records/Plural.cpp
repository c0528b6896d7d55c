/*
 * Finds the language of the texts and tells whether a count takes the singular in it; the header's
 * `pick` joins the two answers.
 */
#include "core/records/Plural.h"

#include <array>

#include <QLocale>

#include "core/policy/AppLanguage.h"

namespace Plural {
namespace {

constexpr std::array<QStringView, 5> kShippedLanguages = {u"fr", u"en", u"es", u"de", u"it"};

}  // namespace

QString language()
{
    // The list runs by preference, so an unshipped language is passed over in favour of a later
    // shipped one.
    for (const QString& identifier : QLocale().uiLanguages()) {
        const QString code = AppLanguage::normalized(identifier);
        if (std::find(kShippedLanguages.begin(), kShippedLanguages.end(), code) != kShippedLanguages.end()) {
            return code;
        }
    }
    return QStringLiteral("fr");
}

bool isSingular(qint64 count, QStringView language)
{
    if (AppLanguage::normalized(language) == u"fr") {
        return count > -2 && count < 2;
    }
    return count == 1 || count == -1;
}

}  // namespace Plural
