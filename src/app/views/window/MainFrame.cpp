/*
 * Builds the main window and keeps it in step with the models behind it. Signals from the models
 * and the store lead to sync methods, which read the current state again and then show, replace or
 * close the matching banner, title or sheet. The page layout comes from a hook and is swapped when
 * the window style changes, taking the save and notice banners along. User actions mostly go the
 * other way, into a model or a hook, and come back as a signal. The page context in the hooks may
 * be null, and most sheets then stay closed.
 */
#include "app/views/window/MainFrame.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "app/viewmodels/lock/LockModel.h"
#include "app/viewmodels/lock/PreviewJourney.h"
#include "app/viewmodels/pages/templates/TemplateApplication.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/shared/StepColours.h"
#include "app/viewmodels/window/DraftSave.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/SealNotice.h"
#include "app/viewmodels/window/WindowModel.h"
#include "app/views/film/activation/ActivationReviewSheet.h"
#include "app/views/film/journal/JournalReviewSheet.h"
#include "app/views/film/onboarding/OnboardingSheet.h"
#include "app/views/film/templates/RecipeImportSheet.h"
#include "app/views/kit/FilmStyle.h"
#include "app/views/kit/SidebarLayout.h"
#include "app/views/kit/symbols/SymbolView.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/lock/LockScreenPieces.h"
#include "app/views/shared/practice/WeeklyPracticeViews.h"
#include "app/views/window/PreviewSheet.h"
#include "app/views/window/SettingsRestoreSheet.h"
#include "app/views/window/SettingsSearchSheet.h"
#include "app/views/window/SupportReportSheet.h"
#include "core/store/Store.h"
#include "platform/AccessibilityPrefs.h"

namespace {

// A plain child widget shows its parent's background through, so the fill has to be switched on
// for the banner to stand out. The parent owns the result.
QWidget* banner(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setAutoFillBackground(true);
    widget->setBackgroundRole(QPalette::AlternateBase);
    return widget;
}

}  // namespace

