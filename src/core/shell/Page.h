#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QString>

#include "core/json/Json.h"

/// The pages of the main window. The case names are the stored identifiers.
enum class Page
{
    today,
    ritual,
    templates,
    schedule,
    emergency,
    engagement,
    stats,
    connections,
    journal,
    guide,
    lockScreen,
    general,
};

template <>
struct Json::EnumTable<Page>
{
    static constexpr std::pair<Page, const char*> entries[] = {
        {Page::today, "today"},
        {Page::ritual, "ritual"},
        {Page::templates, "templates"},
        {Page::schedule, "schedule"},
        {Page::emergency, "emergency"},
        {Page::engagement, "engagement"},
        {Page::stats, "stats"},
        {Page::connections, "connections"},
        {Page::journal, "journal"},
        {Page::guide, "guide"},
        {Page::lockScreen, "lockScreen"},
        {Page::general, "general"},
    };
};

/// One group of pages in the sidebar.
struct PageSection
{
    QString title;
    std::vector<Page> pages;

    bool operator==(const PageSection&) const = default;
};

namespace Pages {

/// Every page, in the sidebar's order.
inline constexpr std::array<Page, 12> all = {Page::today,
                                             Page::ritual,
                                             Page::templates,
                                             Page::schedule,
                                             Page::emergency,
                                             Page::engagement,
                                             Page::stats,
                                             Page::connections,
                                             Page::journal,
                                             Page::guide,
                                             Page::lockScreen,
                                             Page::general};

/// The stored identifier.
QString id(Page page);
/// The page whose identifier is exactly `id` (no trimming, no case folding).
std::optional<Page> fromId(QStringView id);

/// French title, translated for the current locale on every call.
QString title(Page page);
/// System symbol name drawn in the sidebar and beside search results.
QString symbol(Page page);
/// System symbol name of the page's tile in the classic layout.
QString tileSymbol(Page page);
/// Name of the system colour of the page's tile ("orange", "pink", …).
QString tileColor(Page page);

/// The four sidebar sections; "Zelmar" and "App" are shown as written, the other two titles are translated.
std::vector<PageSection> sections();

/// The pages that get a numbered keyboard shortcut: the sections' pages in order, at most nine.
std::vector<Page> shortcutPages();

}  // namespace Pages
