/*
 * Checks the fixed facts about the settings pages: identifiers, titles, symbols, and how the pages
 * are grouped. Pages::all sets the order, and both the sections and the shortcut list have to
 * agree with it. The last test covers the composer's panels, whose equality must take in the kind,
 * the folder and the step.
 */
#include "core/shell/Page.h"

#include <gtest/gtest.h>

#include "core/shell/RitualComposerPanel.h"

namespace {

TEST(Page, IdentifiersRoundTripExactly)
{
    for (const Page page : Pages::all) {
        SCOPED_TRACE(Pages::id(page).toStdString());
        // An identifier must lead back to its own page, which also means that no two pages can
        // share one.
        EXPECT_EQ(Pages::fromId(Pages::id(page)), page);
        EXPECT_FALSE(Pages::title(page).isEmpty());
        EXPECT_FALSE(Pages::symbol(page).isEmpty());
    }
    EXPECT_EQ(Pages::id(Page::lockScreen), QStringLiteral("lockScreen"));
    // Lookup is exact: neither case nor surrounding blanks are forgiven, and empty text names no
    // page.
    for (const char* text : {"lockscreen", "Today", " today", "today ", ""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Pages::fromId(QString::fromLatin1(text)));
    }
}

TEST(Page, FactsFollowTheTable)
{
    EXPECT_EQ(Pages::title(Page::today), QStringLiteral("Aujourd'hui"));
    EXPECT_EQ(Pages::title(Page::ritual), QStringLiteral("Mes zelmars"));
    EXPECT_EQ(Pages::title(Page::lockScreen), QStringLiteral("Écran verrouillé"));
    EXPECT_EQ(Pages::title(Page::general), QStringLiteral("Général"));
    EXPECT_EQ(Pages::symbol(Page::emergency), QStringLiteral("lock.shield"));
    // The tile has its own symbol, which for this page differs from the one above.
    EXPECT_EQ(Pages::tileSymbol(Page::emergency), QStringLiteral("lock.fill"));
    EXPECT_EQ(Pages::tileColor(Page::emergency), QStringLiteral("red"));
    EXPECT_EQ(Pages::tileColor(Page::general), QStringLiteral("gray"));
}

TEST(Page, SectionsAndShortcuts)
{
    const std::vector<PageSection> sections = Pages::sections();
    ASSERT_EQ(sections.size(), 4u);
    EXPECT_EQ(sections[0].title, QStringLiteral("Zelmar"));
    EXPECT_EQ(sections[1].title, QStringLiteral("Règles"));
    EXPECT_EQ(sections[2].title, QStringLiteral("Données"));
    EXPECT_EQ(sections[3].title, QStringLiteral("App"));
    std::vector<Page> inSections;
    for (const PageSection& section : sections) {
        EXPECT_EQ(section.pages.size(), 3u);
        inSections.insert(inSections.end(), section.pages.begin(), section.pages.end());
    }
    // Joined together, the four sections of three must give the full list in the same order, so
    // moving a page means changing both.
    EXPECT_EQ(inSections, std::vector<Page>(Pages::all.begin(), Pages::all.end()));

    const std::vector<Page> shortcuts = Pages::shortcutPages();
    // The first nine pages have shortcuts. With three pages to a section, that leaves out the last
    // section entirely.
    EXPECT_EQ(shortcuts, std::vector<Page>(Pages::all.begin(), Pages::all.begin() + 9));
    EXPECT_EQ(shortcuts.back(), Page::journal);
}

TEST(RitualComposerPanel, PanelsDifferByKindFolderAndStep)
{
    const QUuid step = QUuid::createUuid();
    EXPECT_EQ(RitualComposerPanel::step(QStringLiteral("morning"), step).stepID, step);
    // Same folder, different kind: the two must not compare equal.
    EXPECT_NE(RitualComposerPanel::schedule(QStringLiteral("morning")),
              RitualComposerPanel::add(QStringLiteral("morning")));
    EXPECT_NE(RitualComposerPanel::add(QStringLiteral("morning")),
              RitualComposerPanel::add(QStringLiteral("x")));
    // Same kind and folder, so the step identifier alone tells these apart.
    EXPECT_NE(RitualComposerPanel::step(QStringLiteral("morning"), step),
              RitualComposerPanel::step(QStringLiteral("morning"), QUuid::createUuid()));
}

}  // namespace
