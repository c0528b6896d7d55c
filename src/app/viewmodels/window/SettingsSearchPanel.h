#pragma once

#include <functional>
#include <vector>

#include <QObject>
#include <QString>

#include "core/search/SettingsSearch.h"
#include "core/shell/Page.h"

class MainModel;
class WindowPolicy;

/// The search over the settings' fixed words: the query, its results in order, their row texts and symbols,
/// and the choice that sends the window to the result's page (the page then follows the result's anchor).
class SettingsSearchPanel final : public QObject
{
    Q_OBJECT

public:
    explicit SettingsSearchPanel(MainModel& model, QObject* parent = nullptr);

    const QString& query() const { return m_query; }

    void setQuery(const QString& query);

    std::vector<SettingsSearch::Target> results() const;

    /// "Page" for a page, "Page › Topic" for a topic.
    static QString label(const SettingsSearch::Target& target);
    static QString symbol(const SettingsSearch::Target& target);
    /// The result that the guide button stands for.
    static SettingsSearch::Target guide();

    void choose(const SettingsSearch::Target& target);
    /// Return: the first result, when there is one.
    void chooseFirst();
    void close();

signals:
    void queryChanged();

private:
    MainModel& m_model;
    QString m_query;
};

/// Brings a page to the section a pending search result names, then forgets the result: nothing while the
/// result names another page; a result without section is left to `pageShown`; else, on the next turn of
/// the event loop, `scroll` brings the section into view if the result is still the same and the page still
/// shown, and the result is forgotten.
namespace SearchFollowing {

void follow(MainModel& model,
            Page page,
            const WindowPolicy& policy,
            QObject* context,
            std::function<void(const QString& anchor)> scroll);

/// A pending result that names `page` and none of its sections, once the page is on show: forgotten, so that
/// the next visit of the page starts at its first stage and no other page reads it, unless `policy` keeps it
/// or it leads into the folder editor.
void pageShown(MainModel& model, Page page, const WindowPolicy& policy);

/// The window went to `page`: a pending result that leads into the folder editor of a page left is
/// forgotten, unless `policy` keeps results without section.
void pageLeft(MainModel& model, std::optional<Page> page, const WindowPolicy& policy);

}  // namespace SearchFollowing