// The order of construction matters. The window model comes before the layout, whose style it
// gives; the layout comes before the banners it holds; the signals are connected once the widgets
// their slots touch exist.
MainFrame::MainFrame(MainModel& model, Store& store, Hooks hooks, QWidget* parent)
    : QMainWindow(parent)
    , m_model(model)
    , m_store(store)
    , m_hooks(std::move(hooks))
{
    WindowModel::Hooks windowHooks;
    windowHooks.now = m_hooks.now;
    // Without a page context the shortcut functions stay empty and onboarding is not resumed.
    windowHooks.shortcutNames = m_hooks.pages != nullptr ? m_hooks.pages->shortcutNames : nullptr;
    windowHooks.shortcutsRunnable = m_hooks.pages != nullptr ? m_hooks.pages->shortcutsRunnable : nullptr;
    windowHooks.applyMonochrome = m_hooks.applyMonochrome;
    windowHooks.resumeOnboarding = m_hooks.resumeOnboarding && m_hooks.pages != nullptr;
    windowHooks.offered = m_hooks.layouts;
    // A window model given by the hooks belongs to someone else and is only attached to; otherwise
    // the frame makes one as its own child. The hooks are moved away in either branch, so they
    // must not be read after this.
    if (m_hooks.window != nullptr) {
        m_window = m_hooks.window;
        m_window->attach(this, std::move(windowHooks));
    } else {
        m_window = new WindowModel(m_model, m_store, std::move(windowHooks), this);
    }

    auto* central = new QWidget(this);
    // The frame paints this widget's background from eventFilter(). m_central is set only on the
    // next line, which is why the filter checks it for null.
    central->installEventFilter(this);
    m_central = new QVBoxLayout(central);
    m_central->setContentsMargins(0, 0, 0, 0);
    m_central->setSpacing(0);
    // The layout first: its page list is the first control that takes the focus.
    syncLayout();

    m_saveBanner = banner(central);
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

    m_noticeBanner = banner(central);
    auto* noticeRow = new QHBoxLayout(m_noticeBanner);
    noticeRow->setContentsMargins(12, 8, 12, 8);
    m_noticeSymbol = new SymbolView(QString(), fontMetrics().height(), m_noticeBanner);
    noticeRow->addWidget(m_noticeSymbol);
    m_noticeLine = new QLabel(m_noticeBanner);
    m_noticeLine->setWordWrap(true);
    noticeRow->addWidget(m_noticeLine, 1);
    // These two banners live inside the page layout and have to be handed over at each swap. The
    // pending and seal banners sit in the central column and stay where they are.
    m_layout->holdPageBanners({m_saveBanner, m_noticeBanner});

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
    // Appended below the layout, which is inserted at index 0 and takes the spare height through
    // its stretch of 1.
    m_central->addWidget(m_pendingBanner);
    // The seals stay off for the whole run: the key is looked for only when the store opens.
    m_sealBanner = banner(central);
    auto* sealRow = new QHBoxLayout(m_sealBanner);
    sealRow->addWidget(
        new SymbolView(QStringLiteral("exclamationmark.triangle.fill"), fontMetrics().height(), m_sealBanner),
        0,
        Qt::AlignTop);
    // Text and visibility are set once here, and no signal refreshes them. Without an explanation
    // the label is empty, but it is sealsOff() that decides whether the banner shows.
    auto* sealText = new QLabel(SealNotice::explanation(m_store).value_or(QString()), m_sealBanner);
    sealText->setWordWrap(true);
    sealRow->addWidget(sealText, 1);
    m_sealBanner->setVisible(m_store.sealsOff());
    m_central->addWidget(m_sealBanner);
    setCentralWidget(central);

    auto* toolbar = addToolBar(QStringLiteral("Zelmar"));
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // An expanding empty widget takes the free width and pushes the buttons after it to the far
    // end of the toolbar.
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
    // The toolbar's own style only reaches the buttons it makes itself.
    for (QToolButton* button : {m_search, m_trial}) {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    syncToolbarSymbols();

    m_status = new QLabel(this);
    statusBar()->addWidget(m_status, 1);

    // The button only raises the flag in the navigation model; syncSearch() opens the sheet when
    // the change is signalled, so other ways of raising it lead to the same sheet.
    connect(m_search, &QToolButton::clicked, this, [this] { m_model.navigation().setSearchPresented(true); });
    connect(m_trial, &QToolButton::clicked, this, [this] {
        if (m_hooks.startTrial) {
            m_hooks.startTrial();
        }
    });
    // The result is dropped on purpose of the call: the banner follows the draft's error signal,
    // not the return value.
    connect(m_retry, &QPushButton::clicked, this, [this] { static_cast<void>(m_window->save()); });
    connect(m_revert, &QPushButton::clicked, this, [this] { m_window->revert(); });
    connect(
        retryWrites, &QPushButton::clicked, this, [this] { static_cast<void>(m_store.retryLocalWrites()); });

    connect(m_window, &WindowModel::styleChanged, this, &MainFrame::syncLayout);
    connect(&m_model.navigation(), &Navigation::pageChanged, this, [this] {
        syncTitle();
        syncNotice();
    });
    connect(&m_model.settingsDraft(), &SettingsDraft::draftChanged, this, &MainFrame::syncSaveBanner);
    connect(&m_model.settingsDraft(), &SettingsDraft::saveErrorChanged, this, &MainFrame::syncSaveBanner);
    connect(&m_model.settingsDraft(), &SettingsDraft::noticeChanged, this, &MainFrame::syncNotice);
    connect(&m_model.sheets(), &WindowSheets::previewChanged, this, &MainFrame::syncPreview);
    connect(&m_model.commitment(),
            &CommitmentFlow::activationReviewChanged,
            this,
            &MainFrame::syncActivationReview);
    connect(&m_model.practice(),
            &PracticeReportState::practiceReviewChanged,
            this,
            &MainFrame::syncPracticeReview);
    connect(&m_model.backup(), &BackupState::settingsRestoreChanged, this, &MainFrame::syncRestore);
    connect(&m_model.support(), &SupportReportState::supportReportChanged, this, &MainFrame::syncReport);
    connect(&m_model.navigation(), &Navigation::searchPresentedChanged, this, &MainFrame::syncSearch);
    connect(&m_model.journalReview(),
            &JournalReviewState::reviewProposalChanged,
            this,
            &MainFrame::syncJournalReview);
    // Onboarding, recipes and template questions all need the page context. Without it
    // m_onboarding is not created, and syncOnboarding() stops on that null pointer.
    if (m_hooks.pages != nullptr) {
        m_onboarding = new OnboardingModel(*m_hooks.pages, this);
        connect(
            &m_model.onboarding(), &OnboardingState::onboardingStepChanged, this, &MainFrame::syncOnboarding);
        connect(&m_model.sheets(), &WindowSheets::recipeProposalChanged, this, &MainFrame::syncRecipe);
        // Queued: a template applied at once sets and clears the pending id in one go, which asks nothing.
        connect(&m_model.sheets(),
                &WindowSheets::pendingTemplateChanged,
                this,
                &MainFrame::syncTemplateQuestion,
                Qt::QueuedConnection);
    }
    connect(&m_store, &Store::configChanged, this, &MainFrame::syncSaveBanner);
    connect(&m_store, &Store::savedAtChanged, this, &MainFrame::syncTitle);
    connect(&m_store, &Store::pendingLocalWritesChanged, this, &MainFrame::syncPending);
    connect(&m_store, &Store::stateChanged, this, &MainFrame::refreshStatus);
    connect(&m_store, &Store::configChanged, this, &MainFrame::refreshStatus);

    // The signals tell only of changes from here on, so what the models already hold is read once.
    // Onboarding is left to showEvent(), since its sheet needs a window on screen.
    syncTitle();
    syncSaveBanner();
    syncNotice();
    syncPending();
    syncActivationReview();
    refreshStatus();
}

namespace {

/// What a person reads a control by: a button's text, else its accessible name.
QString controlName(const QWidget& control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control);
        button != nullptr && !button->text().isEmpty()) {
        return button->text();
    }
    return control.accessibleName();
}

}  // namespace

