/*
 * Shows the list of pages beside a stack that holds one page at a time, with the navigation model
 * deciding which. A click goes through `choose` to the navigation, whose `pageChanged` signal
 * comes back to `syncPage`; that builds the page if needed, shows it and selects its row. The
 * stack has a place for each page from the start, filled by an empty widget until `build` swaps
 * the page in and again after `releaseHiddenPages` takes it out. `m_built` holds only the pages
 * that are really there.
 */
#include "app/views/kit/SidebarLayout.h"

#include <algorithm>
#include <chrono>

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/theme/FilmContrast.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/WindowModel.h"
#include "app/views/kit/EmptyStateView.h"

namespace {

constexpr int sidebarPageRole = Qt::UserRole;
constexpr int sidebarBadgeRole = Qt::UserRole + 1;

}  // namespace

// Only stores its arguments; `assemble` creates the widgets that the other methods use, so it has
// to run before them.
SidebarLayout::SidebarLayout(const Environment& environment, const Look& look, QWidget* parent)
    : WindowLayout(parent)
    , m_environment(environment)
    , m_look(look)
{}

void SidebarLayout::assemble()
{
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);

    auto* sidebar = new QWidget(splitter);
    sidebar->setMinimumWidth(m_look.minimumWidth);
    sidebar->setMaximumWidth(m_look.maximumWidth);
    auto* sideColumn = new QVBoxLayout(sidebar);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    sideColumn->setSpacing(0);
    if (m_look.header) {
        auto* header = new QHBoxLayout();
        header->setSpacing(11);
        header->setContentsMargins(20, 19, 20, 18);
        auto* icon = new QLabel(sidebar);
        icon->setPixmap(QApplication::windowIcon().pixmap(28, 28));
        header->addWidget(icon);
        auto* name = new QLabel(QStringLiteral("Zelmar"), sidebar);
        QFont nameFont = name->font();
        nameFont.setPointSizeF(16);
        nameFont.setWeight(QFont::DemiBold);
        name->setFont(nameFont);
        header->addWidget(name);
        header->addStretch(1);
        sideColumn->addLayout(header);
    }

    m_pages = new QListWidget(sidebar);
    m_pages->setFrameShape(QFrame::NoFrame);
    for (const PageSection& section : Pages::sections()) {
        // Titles are items of the same list, so they count as rows: a first section with two pages
        // has its title at row 0 and its pages at rows 1 and 2, and the next title is at row 3.
        // Having no flags makes a title unselectable and is also how `tintPageList` recognises it.
        auto* title = new QListWidgetItem(section.title, m_pages);
        title->setFlags(Qt::NoItemFlags);
        QFont font = title->font();
        font.setBold(true);
        title->setFont(font);
        std::vector<int> rows;
        for (const Page page : section.pages) {
            auto* row = new QListWidgetItem(Pages::title(page), m_pages);
            row->setData(sidebarPageRole, Pages::id(page));
            row->setData(Qt::AccessibleDescriptionRole,
                         QString(QStringLiteral("navigation.") + Pages::id(page)));
            // Row numbers stay valid because rows are later hidden or shown, never inserted, moved
            // or removed.
            m_rows[page] = m_pages->row(row);
            rows.push_back(m_rows[page]);
        }
        m_sectionRows.emplace_back(m_pages->row(title), std::move(rows));
    }
    tintPageList();
    // A sidebar list: no background of its own, inset from the window's edge with its selection, as the
    // header above it is.
    m_pages->viewport()->setAutoFillBackground(false);
    auto* listInset = new QHBoxLayout;
    listInset->setContentsMargins(10, 0, 10, 0);
    listInset->addWidget(m_pages);
    sideColumn->addLayout(listInset, 1);

    auto* pageArea = new QWidget(splitter);
    m_pageColumn = new QVBoxLayout(pageArea);
    m_pageColumn->setContentsMargins(0, 0, 0, 0);
    m_pageColumn->setSpacing(0);

    m_detail = new QStackedWidget(pageArea);
    // One place per page, in the list's order; a page is built the first time it shows.
    for (std::size_t index = 0; index < Pages::all.size(); ++index) {
        // The position in the stack equals the position in `Pages::all`; `build` finds the
        // placeholder by that index, so each swap has to keep the number and order of the places.
        m_detail->addWidget(new QWidget(m_detail));
    }
    // Pages left for a while are let go: a visit to every page would otherwise keep them all.
    m_pageRelease = new QTimer(this);
    m_pageRelease->setSingleShot(true);
    // Each `syncPage` restarts the countdown, so it ends only after five minutes without a page
    // change, and being single-shot it then rests until the next one.
    m_pageRelease->setInterval(std::chrono::minutes(5));
    connect(m_pageRelease, &QTimer::timeout, this, &SidebarLayout::releaseHiddenPages);
    m_pageColumn->addWidget(m_detail, 1);

    splitter->addWidget(sidebar);
    splitter->addWidget(pageArea);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({m_look.idealWidth, 700});

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(splitter);

    MainModel& model = m_environment.model;
    connect(m_pages, &QListWidget::currentRowChanged, this, &SidebarLayout::choose);
    connect(&model.navigation(), &Navigation::pageChanged, this, &SidebarLayout::syncPage);
    connect(&model.settingsDraft(), &SettingsDraft::draftChanged, this, &SidebarLayout::syncPageList);
    connect(&model.commitment(), &CommitmentFlow::engagementChanged, this, &SidebarLayout::syncPageList);
    connect(&m_environment.window, &WindowModel::ritualIssuesChanged, this, &SidebarLayout::syncBadge);

    // The signals report only later changes, so the present page and count are read once here.
    syncPage();
    syncBadge();
}

