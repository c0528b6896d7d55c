/*
 * Builds the main window and keeps it in step with two sources, the model and the store. User
 * choices are written to the model; its signals then call the matching sync method, which rereads
 * the state and updates a page, a banner, the title or a sheet. Pages are built on first show in a
 * stack that holds one place per page, and are released again after a spell out of sight. Sheets
 * follow a common pattern: a value in the model opens one, and its absence closes it. Optional
 * hooks supply what the window does not do itself, so they are tested before use.
 */
#include "app/views/main/MainFrame.h"

#include <algorithm>
#include <chrono>

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "app/theme/Brand.h"
#include "app/theme/FilmContrast.h"
#include "app/viewmodels/DraftSave.h"
#include "app/viewmodels/LockModel.h"
#include "app/viewmodels/MainModel.h"
#include "app/viewmodels/PreviewJourney.h"
#include "app/viewmodels/SealNotice.h"
#include "app/viewmodels/pages/PageContext.h"
#include "app/views/LockScreenPieces.h"
#include "app/views/main/EmptyStateView.h"
#include "app/views/main/PreviewSheet.h"
#include "app/views/main/SettingsRestoreSheet.h"
#include "app/views/main/SettingsSearchSheet.h"
#include "app/views/main/SupportReportSheet.h"
#include "app/views/pages/PageFactory.h"
#include "app/views/pages/activation/ActivationReviewSheet.h"
#include "app/views/pages/journal/JournalReviewSheet.h"
#include "app/views/pages/onboarding/OnboardingSheet.h"
#include "app/views/pages/practice/WeeklyPracticeViews.h"
#include "app/views/pages/templates/RecipeImportSheet.h"
#include "app/views/symbols/SymbolView.h"
#include "app/views/symbols/Symbols.h"
#include "core/policy/StepRules.h"
#include "core/store/Store.h"
#include "platform/AccessibilityPrefs.h"

namespace {

// Item data for the page list: the page's id, which choose() reads back, and the number of steps
// with an issue. Section titles carry neither.
constexpr int pageRole = Qt::UserRole;
constexpr int badgeRole = Qt::UserRole + 1;

// Counts the steps that have an issue, not the issues: a step adds one at most.
int issueCount(const Config& draft)
{
    return static_cast<int>(std::count_if(draft.steps.begin(), draft.steps.end(), [](const Step& step) {
        return StepRules::issue(step).has_value();
    }));
}

// A strip with the alternate background. It gets no layout here, so each caller installs its own.
QWidget* banner(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setAutoFillBackground(true);
    widget->setBackgroundRole(QPalette::AlternateBase);
    return widget;
}

}  // namespace