// Runs once from the constructor to make the first layout, then at each style change to put a new
// one in place of the old. The old layout is kept until the focus and the banners have been
// carried over from it.
void MainFrame::syncLayout()
{
    WindowLayout* previous = m_layout;
    m_layout = m_hooks.makeLayout(
        m_window->style(),
        WindowLayout::Environment{m_model, m_store, *m_window, m_hooks.pages, m_hooks.startTrial},
        m_central->parentWidget());
    // Index 0 keeps the layout above the banners of the central column; during a swap the old one
    // slides to index 1 until it is removed.
    m_central->insertWidget(0, m_layout, 1);
    // On the first call there is no focus to carry over, and the banners are not built yet.
    if (previous == nullptr) {
        return;
    }
    // windowBackground() reads this copy of the style, so it has to change before the repaint
    // asked for on the next line.
    m_background = m_window->style();
    m_central->parentWidget()->update();
    // The keys stay in the window: what had the focus goes with the layout left. The control of the same
    // name in the new layout takes them, in view (the style just chosen), else its first control.
    if (QWidget* focused = QApplication::focusWidget();
        focused != nullptr && previous->isAncestorOf(focused)) {
        const QList<QWidget*> children = m_layout->findChildren<QWidget*>();
        const auto focusable = [this](const QWidget* child) {
            // isVisibleTo() asks whether the control would show if the layout did, which holds
            // even when the layout itself is not on screen yet. isVisible() would reject every
            // control in that case.
            return (child->focusPolicy() & Qt::TabFocus) != 0 && child->isVisibleTo(m_layout);
        };
        const QString name = controlName(*focused);
        // A focused control without a name matches nothing here; otherwise it would pair up with
        // the first nameless control.
        auto found = std::find_if(children.cbegin(), children.cend(), [&](const QWidget* child) {
            return !name.isEmpty() && focusable(child) && controlName(*child) == name;
        });
        const bool same = found != children.cend();
        // No namesake: the first control that can take the focus gets it, in the order
        // findChildren() lists them. That one is not scrolled into view below.
        if (!same) {
            found = std::find_if(children.cbegin(), children.cend(), focusable);
        }
        if (found != children.cend()) {
            (*found)->setFocus(Qt::OtherFocusReason);
        }
        if (same) {
            // Once the new layout is laid out.
            QTimer::singleShot(0, this, [control = QPointer<QWidget>(*found)] {
                // A control destroyed before the timer fires leaves a null pointer, and the walk
                // ends at once. Otherwise it climbs to the nearest scroll area, scrolls that one
                // and stops.
                for (QWidget* above = control ? control->parentWidget() : nullptr; above != nullptr;
                     above = above->parentWidget()) {
                    if (auto* scroll = qobject_cast<QScrollArea*>(above)) {
                        scroll->ensureWidgetVisible(control);
                        return;
                    }
                }
            });
        }
    }
    // The banners go over to the new layout; the one left goes once the signal that swapped it is handled.
    m_layout->holdPageBanners({m_saveBanner, m_noticeBanner});
    // The old layout may go only after the banners have left it, as a widget deletes its children
    // with it.
    m_central->removeWidget(previous);
    previous->hide();
    previous->deleteLater();
    // Visibility and text are set again from the models, whatever the move did to them.
    syncSaveBanner();
    syncNotice();
}

