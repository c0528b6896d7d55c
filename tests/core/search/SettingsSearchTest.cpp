/*
 * Checks the search that turns typed text into places in the settings. A query goes to targets,
 * which returns topics (a page plus an anchor inside it) ahead of whole pages, or to results,
 * which returns page identifiers. Both take the page titles as an argument, so a test can alter or
 * drop a title and see what the keywords alone still find. Helpers reduce the targets to
 * identifiers, and comparisons include their order.
 */
#include "core/search/SettingsSearch.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Builds the title table from the same page list the application uses, keyed by page identifier.
SettingsSearch::Titles pageTitles()
{
    SettingsSearch::Titles titles;
    for (const Page page : Pages::all) {
        titles.emplace(Pages::id(page), Pages::title(page));
    }
    return titles;
}

// Keeps the order of the targets, since the ranking is part of what the tests compare.
QStringList targetIds(const std::vector<SettingsSearch::Target>& targets)
{
    QStringList result;
    for (const SettingsSearch::Target& target : targets) {
        result.append(target.id);
    }
    return result;
}

QStringList allPageIds()
{
    QStringList result;
    for (const Page page : Pages::all) {
        result.append(Pages::id(page));
    }
    return result;
}

TEST(SettingsSearch, QueriesFindTopicsThenPages)
{
    struct Case
    {
        const char* query;
        std::vector<const char*> expected;
    };

    // Case and accents do not matter, so "ecran" finds the same page as "ÉCRAN", and either
    // apostrophe works in "aujourd'hui". Several words may come in any order, as "cloud drive" and
    // "drive icloud" show, and surrounding blanks are dropped. A shortened word can find more:
    // "note" also brings up topic.obsidian, which "notes" does not.
    const Case cases[] = {
        {"icloud", {"topic.icloud", "connections"}},
        {"ICLOUD", {"topic.icloud", "connections"}},
        {"lifeos", {"topic.lifeos", "connections"}},
        {"LIFEOS", {"topic.lifeos", "connections"}},
        {"api", {"topic.lifeos", "topic.claude", "connections"}},
        {"sauvegarde", {"topic.settings-backup", "journal", "general"}},
        {"sauve", {"topic.settings-backup", "journal", "general"}},
        {"ecran", {"lockScreen"}},
        {"ÉCRAN verrou", {"lockScreen"}},
        {"aujourd'hui", {"today"}},
        {"aujourd\u2019hui", {"today"}},
        {"cloud drive", {"topic.icloud"}},
        {"drive icloud", {"topic.icloud"}},
        {"  apparence \t", {"lockScreen", "general"}},
        {"notes", {"topic.notes", "connections"}},
        {"note", {"topic.obsidian", "topic.notes", "connections"}},
        {"estadisticas", {"stats"}},
        {"langue", {"topic.language", "general"}},
        {"horaires", {"schedule"}},
        {"mes zelmars", {"ritual"}},
        {"code,", {}},
        {"xyz", {}},
    };
    const SettingsSearch::Titles titles = pageTitles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        QStringList expected;
        for (const char* id : c.expected) {
            expected.append(QString::fromLatin1(id));
        }
        // Queries hold accents and a curly apostrophe and are read as UTF-8; the identifiers are
        // plain ASCII.
        EXPECT_EQ(targetIds(SettingsSearch::targets(QString::fromUtf8(c.query), titles)), expected);
    }
}

TEST(SettingsSearch, EmptyQueryListsEveryPageAndNoTopic)
{
    const SettingsSearch::Titles titles = pageTitles();
    // Text made of blanks alone counts as empty.
    for (const char* query : {"", "   ", "\t\n"}) {
        SCOPED_TRACE(query);
        const std::vector<SettingsSearch::Target> targets =
            SettingsSearch::targets(QString::fromLatin1(query), titles);
        EXPECT_EQ(targetIds(targets), allPageIds());
        // Guards the access to the first target below; adding or removing a page means changing
        // this number.
        ASSERT_EQ(targets.size(), 12u);
        EXPECT_EQ(targets[0].title, QStringLiteral("Aujourd'hui"));
        EXPECT_FALSE(targets[0].anchor);
        EXPECT_EQ(SettingsSearch::results(QString::fromLatin1(query), titles), allPageIds());
    }
}