SidebarLayout::~SidebarLayout() = default;

void SidebarLayout::holdPageBanners(const std::vector<QWidget*>& banners)
{
    int index = 0;
    for (QWidget* banner : banners) {
        // Inserting from index 0 puts the banners above the page stack in the order given: two
        // banners take places 0 and 1 and push the stack to 2.
        m_pageColumn->insertWidget(index++, banner);
    }
}

void SidebarLayout::changeEvent(QEvent* event)
{
    WindowLayout::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        tintPageList();
    }
}

void SidebarLayout::tintPageList()
{
    // The icons are drawn in a fixed colour, so they have to be made again for each palette.
    const QColor ink = palette().color(QPalette::Text);
    for (const auto& [page, row] : m_rows) {
        m_pages->item(row)->setIcon(rowIcon(page, ink));
    }
    // Section titles cannot be chosen, so they are drawn in the disabled grey, which many desktops make too
    // faint to read: it is deepened just enough.
    const QColor muted = FilmContrast::readableOn(palette().color(QPalette::Disabled, QPalette::Text),
                                                  palette().color(QPalette::Window));
    for (int row = 0; row < m_pages->count(); ++row) {
        if (QListWidgetItem* item = m_pages->item(row); item->flags() == Qt::NoItemFlags) {
            item->setForeground(muted);
        }
    }
    // The chosen row's text on the highlight: many desktops pair white with a light blue that reads poorly,
    // so the highlight is deepened just enough.
    QPalette chosen;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        chosen.setColor(group,
                        QPalette::Highlight,
                        FilmContrast::readableOn(palette().color(group, QPalette::Highlight),
                                                 palette().color(group, QPalette::HighlightedText)));
    }
    m_pages->setPalette(chosen);
}

int SidebarLayout::rowOf(Page page) const
{
    return m_rows.at(page);
}

QWidget* SidebarLayout::pageWidget(Page page) const
{
    const auto found = m_built.find(page);
    return found == m_built.end() ? nullptr : found->second;
}

