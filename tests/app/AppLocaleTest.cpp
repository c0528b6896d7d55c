/*
 * Checks how a stored language choice and the system's language list settle the application's
 * locale, and that plural forms follow it. The first test is a table over the choice alone; the
 * second goes through stored preferences, and saves and restores Qt's default locale around them.
 */
#include "app/shell/AppLocale.h"

#include <gtest/gtest.h>

#include "core/records/Plural.h"
#include "platform/fake/FakePreferences.h"

namespace {

TEST(AppLocale, FollowsTheChoiceElseTheSystemsOfferedLanguagesElseFrench)
{
    // Japanese comes first but is not offered, so a German result shows that the search goes on
    // past the first entry.
    const QStringList germanSystem = {QStringLiteral("ja-JP"), QStringLiteral("de-DE")};

    const struct
    {
        const char* name;
        QVariant stored;
        QStringList system;
        QLocale::Language expected;
    } cases[] = {
        {"a choice wins over the system", QStringList{QStringLiteral("en")}, germanSystem, QLocale::English},
        {"no choice", QVariant(), germanSystem, QLocale::German},
        {"a language not offered counts as no choice",
         QStringList{QStringLiteral("ja")},
         germanSystem,
         QLocale::German},
        {"two languages are no choice",
         QStringList{QStringLiteral("en"), QStringLiteral("it")},
         germanSystem,
         QLocale::German},
        {"nothing offered anywhere", QVariant(), QStringList{QStringLiteral("ja-JP")}, QLocale::French},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppLocale::choose(c.stored, c.system).language(), c.expected);
    }
}

TEST(AppLocale, PluralChoicesFollowTheAppliedLocale)
{
    // A default-constructed QLocale copies the default of that moment, so it has to be taken
    // before the first apply().
    const QLocale before;
    FakePreferences preferences;
    ASSERT_TRUE(preferences.setValue(QStringLiteral("AppleLanguages"), QStringList{QStringLiteral("en")}));
    AppLocale::apply(preferences);
    EXPECT_EQ(Plural::language(), QStringLiteral("en"));
    // Zero tells the two languages apart: English takes the plural for 0, French the singular.
    EXPECT_EQ(Plural::pick(0, QStringLiteral("step"), QStringLiteral("steps")), QStringLiteral("steps"));

    ASSERT_TRUE(preferences.setValue(QStringLiteral("AppleLanguages"), QStringList{QStringLiteral("fr")}));
    AppLocale::apply(preferences);
    EXPECT_EQ(Plural::pick(0, QStringLiteral("étape"), QStringLiteral("étapes")), QStringLiteral("étape"));
    QLocale::setDefault(before);
}

}  // namespace