void MainFrame::syncToolbarSymbols()
{
    const QColor ink = palette().color(QPalette::ButtonText);
    m_search->setIcon(Symbols::icon(u"magnifyingglass", ink));
    m_trial->setIcon(Symbols::icon(u"play.fill", ink));
}

// A palette change can arrive while the constructor is still running, before the toolbar is built,
// hence the null check on m_search.
void MainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The symbols are drawn in the text colour, which a change of appearance replaces.
    if (event->type() == QEvent::PaletteChange && m_search != nullptr) {
        syncToolbarSymbols();
    }
}

// Valid only while the current layout is a SidebarLayout; the assertion stops a debug build
// otherwise. pages(), detail() and rowOf() go through here and share that condition, whereas
// pageWidget() works with any layout.
SidebarLayout& MainFrame::film() const
{
    auto* film = qobject_cast<SidebarLayout*>(m_layout);
    Q_ASSERT(film != nullptr);
    return *film;
}

QListWidget& MainFrame::pages()
{
    return film().pages();
}

QStackedWidget& MainFrame::detail()
{
    return film().detail();
}

void MainFrame::showEvent(QShowEvent* event)
{
    refreshStatus();
    QMainWindow::showEvent(event);
    // A preview asked for before the window existed (an address at start-up) opens with it.
    if (m_model.sheets().preview() != nullptr && !m_previewSheet) {
        syncPreview();
    }
    // The flag counts for one showing: exchange() reads and clears it together. If it was set,
    // shown() gets false this time and true the next, unless it is set again.
    m_window->shown(!std::exchange(m_backFromLock, false));
    // The window may not be exposed yet at this point; syncOnboarding() then arranges to be called
    // again.
    syncOnboarding();
}

// The classic style uses the palette's window colour, any other the film look's canvas tone.
// m_background follows the window style only when syncLayout() swaps a layout, so background and
// layout change together.
QColor MainFrame::windowBackground() const
{
    if (m_background == WindowStyle::classic) {
        return palette().color(QPalette::Window);
    }
    return FilmLook::of(*this, m_hooks.pages != nullptr ? m_hooks.pages->accessibility : nullptr)
        .tone(FilmTone::canvas);
}

// Serves two watched objects: the central widget, for its background, and the native window, only
// while the onboarding sheet waits for it to appear.
bool MainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && m_central != nullptr && watched == m_central->parentWidget()) {
        QPainter painter(m_central->parentWidget());
        painter.fillRect(m_central->parentWidget()->rect(), windowBackground());
        // Returning false lets the widget's own painting go on, over the fill.
        return false;
    }
    QWindow* window = windowHandle();
    // An expose event is also sent when a window becomes hidden, so isExposed() is checked too.
    // The flag and the filter are dropped at once to make this happen a single time, and the sheet
    // opens from the event loop, after this event has been handled.
    if (m_awaitingExposure && watched == window && event->type() == QEvent::Expose && window->isExposed()) {
        m_awaitingExposure = false;
        window->removeEventFilter(this);
        QTimer::singleShot(0, this, &MainFrame::syncOnboarding);
    }
    return QMainWindow::eventFilter(watched, event);
}

