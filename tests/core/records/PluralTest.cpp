/*
 * Checks the choice between a singular and a plural text. The rule depends on the language, which
 * comes from the default QLocale, so the tests that rely on it change that process-wide setting
 * through a guard object. The rule itself is also checked with the language passed in, without
 * touching the setting.
 */
#include "core/records/Plural.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

/// Sets the application's language for one test and puts the previous one back.
class LanguageScope
{
public:
    explicit LanguageScope(const QLocale& locale)
        : m_previous(QLocale())
    {
        QLocale::setDefault(locale);
    }

    ~LanguageScope() { QLocale::setDefault(m_previous); }

    // A copy would restore the old locale a second time, perhaps while another scope is active.
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    QLocale m_previous;
};

TEST(Plural, FrenchTakesTheSingularBelowTwoAndOthersOnlyForOne)
{
    struct Case
    {
        const char* language;
        qint64 count;
        bool singular;
    };

    // The sign does not matter, nor do letter case and region in the language code. The last row
    // is there because the smallest qint64 has no positive counterpart: a plain negation would
    // overflow.
    const Case cases[] = {
        {"fr", 0, true},
        {"fr", 1, true},
        {"fr", -1, true},
        {"fr", 2, false},
        {"fr", -2, false},
        {"fr_CA", 0, true},
        {"FR-fr", 1, true},
        {"en", 0, false},
        {"en", 1, true},
        {"en", -1, true},
        {"en_GB", 2, false},
        {"de", 0, false},
        {"", 0, false},
        {"fr", std::numeric_limits<qint64>::min(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.count));
        EXPECT_EQ(Plural::isSingular(c.count, QString::fromLatin1(c.language)), c.singular);
    }
}

TEST(Plural, LanguageFollowsTheDefaultLocaleWhenItIsShipped)
{
    {
        // Each block ends its scope before the next begins, so the default locale is put back in
        // between.
        const LanguageScope scope{QLocale(QLocale::English, QLocale::UnitedKingdom)};
        EXPECT_EQ(Plural::language(), QStringLiteral("en"));
        EXPECT_EQ(Plural::pick(0, QStringLiteral("jour"), QStringLiteral("jours")), QStringLiteral("jours"));
    }
    {
        const LanguageScope scope{QLocale(QLocale::French, QLocale::Canada)};
        EXPECT_EQ(Plural::language(), QStringLiteral("fr"));
        EXPECT_EQ(Plural::pick(0, QStringLiteral("jour"), QStringLiteral("jours")), QStringLiteral("jour"));
    }
    {
        // A language without texts of its own falls back to French, and so does the C locale
        // below.
        const LanguageScope scope{QLocale(QLocale::Japanese)};
        EXPECT_EQ(Plural::language(), QStringLiteral("fr"));
    }
    {
        const LanguageScope scope{QLocale::c()};
        EXPECT_EQ(Plural::language(), QStringLiteral("fr"));
    }
}

TEST(Plural, PickProducesOnlyTheChosenText)
{
    const LanguageScope scope{QLocale(QLocale::French)};
    int produced = 0;
    // The texts are passed as callables so that the counter shows which ones were really built.
    const auto singular = [&] {
        ++produced;
        return QStringLiteral("un jour");
    };
    const auto plural = [&] {
        ++produced;
        return QStringLiteral("%1 jours").arg(5);
    };
    EXPECT_EQ(Plural::pick(5, singular, plural), QStringLiteral("5 jours"));
    EXPECT_EQ(Plural::pick(1, singular, plural), QStringLiteral("un jour"));
    // Two calls to pick build two texts; building both forms each time would give 4.
    EXPECT_EQ(produced, 2);
}

}  // namespace
