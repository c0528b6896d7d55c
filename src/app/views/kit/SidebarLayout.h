#pragma once

#include <map>
#include <utility>
#include <vector>

#include "app/views/kit/WindowLayout.h"

class QIcon;
class QListWidget;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

/// What both layouts of the main window draw alike: the list of pages in its sections beside the page on
/// show, with the window's page banners above the page, each page built the first time it shows and let go
/// once left for a while. A layout gives its look of the list and its pages; it only shows the models and
/// forwards the choice of a page.
class SidebarLayout : public WindowLayout
{
    Q_OBJECT

public:
    ~SidebarLayout() override;

    QWidget* pageWidget(Page page) const override;
    void holdPageBanners(const std::vector<QWidget*>& banners) override;
    void releaseHiddenPages() override;

    QListWidget& pages() { return *m_pages; }

    QStackedWidget& detail() { return *m_detail; }

    /// The row of `page` in the list.
    int rowOf(Page page) const;

protected:
    /// What makes the layouts differ.
    struct Look
    {
        /// The list's narrowest and widest (no limit: `QWIDGETSIZE_MAX`) width, and its width at first.
        int minimumWidth = 0;
        int maximumWidth = QWIDGETSIZE_MAX;
        int idealWidth = 0;
        /// The program's icon and name above the list.
        bool header = false;
    };

    SidebarLayout(const Environment& environment, const Look& look, QWidget* parent);

    /// Builds the list and the page column; called once by the layout's constructor, when the overrides
    /// below are in place.
    void assemble();

    /// The widget of `page`; null shows the page's empty state.
    virtual QWidget* makePage(Page page, PageContext& context, QWidget* parent) = 0;

    /// The icon of `page`'s row, drawn for the list's text colour `ink`.
    virtual QIcon rowIcon(Page page, const QColor& ink) const = 0;

    const Environment& environment() const { return m_environment; }

    void changeEvent(QEvent* event) override;

private:
    void syncPage();
    void syncPageList();
    void syncBadge();
    void choose(int row);
    /// Draws the page list's symbols and section titles from the text colour, which changes with the
    /// appearance.
    void tintPageList();
    /// Builds the page's widget (or its empty state) in its place of the stack the first time it shows.
    QWidget* build(Page page);

    Environment m_environment;
    Look m_look;
    QListWidget* m_pages = nullptr;
    QVBoxLayout* m_pageColumn = nullptr;
    QStackedWidget* m_detail = nullptr;
    std::map<Page, int> m_rows;
    /// Each section title's row, with the rows of its pages.
    std::vector<std::pair<int, std::vector<int>>> m_sectionRows;
    std::map<Page, QWidget*> m_built;
    QTimer* m_pageRelease = nullptr;
    bool m_syncing = false;
};