MainFrame::~MainFrame()
{
    // The program's window model outlives the frame: its rules stop with it.
    if (m_hooks.window != nullptr) {
        m_hooks.window->detach(this);
    }
}

// Leaves 60 of the width and 70 of the height free, then applies the maxima: 1000 by 700 gives 940
// by 630 before the caps. An unknown or empty screen area gives the maxima themselves.
QSize MainFrame::initialSize(const QSize& available)
{
    if (!available.isValid() || available.isEmpty()) {
        return {maxWidth, maxHeight};
    }
    return {std::min(available.width() - 60, maxWidth), std::min(available.height() - 70, maxHeight)};
}

int MainFrame::rowOf(Page page) const
{
    return film().rowOf(page);
}

// Rebuilds the bar from the descriptions given, so it can be called again with a new set. Each
// item keeps its own run function unless its role brings one of the frame's.
void MainFrame::installMenus(const std::vector<MenuActions::Menu>& menus)
{
    using Role = MenuActions::Role;
    QMenuBar* bar = menuBar();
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
                // The portable form is the same in every language, so "Ctrl+S" is read alike
                // whatever the user's locale.
                action->setShortcut(QKeySequence(item.shortcut, QKeySequence::PortableText));
            }
            // The edit items act on whichever field has the focus, as the window system's own would.
            const auto focused = [](const char* slot) {
                // The focus is looked up when the item is triggered, not when the menu is built.
                // The slot is found by its name, so a widget without such a slot does nothing. The
                // name is kept as a bare pointer and must therefore be a string literal.
                return [slot] {
                    if (QWidget* widget = QApplication::focusWidget()) {
                        QMetaObject::invokeMethod(widget, slot);
                    }
                };
            };
            // A copy, since the action may outlive the menus passed in.
            std::function<void()> run = item.run;
            switch (item.role) {
            case Role::about:
                // On macOS, Qt moves items with this role, and the quit role below, into the
                // application menu.
                action->setMenuRole(QAction::AboutRole);
                run = [this] {
                    QMessageBox::about(
                        this,
                        QCoreApplication::translate("MainFrame", "À propos de Zelmar"),
                        QStringLiteral("Zelmar %1").arg(QCoreApplication::applicationVersion()));
                };
                break;
            // Hiding has no handling of its own: both roles close this window.
            case Role::hide:
            case Role::close:
                run = [this] {
                    close();
                };
                break;
            case Role::quit:
                action->setMenuRole(QAction::QuitRole);
                run = [this] {
                    // The hook decides how the program ends when there is one; without it the
                    // event loop is told to quit directly.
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
            // A plain action keeps the function it came with. Separators were dealt with above and
            // are listed only to complete the switch.
            case Role::action:
            case Role::separator:
                break;
            }
            // An item may come without a function. Calling an empty std::function throws, so it is
            // tested when triggered and the item then does nothing.
            connect(action, &QAction::triggered, this, [run] {
                if (run) {
                    run();
                }
            });
        }
    }
}

// Looks at what is on screen, not at what exists: a sheet that is hidden but not yet deleted does
// not count, and a pointer whose sheet is gone reads as null.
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

// Runs at each showing as well as on store changes. Without a hook the line is blank.
void MainFrame::refreshStatus()
{
    m_status->setText(m_hooks.statusLine ? m_hooks.statusLine() : QString());
}

QWidget* MainFrame::pageWidget(Page page) const
{
    return m_layout->pageWidget(page);
}

void MainFrame::releaseHiddenPages()
{
    m_layout->releaseHiddenPages();
}

void MainFrame::syncSaveBanner()
{
    const std::optional<QString>& error = m_model.settingsDraft().saveError();
    m_saveBanner->setVisible(error.has_value());
    m_saveMessage->setText(error.value_or(QString()));
    // Retrying makes sense only while something is unsaved. An error can be present without that,
    // and the banner then offers the return to the saved settings alone.
    m_retry->setVisible(m_window->unsaved());
}