// The model and the store are kept by reference and must outlive the window. Widgets are built
// first, then connected, and the sync calls at the end read the starting state.
MainFrame::MainFrame(MainModel& model, Store& store, Hooks hooks, QWidget* parent)
    : QMainWindow(parent)
    , m_model(model)
    , m_store(store)
    , m_hooks(std::move(hooks))
{
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);

    auto* sidebar = new QWidget(splitter);
    sidebar->setMinimumWidth(210);
    sidebar->setMaximumWidth(280);
    auto* sideColumn = new QVBoxLayout(sidebar);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    sideColumn->setSpacing(0);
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

    m_pages = new QListWidget(sidebar);
    m_pages->setFrameShape(QFrame::NoFrame);
    for (const PageSection& section : Pages::sections()) {
        auto* title = new QListWidgetItem(section.title, m_pages);
        // Without flags a title cannot be selected, and tintPageList() recognises titles by this
        // same absence of flags.
        title->setFlags(Qt::NoItemFlags);
        QFont font = title->font();
        font.setBold(true);
        title->setFont(font);
        std::vector<int> rows;
        for (const Page page : section.pages) {
            auto* row = new QListWidgetItem(Pages::title(page), m_pages);
            row->setData(pageRole, Pages::id(page));
            row->setData(Qt::AccessibleDescriptionRole,
                         QString(QStringLiteral("navigation.") + Pages::id(page)));
            // Row numbers are stored once. They stay valid because the list is filled here and
            // pages are later hidden, not removed.
            m_rows[page] = m_pages->row(row);
            rows.push_back(m_rows[page]);
        }
        // Titles are kept with the rows of their pages, so syncPageList() can hide a title whose
        // pages are gone.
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
    auto* pageColumn = new QVBoxLayout(pageArea);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(0);

    m_saveBanner = banner(pageArea);
    auto* saveColumn = new QVBoxLayout(m_saveBanner);
    saveColumn->setSpacing(8);
    saveColumn->setContentsMargins(12, 12, 12, 12);
    auto* saveTitle =
        new QLabel(QCoreApplication::translate("MainFrame", "Modification non enregistrée"), m_saveBanner);
    QFont headline = saveTitle->font();
    headline.setBold(true);
    saveTitle->setFont(headline);
    auto* saveTitleRow = new QHBoxLayout();
    saveTitleRow->addWidget(new SymbolView(
        QStringLiteral("exclamationmark.triangle.fill"), QFontMetrics(headline).height(), m_saveBanner));
    saveTitleRow->addWidget(saveTitle, 1);
    saveColumn->addLayout(saveTitleRow);
    m_saveMessage = new QLabel(m_saveBanner);
    m_saveMessage->setWordWrap(true);
    saveColumn->addWidget(m_saveMessage);
    auto* saveButtons = new QHBoxLayout();
    m_retry = new QPushButton(QCoreApplication::translate("MainFrame", "Réessayer"), m_saveBanner);
    m_revert = new QPushButton(QCoreApplication::translate("MainFrame", "Revenir aux réglages enregistrés"),
                               m_saveBanner);
    saveButtons->addWidget(m_retry);
    saveButtons->addWidget(m_revert);
    saveButtons->addStretch(1);
    saveColumn->addLayout(saveButtons);
    pageColumn->addWidget(m_saveBanner);

    m_noticeBanner = banner(pageArea);
    auto* noticeRow = new QHBoxLayout(m_noticeBanner);
    noticeRow->setContentsMargins(12, 8, 12, 8);
    noticeRow->addWidget(new SymbolView(QStringLiteral("checkmark.circle.fill"),
                                        fontMetrics().height(),
                                        m_noticeBanner,
                                        QColor(52, 199, 89)));
    m_noticeLine = new QLabel(m_noticeBanner);
    m_noticeLine->setWordWrap(true);
    noticeRow->addWidget(m_noticeLine, 1);
    pageColumn->addWidget(m_noticeBanner);

    m_detail = new QStackedWidget(pageArea);
    // One place per page, in the list's order; a page is built the first time it shows.
    for (std::size_t index = 0; index < Pages::all.size(); ++index) {
        // An empty widget holds each place, so that a page's index in the stack equals its index
        // in Pages::all. build() and releaseHiddenPages() rely on this.
        m_detail->addWidget(new QWidget(m_detail));
    }
    // Pages left for a while are let go: a visit to every page would otherwise keep them all.
    m_pageRelease = new QTimer(this);
    // Single shot, and restarted by syncPage(): the five minutes count from the last change of
    // page, so someone moving between pages keeps them built.
    m_pageRelease->setSingleShot(true);
    m_pageRelease->setInterval(std::chrono::minutes(5));
    connect(m_pageRelease, &QTimer::timeout, this, &MainFrame::releaseHiddenPages);
    pageColumn->addWidget(m_detail, 1);

    splitter->addWidget(sidebar);
    splitter->addWidget(pageArea);
    splitter->setStretchFactor(1, 1);
    // The sidebar's 236 lies between its limits of 210 and 280; the stretch factor gives any extra
    // width to the page.
    splitter->setSizes({236, 700});

    auto* central = new QWidget(this);
    auto* centralColumn = new QVBoxLayout(central);
    centralColumn->setContentsMargins(0, 0, 0, 0);
    centralColumn->setSpacing(0);
    centralColumn->addWidget(splitter, 1);
    m_pendingBanner = banner(central);
    auto* pendingRow = new QHBoxLayout(m_pendingBanner);
    pendingRow->addStretch(1);
    pendingRow->addWidget(
        new SymbolView(QStringLiteral("exclamationmark.triangle"), fontMetrics().height(), m_pendingBanner));
    pendingRow->addWidget(
        new QLabel(QCoreApplication::translate("MainFrame",
                                               "Certaines données ne sont pas encore enregistrées sur cet "
                                               "ordinateur. Libère de l’espace puis réessaie."),
                   m_pendingBanner));
    auto* retryWrites = new QPushButton(
        QCoreApplication::translate("MainFrame", "Réessayer l’enregistrement"), m_pendingBanner);
    pendingRow->addWidget(retryWrites);
    pendingRow->addStretch(1);
    centralColumn->addWidget(m_pendingBanner);
    // The seals stay off for the whole run: the key is looked for only when the store opens.
    m_sealBanner = banner(central);
    auto* sealRow = new QHBoxLayout(m_sealBanner);
    sealRow->addWidget(
        new SymbolView(QStringLiteral("exclamationmark.triangle.fill"), fontMetrics().height(), m_sealBanner),
        0,
        Qt::AlignTop);
    auto* sealText = new QLabel(SealNotice::explanation(m_store).value_or(QString()), m_sealBanner);
    sealText->setWordWrap(true);
    sealRow->addWidget(sealText, 1);
    m_sealBanner->setVisible(m_store.sealsOff());
    centralColumn->addWidget(m_sealBanner);
    setCentralWidget(central);

    auto* toolbar = addToolBar(QStringLiteral("Zelmar"));
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* spacer = new QWidget(toolbar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(spacer);
    m_search = new QToolButton(toolbar);
    m_search->setText(QCoreApplication::translate("MainFrame", "Rechercher un réglage"));
    m_search->setToolTip(QCoreApplication::translate("MainFrame", "Rechercher un réglage (Ctrl+Maj+F)"));
    toolbar->addWidget(m_search);
    m_trial = new QToolButton(toolbar);
    m_trial->setText(QCoreApplication::translate("MainFrame", "Essayer le verrou"));
    m_trial->setToolTip(
        QCoreApplication::translate("MainFrame", "Essayer le verrou (rien n'est enregistré)"));
    toolbar->addWidget(m_trial);

    m_status = new QLabel(this);
    statusBar()->addWidget(m_status, 1);

    // This signal also fires when the code itself moves the selection, which is why choose()
    // checks m_syncing.
    connect(m_pages, &QListWidget::currentRowChanged, this, &MainFrame::choose);
    connect(m_search, &QToolButton::clicked, this, [this] { m_model.setSearchPresented(true); });
    connect(m_trial, &QToolButton::clicked, this, [this] {
        if (m_hooks.startTrial) {
            m_hooks.startTrial();
        }
    });
    connect(m_retry, &QPushButton::clicked, this, [this] {
        // The result is dropped on purpose: the banner follows saveErrorChanged instead. The clock
        // hook comes first, with the system time in UTC as the fallback.
        static_cast<void>(
            DraftSave::save(m_model, m_store, m_hooks.now ? m_hooks.now() : QDateTime::currentDateTimeUtc()));
    });
    connect(m_revert, &QPushButton::clicked, this, [this] { DraftSave::revert(m_model, m_store); });
    connect(
        retryWrites, &QPushButton::clicked, this, [this] { static_cast<void>(m_store.retryLocalWrites()); });

    // The model is told of the navigation before anything is redrawn, so the page and the notice
    // are read from its state after the move.
    connect(&m_model, &MainModel::pageChanged, this, [this] {
        m_model.didNavigate(m_model.page());
        syncPage();
        syncNotice();
    });
    connect(&m_model, &MainModel::folderIDChanged, this, [this] { m_model.didSelectFolder(); });
    connect(&m_model, &MainModel::draftChanged, this, &MainFrame::syncDraft);
    connect(&m_model, &MainModel::saveErrorChanged, this, &MainFrame::syncSaveBanner);
    connect(&m_model, &MainModel::noticeChanged, this, &MainFrame::syncNotice);
    connect(&m_model, &MainModel::engagementChanged, this, &MainFrame::syncPageList);
    connect(&m_model, &MainModel::previewChanged, this, &MainFrame::syncPreview);
    connect(&m_model, &MainModel::activationReviewChanged, this, &MainFrame::syncActivationReview);
    connect(&m_model, &MainModel::practiceReviewChanged, this, &MainFrame::syncPracticeReview);
    connect(&m_model, &MainModel::settingsRestoreChanged, this, &MainFrame::syncRestore);
    connect(&m_model, &MainModel::supportReportChanged, this, &MainFrame::syncReport);
    connect(&m_model, &MainModel::searchPresentedChanged, this, &MainFrame::syncSearch);
    connect(&m_model, &MainModel::reviewProposalChanged, this, &MainFrame::syncJournalReview);
    // Without a page context there is no onboarding model, and neither onboarding nor recipe
    // sheets are hooked up.
    if (m_hooks.pages != nullptr) {
        m_onboarding = new OnboardingModel(*m_hooks.pages, this);
        connect(&m_model, &MainModel::onboardingStepChanged, this, &MainFrame::syncOnboarding);
        connect(&m_model, &MainModel::recipeProposalChanged, this, &MainFrame::syncRecipe);
    }
    // Whether Retry makes sense depends on the draft compared with the store, so a change in the
    // stored settings refreshes this banner as well.
    connect(&m_store, &Store::configChanged, this, &MainFrame::syncSaveBanner);
    connect(&m_store, &Store::savedAtChanged, this, &MainFrame::syncTitle);
    connect(&m_store, &Store::pendingLocalWritesChanged, this, &MainFrame::syncPending);
    connect(&m_store, &Store::stateChanged, this, &MainFrame::refreshStatus);
    connect(&m_store, &Store::configChanged, this, &MainFrame::refreshStatus);

    // Signals report changes only, so the starting state is read once by hand. syncPage() also
    // builds the first page and sets the title.
    syncPage();
    syncSaveBanner();
    syncNotice();
    syncPending();
    syncActivationReview();
    syncBadge();
    refreshStatus();
}

// Catches up on what had to wait for a window: a preview already asked for and the first-run
// steps.
void MainFrame::showEvent(QShowEvent* event)
{
    refreshStatus();
    QMainWindow::showEvent(event);
    // A preview asked for before the window existed (an address at start-up) opens with it.
    if (m_model.preview() != nullptr && !m_previewSheet) {
        syncPreview();
    }
    // Resuming may set a step, whose signal already calls syncOnboarding(). The direct call covers
    // a step set before the window was shown; if the sheet is open or awaited by then, it does
    // nothing.
    resumeOnboarding();
    syncOnboarding();
}

// The icons and title colours are computed from the palette rather than looked up at paint time,
// so a switch of appearance must draw them again.
void MainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        tintPageList();
    }
}

