/*
 * Checks how language identifiers and stored preferences become one of the app's languages.
 * Identifiers are first reduced to a bare code; chosen then reads the stored AppleLanguages entry
 * and answers a code or "auto", while appLocale combines an optional override with the system's
 * preference list.
 */
#include "core/policy/AppLanguage.h"

#include <gtest/gtest.h>

namespace {

TEST(AppLanguageTest, NormalizedKeepsTheLowerCaseLanguagePart)
{
    // The code ends at the first hyphen or underscore, so "zh-Hans-CN" gives "zh", and "-fr" gives
    // an empty code because nothing stands before the hyphen.
    const std::pair<const char*, const char*> cases[] = {
        {"fr-CA", "fr"},
        {"fr_FR", "fr"},
        {"FR", "fr"},
        {"de-CH", "de"},
        {"zh-Hans-CN", "zh"},
        {"en", "en"},
        {"", ""},
        {"-fr", ""},
    };
    for (const auto& [identifier, code] : cases) {
        EXPECT_EQ(AppLanguage::normalized(QString::fromLatin1(identifier)), QString::fromLatin1(code))
            << identifier;
    }
}

TEST(AppLanguageTest, ChosenNeedsExactlyOneOfferedLanguage)
{
    // Takes a QVariant so that the cases can store a text list, a generic list or a lone text
    // under the same key.
    const auto defaults = [](const QVariant& languages) {
        return std::optional<QVariantMap>(QVariantMap{{QStringLiteral("AppleLanguages"), languages}});
    };

    struct Case
    {
        const char* what;
        std::optional<QVariantMap> defaults;
        const char* chosen;
    };

    // Anything but a single entry in an offered language gives "auto": "fr" followed by "en" fails
    // although both are offered one by one.
    const Case cases[] = {
        {"no defaults", std::nullopt, "auto"},
        {"empty defaults", QVariantMap{}, "auto"},
        {"no entry", QVariantMap{{QStringLiteral("other"), 1}}, "auto"},
        {"Canadian French", defaults(QStringList{QStringLiteral("fr-CA")}), "fr"},
        {"British English, generic list", defaults(QVariantList{QStringLiteral("en_GB")}), "en"},
        {"two entries", defaults(QStringList{QStringLiteral("fr"), QStringLiteral("en")}), "auto"},
        {"Portuguese", defaults(QStringList{QStringLiteral("pt-BR")}), "auto"},
        {"German, which has no translation", defaults(QStringList{QStringLiteral("de-CH")}), "auto"},
        // The INI preferences file gives a list of one text back as the text.
        {"a lone text", defaults(QStringLiteral("en")), "en"},
        {"a lone text of a language without translation", defaults(QStringLiteral("it")), "auto"},
        {"a number in a list", defaults(QVariantList{42}), "auto"},
        {"an empty list", defaults(QStringList{}), "auto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AppLanguage::chosen(c.defaults), QString::fromLatin1(c.chosen));
    }
}

TEST(AppLanguageTest, AppLocaleTakesTheOverrideThenTheFirstOfferedPreference)
{
    // Neither pt nor es is offered, so the third entry decides and "en-GB" gives "en".
    const QStringList preferred{QStringLiteral("pt-BR"), QStringLiteral("es-MX"), QStringLiteral("en-GB")};
    EXPECT_EQ(AppLanguage::preferredLocalization(preferred), QStringLiteral("en"));
    EXPECT_EQ(AppLanguage::appLocale(QStringLiteral("fr"), preferred).language(), QLocale::French);
    EXPECT_EQ(AppLanguage::appLocale(std::nullopt, preferred).language(), QLocale::English);
    // French is the fallback both when no preference is offered and when the list is empty.
    EXPECT_EQ(AppLanguage::appLocale(std::nullopt, {QStringLiteral("ja-JP")}).language(), QLocale::French);
    EXPECT_EQ(AppLanguage::appLocale(std::nullopt, {}).language(), QLocale::French);
}

}  // namespace