TEST(SettingsSearch, TargetsCarryPageAnchorAndTitle)
{
    const std::vector<SettingsSearch::Target> targets =
        SettingsSearch::targets(QStringLiteral("icloud"), pageTitles());
    ASSERT_EQ(targets.size(), 2u);
    // A topic's page says where to go and its anchor where on that page. In the page target that
    // follows, identifier and page are the same and the anchor is empty.
    EXPECT_EQ(targets[0],
              (SettingsSearch::Target{QStringLiteral("topic.icloud"),
                                      QStringLiteral("connections"),
                                      QStringLiteral("icloud"),
                                      QStringLiteral("Dossier synchronisé")}));
    EXPECT_EQ(targets[1],
              (SettingsSearch::Target{QStringLiteral("connections"),
                                      QStringLiteral("connections"),
                                      std::nullopt,
                                      QStringLiteral("Connexions")}));

    // A German keyword leads to the topic alone, on the general page, whereas the French
    // "sauvegarde" in the table above also brings up two pages.
    const std::vector<SettingsSearch::Target> backup =
        SettingsSearch::targets(QStringLiteral("sicherung"), pageTitles());
    ASSERT_EQ(backup.size(), 1u);
    EXPECT_EQ(backup[0].page, QStringLiteral("general"));
    EXPECT_EQ(backup[0].anchor, QStringLiteral("settings-backup"));
}

TEST(SettingsSearch, TitlesAreSearchedAndMissingOnesFallBackToTheIdentifier)
{
    SettingsSearch::Titles titles = pageTitles();
    // The page must still be found by its keywords, with its identifier standing in for the title.
    titles.erase(QStringLiteral("stats"));
    titles[QStringLiteral("guide")] = QStringLiteral("Handbuch");

    const std::vector<SettingsSearch::Target> streak =
        SettingsSearch::targets(QStringLiteral("streak"), titles);
    ASSERT_EQ(streak.size(), 1u);
    EXPECT_EQ(streak[0].title, QStringLiteral("stats"));
    // The word is found through the replaced title: the same query against the usual titles finds
    // nothing.
    EXPECT_EQ(SettingsSearch::results(QStringLiteral("handbuch"), titles),
              QStringList{QStringLiteral("guide")});
    EXPECT_TRUE(SettingsSearch::results(QStringLiteral("handbuch"), pageTitles()).isEmpty());
    // With no titles at all, the keywords still lead to the page.
    EXPECT_EQ(SettingsSearch::results(QStringLiteral("statistiques"), {}),
              QStringList{QStringLiteral("stats")});
}

TEST(SettingsSearch, PageTableCoversEveryPageInOrder)
{
    QStringList pages;
    // A page left out, repeated or moved in the table changes this list, so a new page has to be
    // entered at the same place in both.
    for (const SettingsSearch::Entry& entry : SettingsSearch::entries()) {
        pages.append(Pages::id(entry.page));
        EXPECT_FALSE(QString::fromUtf8(entry.keywords).contains(QStringLiteral("  ")));
    }
    EXPECT_EQ(pages, allPageIds());
}

TEST(SettingsSearch, ArbitraryTextNeverCrashes)
{
    // A fixed seed makes the same 500 queries come up on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    const SettingsSearch::Titles titles = pageTitles();
    for (int round = 0; round < 500; ++round) {
        QString query;
        const int length = random.bounded(12);
        for (int i = 0; i < length; ++i) {
            // The range covers each UTF-16 code unit, so queries can hold null characters and
            // unpaired surrogates. Lengths run from 0 to 11.
            query.append(QChar(static_cast<char16_t>(random.bounded(0x10000))));
        }
        (void)SettingsSearch::targets(query, titles);
    }
}

}  // namespace