void MainFrame::syncNotice()
{
    // An absent notice hides the banner and empties its line, so no old text is left behind for
    // the next one.
    const std::optional<QString> notice = m_model.bannerNotice();
    const bool failure = m_model.bannerNoticeIsFailure();
    // A failure reads as a warning, never with the tick of a change made.
    m_noticeSymbol->setSymbol(failure ? QStringLiteral("exclamationmark.triangle.fill")
                                      : QStringLiteral("checkmark.circle.fill"));
    m_noticeSymbol->setColor(failure ? QColor(255, 149, 0) : QColor(52, 199, 89));
    m_noticeBanner->setVisible(notice.has_value());
    m_noticeLine->setText(notice.value_or(QString()));
}

void MainFrame::syncPending()
{
    m_pendingBanner->setVisible(m_store.pendingLocalWrites());
}

// With no page selected the title is that of the today page. The saved label is joined on only
// when there is one: "A" and "B" give "A — B", "A" alone stays "A".
void MainFrame::syncTitle()
{
    const QString title = Pages::title(m_model.navigation().page().value_or(Page::today));
    const QString saved = DraftSave::savedLabel(m_store.savedAt(), m_hooks.zone);
    setWindowTitle(saved.isEmpty() ? title : QStringLiteral("%1 — %2").arg(title, saved));
}

// Replaces the sheet at every change, even from one preview to another, because a sheet is bound
// to the model it was built with. The old one is deleted here and now, not later as dismiss()
// does.
void MainFrame::syncPreview()
{
    LockModel* preview = m_model.sheets().preview();
    if (m_previewSheet) {
        // Gone before the previous preview model is, since the sheet's lock screen refers to it.
        delete m_previewSheet.data();
    }
    if (!preview) {
        return;
    }
    // A copy, so the changes below stay with this preview and the hooks keep their own
    // environment.
    LockViewEnvironment environment = m_hooks.previewEnvironment;
    // The accent as it is now, as the real lock reads it: the user may have changed it since the start.
    environment.accent = m_store.config().accent;
    if (PreviewJourney* journey = preview->previewJourney()) {
        // The step card, the list and the footer play the walk-through, on the clock its timers run on.
        environment.pieces = lockScreenPieces(*preview, journey, [this, &clock = journey->clock()] {
            // This runs whenever the pieces ask for their context, so palette and accessibility
            // settings are read anew each time. The clock is held by reference and belongs to the
            // journey, which has to outlive the sheet.
            const StepPalette palette = StepColours::shown(m_store.config());
            const AccessibilityPrefs* prefs = m_hooks.previewEnvironment.prefs;
            // The home zone of the page context comes before the frame's own zone. Missing
            // preferences count as neither reduced motion nor increased contrast.
            return StepAreaContext{clock,
                                   m_hooks.pages != nullptr ? m_hooks.pages->homeZone : m_hooks.zone,
                                   palette,
                                   prefs != nullptr && prefs->reduceMotion(),
                                   prefs != nullptr && prefs->increasedContrast()};
        });
    }
    // The closing callback only clears the preview in the model; the sheet itself is removed by
    // this method when previewChanged follows.
    m_previewSheet = new PreviewSheet(
        *preview,
        m_model.looks().previewTitle(),
        m_store.directory(),
        environment,
        [this] { m_model.sheets().setPreview(nullptr); },
        this);
    m_previewSheet->show();
}

// Null while no such sheet is open. The frame keeps ownership, so a caller must not delete the
// sheet or hold on to it; the other sheet getters work the same way.
ActivationReviewSheet* MainFrame::activationSheet() const
{
    return m_activationSheet.data();
}

void MainFrame::syncActivationReview()
{
    if (!m_model.commitment().activationReview()) {
        if (ActivationReviewSheet* sheet = m_activationSheet.data()) {
            // It may be the one closing itself: it goes once its own handling is done.
            sheet->hide();
            sheet->deleteLater();
            // Cleared now although the deletion comes later, so that a review arriving in between
            // opens a sheet of its own.
            m_activationSheet = nullptr;
        }
        return;
    }
    // A sheet already open is kept when the signal comes again, not rebuilt.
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
    // An empty pointer is left alone, so callers need not check. Clearing it at once, ahead of the
    // delayed deletion, lets the caller test the pointer and put a new sheet there in the same
    // pass.
    if (Sheet* open = sheet.data()) {
        open->hide();
        open->deleteLater();
        sheet = nullptr;
    }
}

}  // namespace

