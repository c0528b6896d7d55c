/*
 * Gives each page its identifier, title, symbols and place in the sidebar. Titles and symbols come
 * from one table searched by page, while identifiers go through the enum table declared beside the
 * enum. The shortcut list is derived from the sidebar groups, so moving a page between groups can
 * also change its digit.
 */
#include "core/shell/Page.h"

#include <QCoreApplication>

namespace {

struct PageFacts
{
    Page page;
    const char* title;
    const char* symbol;
    const char* tileSymbol;
    const char* tileColor;
};

// QT_TRANSLATE_NOOP only marks a title for extraction and leaves the French text in place. Its
// "Page" context must equal the one title() passes, or the translation is not found.
constexpr PageFacts facts[] = {
    {Page::today, QT_TRANSLATE_NOOP("Page", "Aujourd'hui"), "sun.horizon", "sun.horizon.fill", "orange"},
     {Page::ritual, QT_TRANSLATE_NOOP("Page", "Mes zelmars"), "folder", "folder.fill", "pink"},
      {Page::templates,
       QT_TRANSLATE_NOOP("Page", "Modèles"), "square.grid.2x2", "square.grid.2x2.fill", "purple"},
       {Page::schedule, QT_TRANSLATE_NOOP("Page", "Horaires"), "clock", "clock.fill", "blue"},
        {Page::emergency, QT_TRANSLATE_NOOP("Page", "Code de secours"), "lock.shield", "lock.fill", "red"},
         {Page::engagement, QT_TRANSLATE_NOOP("Page", "Engagement"), "signature", "signature", "indigo"},
          {Page::stats,
           QT_TRANSLATE_NOOP("Page", "Statistiques"), "chart.bar.xaxis", "chart.bar.fill", "green"},
           {Page::connections, QT_TRANSLATE_NOOP("Page", "Connexions"), "link", "link", "teal"},
            {Page::journal, QT_TRANSLATE_NOOP("Page", "Journal"), "book", "book.fill", "brown"},
             {Page::guide, QT_TRANSLATE_NOOP("Page", "Guide"), "questionmark.circle", "questionmark", "cyan"},
              {Page::lockScreen,
               QT_TRANSLATE_NOOP("Page", "Écran verrouillé"), "lock.display", "lock.display", "mint"},
               {Page::general, QT_TRANSLATE_NOOP("Page", "Général"), "gearshape", "gearshape.fill", "gray"},
};

const PageFacts& factsOf(Page page)
{
    for (const PageFacts& entry : facts) {
        if (entry.page == page) {
            return entry;
        }
    }
    // Reached only by a page without a row. With assertions on, the program stops here; with them
    // off, the first row stands in.
    Q_ASSERT_X(false, "Pages", "page without facts");
    return facts[0];
}

// Pages beyond this count get no numbered shortcut: the keyboard offers digits 1 to 9.
constexpr size_t shortcutLimit = 9;

}  // namespace

namespace Pages {

QString id(Page page)
{
    return Json::enumText(page);
}

std::optional<Page> fromId(QStringView id)
{
    return Json::enumFromText<Page>(id);
}

QString title(Page page)
{
    return QCoreApplication::translate("Page", factsOf(page).title);
}

QString symbol(Page page)
{
    // The symbol names are plain ASCII, so reading them as Latin-1 changes nothing.
    return QLatin1String(factsOf(page).symbol);
}

QString tileSymbol(Page page)
{
    return QLatin1String(factsOf(page).tileSymbol);
}

QString tileColor(Page page)
{
    return QLatin1String(factsOf(page).tileColor);
}

// Built anew on each call, so the translated titles follow the language in use at that moment.
std::vector<PageSection> sections()
{
    return {
        {QStringLiteral("Zelmar"), {Page::today, Page::ritual, Page::templates}},
        {QCoreApplication::translate("Page", "Règles"), {Page::schedule, Page::emergency, Page::engagement}},
        {QCoreApplication::translate("Page", "Données"), {Page::stats, Page::connections, Page::journal}},
        {QStringLiteral("App"), {Page::guide, Page::lockScreen, Page::general}},
    };
}

// Flattens the four groups of three pages and cuts after the ninth: today gets the first place and
// journal the last, while guide, lockScreen and general get none.
std::vector<Page> shortcutPages()
{
    std::vector<Page> pages;
    for (const PageSection& section : sections()) {
        pages.insert(pages.end(), section.pages.begin(), section.pages.end());
    }
    // Without this test, resize() would lengthen a shorter list with the enum's zero value,
    // Page::today.
    if (pages.size() > shortcutLimit) {
        pages.resize(shortcutLimit);
    }
    return pages;
}

}  // namespace Pages
