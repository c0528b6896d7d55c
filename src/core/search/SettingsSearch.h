#pragma once

#include <map>
#include <optional>
#include <span>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/shell/Page.h"

/// The search box over the main window's pages and a few settings sections: every query word must occur in a
/// place's keywords or title, ignoring case and accents.
namespace SettingsSearch {

/// One result: a whole page, or a topic (a section to scroll to inside its page).
struct Target
{
    /// The page identifier for a page, "topic." followed by the anchor for a topic.
    QString id;
    /// Identifier of the page to open.
    QString page;
    /// Section to scroll to; absent for a page.
    std::optional<QString> anchor;
    QString title;

    bool operator==(const Target&) const = default;
};

/// One row of the page table: keywords in French, English, German, Spanish and Italian.
struct Entry
{
    Page page;
    /// UTF-8, words separated by single spaces.
    const char* keywords;
};

/// The page table, in the order results come in.
std::span<const Entry> entries();

/// Page titles by page identifier, as the window shows them.
using Titles = std::map<QString, QString>;

/// Case- and accent-insensitive form of a text, with the typographic apostrophe made straight.
QString normalized(const QString& text);

/// Identifiers of the matching pages, in table order; a query without words matches every page.
QStringList results(const QString& query, const Titles& titles);

/// The matching topics, then the matching pages; a query without words gives every page and no topic.
std::vector<Target> targets(const QString& query, const Titles& titles);

}  // namespace SettingsSearch