PracticeReviewSheet* MainFrame::practiceSheet() const
{
    return m_practiceSheet.data();
}

void MainFrame::syncPracticeReview()
{
    if (!m_model.practice().practiceReview()) {
        dismiss(m_practiceSheet);
        return;
    }
    if (m_practiceSheet || m_hooks.pages == nullptr) {
        return;
    }
    // The style is handed over as it is at opening; this method does not rebuild an open sheet
    // when the style changes later.
    m_practiceSheet = new PracticeReviewSheet(*m_hooks.pages, m_window->style(), this);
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

// The sheet follows the proposal's id. With a sheet open for id 1, a signal with id 1 changes
// nothing, id 2 closes it and falls through to open a new one, and no proposal just closes it.
void MainFrame::syncRestore()
{
    const std::optional<SettingsRestore>& proposal = m_model.backup().settingsRestore();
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
    const std::optional<QString>& report = m_model.support().supportReport();
    // A report is plain text without an id, so the text itself tells whether the open sheet still
    // shows the current one.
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

// One sheet serves the whole onboarding: moving from step to step finds it open and leaves it, and
// only the absence of a step closes it.
void MainFrame::syncOnboarding()
{
    if (!m_model.onboarding().onboardingStep()) {
        dismiss(m_onboardingSheet);
        return;
    }
    if (m_onboardingSheet || m_onboarding == nullptr) {
        return;
    }
    // Opened before the window manager has placed the window, the sheet would be placed against a window
    // that is not on screen yet (in the screen's corner): it waits until the window is shown.
    QWindow* window = windowHandle();
    // Without a native window there is nothing to watch yet; showEvent() calls again later. With
    // one, the filter waits for its first real exposure.
    if (window == nullptr || !window->isExposed()) {
        // The flag marks a wait already under way, so further calls before the exposure add
        // nothing. eventFilter() lowers it and removes the filter.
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

void MainFrame::syncRecipe()
{
    const std::optional<RecipeProposal>& proposal = m_model.sheets().recipeProposal();
    // Same rule as for the settings restore: another id replaces the open sheet, the same id keeps
    // it.
    if (m_recipeSheet && (!proposal || m_recipeSheet->import().proposal().id != proposal->id)) {
        dismiss(m_recipeSheet);
    }
    if (!proposal || m_recipeSheet || m_hooks.pages == nullptr) {
        return;
    }
    m_recipeSheet = new RecipeImportSheet(*m_hooks.pages, *proposal, this);
    m_recipeSheet->open();
}

// The call is queued, so the pending template may be gone by the time this runs and is checked
// again. While one question is up, further changes do not ask a second.
void MainFrame::syncTemplateQuestion()
{
    if (!m_model.sheets().pendingTemplate() || m_askingTemplate || m_hooks.pages == nullptr) {
        return;
    }
    // Raised before ask(), since a callback run straight away would otherwise lower the flag first
    // and leave it raised for good.
    m_askingTemplate = true;
    TemplateApplication(*m_hooks.pages).ask(this, [this] { m_askingTemplate = false; });
}

// Search works without a page context, unlike most sheets here; it then simply gets no
// accessibility preferences. The flag in the navigation model alone decides whether the sheet is
// open.
void MainFrame::syncSearch()
{
    if (!m_model.navigation().searchPresented()) {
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

void MainFrame::syncJournalReview()
{
    const std::optional<JournalReview>& proposal = m_model.journalReview().reviewProposal();
    // Ids are compared, not contents: a proposal signalled again under the same id leaves the open
    // sheet as it is. After a dismissal the pointer is null, so the test below lets a new proposal
    // through.
    if (m_journalReviewSheet && (!proposal || m_journalReviewSheet->proposal().id != proposal->id)) {
        dismiss(m_journalReviewSheet);
    }
    if (!proposal || m_journalReviewSheet || m_hooks.pages == nullptr) {
        return;
    }
    m_journalReviewSheet = new JournalReviewSheet(*m_hooks.pages, *proposal, this);
    m_journalReviewSheet->open();
}