void MainFrame::tintPageList()
{
    // The frame's own colours: its children take theirs only after this frame heard of the change.
    const QColor ink = palette().color(QPalette::Text);
    // An icon is rendered in a fixed ink colour, so it has to be replaced, not just repainted.
    for (const auto& [page, row] : m_rows) {
        m_pages->item(row)->setIcon(Symbols::icon(Pages::symbol(page), ink));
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
}

// Waits once for the window to be exposed, then opens the onboarding sheet that syncOnboarding()
// held back. The event itself is passed on, since the window still needs it to paint.
bool MainFrame::eventFilter(QObject* watched, QEvent* event)
{
    QWindow* window = windowHandle();
    if (m_awaitingExposure && watched == window && event->type() == QEvent::Expose && window->isExposed()) {
        // The flag and the filter are dropped before the retry is queued, so further expose events
        // do not queue another. The zero timer lets this event finish before a sheet opens.
        m_awaitingExposure = false;
        window->removeEventFilter(this);
        QTimer::singleShot(0, this, &MainFrame::syncOnboarding);
    }
    return QMainWindow::eventFilter(watched, event);
}

MainFrame::~MainFrame() = default;

// Leaves 60 across and 70 down free on the screen, up to the maximum size: 1200 × 800 available
// allows at most 1140 × 730. When the screen's size is unknown or empty, the maximum is used.
QSize MainFrame::initialSize(const QSize& available)
{
    if (!available.isValid() || available.isEmpty()) {
        return {maxWidth, maxHeight};
    }
    return {std::min(available.width() - 60, maxWidth), std::min(available.height() - 70, maxHeight)};
}

// The page must be one listed in a section: at() throws std::out_of_range for any other.
int MainFrame::rowOf(Page page) const
{
    return m_rows.at(page);
}

// Rebuilds the menu bar from a description. Each item's role decides what it runs: plain actions
// keep the function they came with, and the other roles get one made here.
void MainFrame::installMenus(const std::vector<MenuActions::Menu>& menus)
{
    using Role = MenuActions::Role;
    QMenuBar* bar = menuBar();
    // Emptied first, so that a second call replaces the menus instead of adding to them.
    bar->clear();
    for (const MenuActions::Menu& menu : menus) {
        QMenu* submenu = bar->addMenu(menu.title);
        for (const MenuActions::Item& item : menu.items) {
            if (item.role == Role::separator) {
                submenu->addSeparator();
                continue;
            }
            QAction* action = submenu->addAction(item.title);
            if (!item.shortcut.isEmpty()) {
                // Portable text is read the same way in whatever language the interface uses.
                action->setShortcut(QKeySequence(item.shortcut, QKeySequence::PortableText));
            }
            // The edit items act on whichever field has the focus, as the window system's own would.
            const auto focused = [](const char* slot) {
                return [slot] {
                    // The focus is looked up when the item is chosen, not when the menu is built.
                    // With no focused widget nothing happens; a widget lacking a slot of that name
                    // just makes invokeMethod() return false.
                    if (QWidget* widget = QApplication::focusWidget()) {
                        QMetaObject::invokeMethod(widget, slot);
                    }
                };
            };
            // A copy, replaced below for the roles the window handles itself; the lambda connected
            // at the end holds the final choice.
            std::function<void()> run = item.run;
            switch (item.role) {
            case Role::about:
                // Qt uses this role, like the quit role below, to move the item into the
                // application menu on macOS.
                action->setMenuRole(QAction::AboutRole);
                run = [this] {
                    QMessageBox::about(
                        this,
                        QCoreApplication::translate("MainFrame", "À propos de Zelmar"),
                        QStringLiteral("Zelmar %1").arg(QCoreApplication::applicationVersion()));
                };
                break;
            case Role::hide:
            // Hiding and closing are the same thing here: both go through close(), and so through
            // the window's close handling.
            case Role::close:
                run = [this] {
                    close();
                };
                break;
            case Role::quit:
                action->setMenuRole(QAction::QuitRole);
                run = [this] {
                    // The hook lets the owner of the window decide how to quit; without one the
                    // event loop is ended directly.
                    if (m_hooks.quit) {
                        m_hooks.quit();
                    } else {
                        QCoreApplication::quit();
                    }
                };
                break;
            case Role::minimize:
                run = [this] {
                    showMinimized();
                };
                break;
            case Role::undo:
                run = focused("undo");
                break;
            case Role::redo:
                run = focused("redo");
                break;
            case Role::cut:
                run = focused("cut");
                break;
            case Role::copy:
                run = focused("copy");
                break;
            case Role::paste:
                run = focused("paste");
                break;
            case Role::selectAll:
                run = focused("selectAll");
                break;
            case Role::action:
            // Separators were dealt with before the switch; the case is listed so that the switch
            // names each role.
            case Role::separator:
                break;
            }
            connect(action, &QAction::triggered, this, [run] {
                // An action may come without a function, and calling an empty std::function would
                // throw.
                if (run) {
                    run();
                }
            });
        }
    }
}

// Tells whether a sheet is on screen. Both tests are needed: a pointer is null when no sheet
// exists, and a sheet that does exist may be hidden.
bool MainFrame::hasSheet() const
{
    const PreviewSheet* sheet = m_previewSheet.data();
    const ActivationReviewSheet* review = m_activationSheet.data();
    const auto visible = [](const QWidget* widget) {
        return widget != nullptr && widget->isVisible();
    };
    return visible(sheet) || visible(review) || visible(m_practiceSheet.data())
           || visible(m_restoreSheet.data()) || visible(m_reportSheet.data()) || visible(m_searchSheet.data())
           || visible(m_journalReviewSheet.data()) || visible(m_onboardingSheet.data())
           || visible(m_recipeSheet.data());
}

void MainFrame::refreshStatus()
{
    m_status->setText(m_hooks.statusLine ? m_hooks.statusLine() : QString());
}

// Looks without building: null means the page has not been shown yet or has been released since.
QWidget* MainFrame::pageWidget(Page page) const
{
    const auto found = m_built.find(page);
    return found == m_built.end() ? nullptr : found->second;
}

// Frees the built pages that are neither on show nor holding an open window of their own. A page
// spared here is looked at again when the timer next runs out, after another change of page.
void MainFrame::releaseHiddenPages()
{
    for (auto built = m_built.begin(); built != m_built.end();) {
        QWidget* widget = built->second;
        // A sheet a page still has open keeps it.
        const QList<QWidget*> children = widget->findChildren<QWidget*>();
        const bool sheetOpen = std::any_of(children.cbegin(), children.cend(), [](const QWidget* child) {
            return child->isWindow() && child->isVisible();
        });
        if (widget == m_detail->currentWidget() || sheetOpen) {
            ++built;
            continue;
        }
        // The empty widget goes in before the page comes out. With a page at index 3, the
        // placeholder takes 3, the page slides to 4 and is removed, and the places after it keep
        // their numbers.
        m_detail->insertWidget(m_detail->indexOf(widget), new QWidget(m_detail));
        m_detail->removeWidget(widget);
        widget->deleteLater();
        // erase() returns the next entry; advancing the old iterator would be invalid once its
        // entry is gone.
        built = m_built.erase(built);
    }
}

// Returns the page's widget, making it if needed and swapping it for the placeholder in its place.
// After a release the page is made afresh, so anything that must last belongs in the model or the
// store.
QWidget* MainFrame::build(Page page)
{
    if (QWidget* built = pageWidget(page)) {
        return built;
    }
    // Null for two reasons: there is no page context, or the factory has nothing for this page.
    // Both lead to the empty state.
    QWidget* widget = m_hooks.pages != nullptr ? PageFactory::make(page, *m_hooks.pages, m_detail) : nullptr;
    if (widget == nullptr) {
        // Until a page is built it shows what it will hold, and the test of the lock is one click away.
        widget = new EmptyStateView(
            Pages::symbol(page),
            QCoreApplication::translate("MainFrame", "%1 : rien à afficher pour l’instant.")
                .arg(Pages::title(page)),
            QCoreApplication::translate("MainFrame", "Essayer le verrou"),
            [this] {
                if (m_hooks.startTrial) {
                    m_hooks.startTrial();
                }
            },
            m_detail);
    }
    // The page must be in Pages::all, since its position there is its place in the stack.
    const int index =
        static_cast<int>(std::find(Pages::all.begin(), Pages::all.end(), page) - Pages::all.begin());
    // Fetched before the insertion, which pushes it to index + 1, where this index would no longer
    // find it.
    QWidget* placeholder = m_detail->widget(index);
    m_detail->insertWidget(index, widget);
    m_detail->removeWidget(placeholder);
    placeholder->deleteLater();
    m_built[page] = widget;
    return widget;
}

// Shows the model's page, or Today when none is chosen, and aligns the list, its hidden rows and
// the title with it.
void MainFrame::syncPage()
{
    const std::optional<Page> page = m_model.page();
    const Page shown = page.value_or(Page::today);
    m_detail->setCurrentWidget(build(shown));
    // Starting a running timer resets it, so the countdown begins again at each change of page.
    m_pageRelease->start();
    // Selecting the row emits currentRowChanged; the flag makes choose() ignore it, so a selection
    // made here is not sent back to the model as a user's choice.
    m_syncing = true;
    // With no page chosen Today shows, but no row is selected.
    m_pages->setCurrentRow(page ? rowOf(*page) : -1);
    m_syncing = false;
    syncPageList();
    syncTitle();
}

// Hides the rows the model does not list at present. Rows keep their numbers when hidden, so
// m_rows needs no update.
void MainFrame::syncPageList()
{
    for (const auto& [page, row] : m_rows) {
        m_pages->setRowHidden(row, !m_model.listsPage(page));
    }
    // A section whose pages are all hidden loses its title too.
    for (const auto& [title, rows] : m_sectionRows) {
        // Must come after the loop above, whose results it reads. A section without pages counts
        // as fully hidden, because all_of is true for an empty range.
        m_pages->setRowHidden(title, std::all_of(rows.cbegin(), rows.cend(), [this](int row) {
                                  return m_pages->isRowHidden(row);
                              }));
    }
}

// Handles a row picked by the user. It writes the page to the model and nothing else; the stack
// moves when pageChanged reaches syncPage(). Row −1 means that nothing is selected.
void MainFrame::choose(int row)
{
    if (m_syncing || row < 0) {
        return;
    }
    m_model.setPage(Pages::fromId(m_pages->item(row)->data(pageRole).toString()));
}

// Runs on each change to the draft: the marks are refreshed first, then a draft that differs from
// the stored settings is saved at once, so there is no save button in normal use.
void MainFrame::syncDraft()
{
    syncBadge();
    syncPageList();
    syncSaveBanner();
    if (DraftSave::isDirty(m_model, m_store)) {
        static_cast<void>(
            DraftSave::save(m_model, m_store, m_hooks.now ? m_hooks.now() : QDateTime::currentDateTimeUtc()));
    }
}

// Appends the count to the page's title, four spaces apart, and also stores it as data. The text
// is rebuilt from the plain title each time, so at zero the number disappears and counts do not
// pile up.
void MainFrame::syncBadge()
{
    const int count = issueCount(m_model.draft());
    QListWidgetItem* row = m_pages->item(rowOf(Page::ritual));
    row->setData(badgeRole, count);
    row->setText(count > 0 ? QStringLiteral("%1    %2").arg(Pages::title(Page::ritual)).arg(count)
                           : Pages::title(Page::ritual));
}

// The banner shows as long as the model holds an error. Retry appears only while the draft still
// differs from the store, when there is something left to save.
void MainFrame::syncSaveBanner()
{
    const std::optional<QString>& error = m_model.saveError();
    m_saveBanner->setVisible(error.has_value());
    m_saveMessage->setText(error.value_or(QString()));
    m_retry->setVisible(DraftSave::isDirty(m_model, m_store));
}

void MainFrame::syncNotice()
{
    const std::optional<QString> notice = m_model.bannerNotice();
    m_noticeBanner->setVisible(notice.has_value());
    m_noticeLine->setText(notice.value_or(QString()));
}

void MainFrame::syncPending()
{
    m_pendingBanner->setVisible(m_store.pendingLocalWrites());
}

// Joins the page's title and the label for the last save with a dash; an empty label leaves the
// title alone, without a dangling dash.
void MainFrame::syncTitle()
{
    const QString title = Pages::title(m_model.page().value_or(Page::today));
    const QString saved = DraftSave::savedLabel(m_store.savedAt(), m_hooks.zone);
    setWindowTitle(saved.isEmpty() ? title : QStringLiteral("%1 — %2").arg(title, saved));
}

// Replaces the preview sheet as a whole: the old one is always removed, and a new one is made if
// the model still has a preview.
void MainFrame::syncPreview()
{
    LockModel* preview = m_model.preview();
    if (m_previewSheet) {
        // Gone before the previous preview model is, since the sheet's lock screen refers to it.
        delete m_previewSheet.data();
    }
    if (!preview) {
        return;
    }
    // A copy, so that the pieces added for this preview do not stay in the hooks for the next one.
    LockViewEnvironment environment = m_hooks.previewEnvironment;
    if (PreviewJourney* journey = preview->previewJourney()) {
        // The step card, the list and the footer play the walk-through, on the clock its timers run on.
        environment.pieces = lockScreenPieces(*preview, journey, [this, &clock = journey->clock()] {
            // Read at each call rather than once, so the preview follows the accent, the step
            // options and the accessibility settings in force at that moment.
            const Config& config = m_store.config();
            StepPalette palette;
            palette.accent = Brand::accentColor(config.accent);
            palette.monochrome = config.monochromeSteps;
            palette.hideMissed = config.hideMissedCrosses;
            const AccessibilityPrefs* prefs = m_hooks.previewEnvironment.prefs;
            // The clock is the journey's own, captured by reference, so the journey must outlive
            // this function object. Without preferences, reduced motion and raised contrast both
            // count as off.
            return StepAreaContext{clock,
                                   m_hooks.pages != nullptr ? m_hooks.pages->homeZone : m_hooks.zone,
                                   palette,
                                   prefs != nullptr && prefs->reduceMotion(),
                                   prefs != nullptr && prefs->increasedContrast()};
        });
    }
    // The window owns the sheet. Its closing callback clears the preview in the model, so the
    // model stays the one to say whether a preview is open.
    m_previewSheet = new PreviewSheet(
        *preview,
        m_model.previewTitle(),
        m_store.directory(),
        environment,
        [this] { m_model.setPreview(nullptr); },
        this);
    m_previewSheet->show();
}

ActivationReviewSheet* MainFrame::activationSheet() const
{
    return m_activationSheet.data();
}

void MainFrame::syncActivationReview()
{
    if (!m_model.activationReview()) {
        if (ActivationReviewSheet* sheet = m_activationSheet.data()) {
            // It may be the one closing itself: it goes once its own handling is done.
            sheet->hide();
            sheet->deleteLater();
            // Cleared at once although the deletion comes later: a review that arrives in between
            // must find no sheet and open its own.
            m_activationSheet = nullptr;
        }
        return;
    }
    // A sheet already open is left as it is, even if the model signals again.
    if (m_activationSheet || m_hooks.pages == nullptr) {
        return;
    }
    m_activationSheet = new ActivationReviewSheet(*m_hooks.pages, this);
    m_activationSheet->open();
}

namespace {

/// Closes a sheet whose model value is gone; it may be the one closing itself, so it goes once its own
/// handling is done.
template <typename Sheet>
void dismiss(QPointer<Sheet>& sheet)
{
    if (Sheet* open = sheet.data()) {
        open->hide();
        open->deleteLater();
        // The callers test this pointer right after the call, and some open a replacement in the
        // same pass; waiting for the deletion to clear it would block that.
        sheet = nullptr;
    }
}

}  // namespace

PracticeReviewSheet* MainFrame::practiceSheet() const
{
    return m_practiceSheet.data();
}

// Follows whether there is a review, not which one: an open sheet stays when the value changes and
// goes when it is cleared.
void MainFrame::syncPracticeReview()
{
    if (!m_model.practiceReview()) {
        dismiss(m_practiceSheet);
        return;
    }
    if (m_practiceSheet || m_hooks.pages == nullptr) {
        return;
    }
    m_practiceSheet = new PracticeReviewSheet(*m_hooks.pages, this);
    m_practiceSheet->open();
}

SettingsRestoreSheet* MainFrame::restoreSheet() const
{
    return m_restoreSheet.data();
}

SupportReportSheet* MainFrame::reportSheet() const
{
    return m_reportSheet.data();
}

SettingsSearchSheet* MainFrame::searchSheet() const
{
    return m_searchSheet.data();
}

// Unlike the practice review, this sheet is tied to one proposal by its id. The same id signalled
// again keeps the sheet and what was done in it; another id closes it and opens a new one in the
// same call.
void MainFrame::syncRestore()
{
    const std::optional<SettingsRestore>& proposal = m_model.settingsRestore();
    if (m_restoreSheet && (!proposal || m_restoreSheet->preview().proposal().id != proposal->id)) {
        dismiss(m_restoreSheet);
    }
    if (!proposal || m_restoreSheet || m_hooks.pages == nullptr) {
        return;
    }
    m_restoreSheet = new SettingsRestoreSheet(*m_hooks.pages, *proposal, this);
    m_restoreSheet->open();
}

void MainFrame::syncReport()
{
    const std::optional<QString>& report = m_model.supportReport();
    // A report is a plain text without an id, so the texts themselves are compared: an identical
    // report keeps the sheet, a different one replaces it.
    if (m_reportSheet && (!report || m_reportSheet->actions().report() != *report)) {
        dismiss(m_reportSheet);
    }
    if (!report || m_reportSheet || m_hooks.pages == nullptr) {
        return;
    }
    m_reportSheet = new SupportReportSheet(*m_hooks.pages, *report, this);
    m_reportSheet->open();
}

OnboardingSheet* MainFrame::onboardingSheet() const
{
    return m_onboardingSheet.data();
}

// Takes up the first-run steps where the stored state left them. It does nothing when a step is
// already set, so showing the window again does not send the user back to the stored stage.
void MainFrame::resumeOnboarding()
{
    if (m_onboarding == nullptr || !m_hooks.resumeOnboarding || m_model.onboardingStep()) {
        return;
    }
    const AppState& state = m_store.state();
    if (state.onboarded) {
        return;
    }
    // The template is set before the step, because the step's signal can open the sheet, which
    // should find the template in place. An empty stored name means none was chosen.
    m_model.setOnboardingTemplate(
        state.onboardingTemplate.isEmpty() ? std::nullopt : std::optional(state.onboardingTemplate));
    // The stored stage is held between 0 and 2, so a value outside that range, say 7, resumes at
    // 2.
    m_model.setOnboardingStep(static_cast<int>(std::clamp<qint64>(state.onboardingStage, 0, 2)));
}

// Opens, keeps or closes the onboarding sheet. Moving from one step to the next leaves the open
// sheet in place; only the loss of the step closes it.
void MainFrame::syncOnboarding()
{
    if (!m_model.onboardingStep()) {
        dismiss(m_onboardingSheet);
        return;
    }
    if (m_onboardingSheet || m_onboarding == nullptr) {
        return;
    }
    // Opened before the window manager has placed the window, the sheet would be placed against a window
    // that is not on screen yet (in the screen's corner): it waits until the window is shown.
    QWindow* window = windowHandle();
    if (window == nullptr || !window->isExposed()) {
        // The flag allows one wait at a time, so repeated calls do not install the filter again.
        // With no window handle yet there is nothing to watch, and showEvent() calls this method
        // once more.
        if (window != nullptr && !m_awaitingExposure) {
            m_awaitingExposure = true;
            window->installEventFilter(this);
        }
        return;
    }
    m_onboardingSheet = new OnboardingSheet(*m_onboarding, this);
    m_onboardingSheet->open();
}

RecipeImportSheet* MainFrame::recipeSheet() const
{
    return m_recipeSheet.data();
}

// Same rule as for the settings restore: one sheet per proposal id, replaced when the id changes.
void MainFrame::syncRecipe()
{
    const std::optional<RecipeProposal>& proposal = m_model.recipeProposal();
    if (m_recipeSheet && (!proposal || m_recipeSheet->import().proposal().id != proposal->id)) {
        dismiss(m_recipeSheet);
    }
    if (!proposal || m_recipeSheet || m_hooks.pages == nullptr) {
        return;
    }
    m_recipeSheet = new RecipeImportSheet(*m_hooks.pages, *proposal, this);
    m_recipeSheet->open();
}

// The one sheet here driven by a plain flag. It opens without a page context too, passing a null
// accessibility pointer in that case.
void MainFrame::syncSearch()
{
    if (!m_model.searchPresented()) {
        dismiss(m_searchSheet);
        return;
    }
    if (m_searchSheet) {
        return;
    }
    m_searchSheet = new SettingsSearchSheet(
        m_model, m_hooks.pages != nullptr ? m_hooks.pages->accessibility : nullptr, this);
    m_searchSheet->open();
}

JournalReviewSheet* MainFrame::journalReviewSheet() const
{
    return m_journalReviewSheet.data();
}

// Bound to the id of the review, so a refreshed signal for the same review does not close the
// sheet under the reader.
void MainFrame::syncJournalReview()
{
    const std::optional<JournalReview>& proposal = m_model.reviewProposal();
    if (m_journalReviewSheet && (!proposal || m_journalReviewSheet->proposal().id != proposal->id)) {
        dismiss(m_journalReviewSheet);
    }
    if (!proposal || m_journalReviewSheet || m_hooks.pages == nullptr) {
        return;
    }
    m_journalReviewSheet = new JournalReviewSheet(*m_hooks.pages, *proposal, this);
    m_journalReviewSheet->open();
}
