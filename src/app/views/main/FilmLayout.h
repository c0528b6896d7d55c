#pragma once

#include <map>
#include <utility>
#include <vector>

#include "app/views/main/WindowLayout.h"

class QListWidget;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

/// The film layout of the main window: the list of pages beside the page on show, with the window's page
/// banners above the page. It only shows the models and forwards the choice of a page.
class FilmLayout final : public WindowLayout
{
    Q_OBJECT

public:
    FilmLayout(const Environment& environment, QWidget* parent = nullptr);
    ~FilmLayout() override;

    QWidget* pageWidget(Page page) const override;
    void holdPageBanners(const std::vector<QWidget*>& banners) override;
    void releaseHiddenPages() override;

    QListWidget& pages() { return *m_pages; }

    QStackedWidget& detail() { return *m_detail; }

    /// The row of `page` in the list.
    int rowOf(Page page) const;

protected:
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
