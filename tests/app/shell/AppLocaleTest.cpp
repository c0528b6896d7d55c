/*
 * Checks which language comes out of a stored choice and the system's list, and that plural forms
 * follow it once applied. The first test calls the choice directly with values; the second goes
 * through the preferences and touches the default locale of the whole process, so it puts the old
 * one back at the end.
 */
#include "app/shell/AppLocale.h"

#include <gtest/gtest.h>

#include "core/records/Plural.h"
#include "platform/fake/FakePreferences.h"

namespace {

TEST(AppLocale, FollowsTheChoiceElseTheSystemsOfferedLanguagesElseFrench)
{
    // Japanese and German are passed over and the third entry, en-US, gives English: the language
    // counts, not the region.
    const QStringList englishSystem = {
        QStringLiteral("ja-JP"), QStringLiteral("de-DE"), QStringLiteral("en-US")};

    const struct
    {
        const char* name;
        QVariant stored;
        QStringList system;
        QLocale::Language expected;
    } cases[] = {
        {"a choice wins over the system", QStringList{QStringLiteral("fr")}, englishSystem, QLocale::French},
        {"no choice: the first translated language of the system",
         QVariant(),
         englishSystem,
         QLocale::English},
        {"a language not offered counts as no choice",
         QStringList{QStringLiteral("ja")},
         englishSystem,
         QLocale::English},
        {"two languages are no choice",
         QStringList{QStringLiteral("fr"), QStringLiteral("en")},
         englishSystem,
         QLocale::English},
        {"nothing offered anywhere", QVariant(), QStringList{QStringLiteral("ja-JP")}, QLocale::French},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppLocale::choose(c.stored, c.system).language(), c.expected);
    }
}

TEST(AppLocale, PluralChoicesFollowTheAppliedLocale)
{
    // A default-constructed QLocale copies the default of this moment; without it later tests in
    // the process would inherit French.
    const QLocale before;
    FakePreferences preferences;
    ASSERT_TRUE(preferences.setValue(QStringLiteral("AppleLanguages"), QStringList{QStringLiteral("en")}));
    AppLocale::apply(preferences);
    EXPECT_EQ(Plural::language(), QStringLiteral("en"));
    // Zero is where the two languages part: English takes the plural for 0, French the singular.
    EXPECT_EQ(Plural::pick(0, QStringLiteral("step"), QStringLiteral("steps")), QStringLiteral("steps"));

    ASSERT_TRUE(preferences.setValue(QStringLiteral("AppleLanguages"), QStringList{QStringLiteral("fr")}));
    AppLocale::apply(preferences);
    EXPECT_EQ(Plural::pick(0, QStringLiteral("étape"), QStringLiteral("étapes")), QStringLiteral("étape"));
    QLocale::setDefault(before);
}

}  // namespace