void SidebarLayout::releaseHiddenPages()
{
    for (auto built = m_built.begin(); built != m_built.end();) {
        QWidget* widget = built->second;
        // A sheet a page still has open keeps it.
        const QList<QWidget*> children = widget->findChildren<QWidget*>();
        const bool sheetOpen = std::any_of(children.cbegin(), children.cend(), [](const QWidget* child) {
            return child->isWindow() && child->isVisible();
        });
        // A page kept here gets its next chance when the timer runs out again, which takes another
        // page change to start it.
        if (widget == m_detail->currentWidget() || sheetOpen) {
            ++built;
            continue;
        }
        // The placeholder goes in before the page is taken out, so the other pages keep their
        // index: with the page at 3, the placeholder takes 3, the page moves to 4, and its removal
        // closes the gap.
        m_detail->insertWidget(m_detail->indexOf(widget), new QWidget(m_detail));
        m_detail->removeWidget(widget);
        // `removeWidget` leaves the page alive as a child of the stack, so it has to be deleted
        // separately.
        widget->deleteLater();
        // Without the entry, the next visit builds the page afresh; `erase` returns the next
        // element, which keeps the loop valid.
        built = m_built.erase(built);
    }
}

QWidget* SidebarLayout::build(Page page)
{
    if (QWidget* built = pageWidget(page)) {
        return built;
    }
    PageContext* pages = m_environment.pages;
    // No page context, or a null result from `makePage`, leads to the empty view below, which is
    // then kept in `m_built` like a page.
    QWidget* widget = pages != nullptr ? makePage(page, *pages, m_detail) : nullptr;
    if (widget == nullptr) {
        // Until a page is built it shows what it will hold, and the test of the lock is one click away.
        widget = new EmptyStateView(
            Pages::symbol(page),
            QCoreApplication::translate("MainFrame", "%1 : rien à afficher pour l’instant.")
                .arg(Pages::title(page)),
            QCoreApplication::translate("MainFrame", "Essayer le verrou"),
            [this] {
                if (m_environment.startTrial) {
                    m_environment.startTrial();
                }
            },
            m_detail);
    }
    // The page has to be in `Pages::all`: for one that is not, the index would equal the size of
    // the list and no placeholder would be found there.
    const int index =
        static_cast<int>(std::find(Pages::all.begin(), Pages::all.end(), page) - Pages::all.begin());
    QWidget* placeholder = m_detail->widget(index);
    m_detail->insertWidget(index, widget);
    m_detail->removeWidget(placeholder);
    placeholder->deleteLater();
    m_built[page] = widget;
    return widget;
}

void SidebarLayout::syncPage()
{
    const std::optional<Page> page = m_environment.model.navigation().page();
    m_detail->setCurrentWidget(build(page.value_or(Page::today)));
    m_pageRelease->start();
    // `setCurrentRow` emits `currentRowChanged`, which is connected to `choose`; the flag stops a
    // selection that came from the navigation from being sent back to it as a user's choice.
    m_syncing = true;
    // With no page chosen Today shows, but no row is selected.
    m_pages->setCurrentRow(page ? rowOf(*page) : -1);
    m_syncing = false;
    syncPageList();
}

void SidebarLayout::syncPageList()
{
    for (const auto& [page, row] : m_rows) {
        m_pages->setRowHidden(row, !m_environment.model.listsPage(page));
    }
    // A section whose pages are all hidden loses its title too.
    for (const auto& [title, rows] : m_sectionRows) {
        // Runs after the loop above because it reads the hidden state set there. With three pages,
        // two hidden ones leave the title in place and the third takes it away; a section with no
        // pages hides its title as well.
        m_pages->setRowHidden(title, std::all_of(rows.cbegin(), rows.cend(), [this](int row) {
                                  return m_pages->isRowHidden(row);
                              }));
    }
}

void SidebarLayout::choose(int row)
{
    // A negative row means the list has no current row, so there is no item to read.
    if (m_syncing || row < 0) {
        return;
    }
    // Only the navigation is told; the page itself changes when `pageChanged` reaches `syncPage`.
    m_environment.model.navigation().setPage(
        Pages::fromId(m_pages->item(row)->data(sidebarPageRole).toString()));
}

void SidebarLayout::syncBadge()
{
    const int count = m_environment.window.ritualIssues();
    QListWidgetItem* row = m_pages->item(rowOf(Page::ritual));
    row->setData(sidebarBadgeRole, count);
    // A count of 3 is appended to the title after four spaces; at zero the plain title returns, so
    // an old number does not linger.
    row->setText(count > 0 ? QStringLiteral("%1    %2").arg(Pages::title(Page::ritual)).arg(count)
                           : Pages::title(Page::ritual));
}
