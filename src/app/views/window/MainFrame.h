#pragma once

#include <functional>
#include <vector>

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QTimeZone>

#include "app/viewmodels/window/MenuActions.h"
#include "app/views/lock/LockViewKit.h"
#include "app/views/window/PreviewSheet.h"
#include "app/views/window/WindowLayouts.h"
#include "core/shell/Page.h"

class ActivationReviewSheet;
class SidebarLayout;
class WindowModel;
class JournalReviewSheet;
class OnboardingModel;
class OnboardingSheet;
class PracticeReviewSheet;
class RecipeImportSheet;
class SettingsRestoreSheet;
class SettingsSearchSheet;
class SupportReportSheet;
class MainModel;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class Store;
class SymbolView;
struct PageContext;

/// The main window: the toolbar, the banners of a failed save and of data still owed to the disk, the menus
/// and every sheet, around the layout widget the draft's style chooses (the list of pages and the page on
/// show). Its rules live in its `WindowModel`; it only shows and forwards.
class MainFrame final : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int maxWidth = 980;
    static constexpr int maxHeight = 700;

    struct Hooks
    {
        /// Starts a test of the lock.
        std::function<void()> startTrial;
        /// "Quitter Zelmar": goes through the program's quit guard; none: the application quits at once.
        std::function<void()> quit;
        /// Where the lock stands, for the status bar; none: the bar shows nothing.
        std::function<QString()> statusLine;
        std::function<QDateTime()> now;
        QTimeZone zone = QTimeZone::systemTimeZone();
        /// What the preview sheet's lock screen is drawn with.
        LockViewEnvironment previewEnvironment;
        /// What the pages are built with; none: every page shows its empty state.
        PageContext* pages = nullptr;
        /// Each showing of the window reopens an unfinished onboarding at its stored stage; off: only the
        /// model opens it.
        bool resumeOnboarding = false;
        /// Puts the black-and-white display on or off; none: the window leaves it alone.
        std::function<void(bool)> applyMonochrome;
        /// The layouts the window draws and how each is made.
        std::vector<WindowStyle> layouts = WindowLayouts::offered();
        std::function<WindowLayout*(WindowStyle, const WindowLayout::Environment&, QWidget*)> makeLayout =
            &WindowLayouts::make;
        /// The program's window model, which owns the model the frame is given: the frame attaches to it
        /// for its life. None: the frame makes its own over the model.
        WindowModel* window = nullptr;
    };

    MainFrame(MainModel& model, Store& store, Hooks hooks, QWidget* parent = nullptr);
    ~MainFrame() override;

    /// The first size: the screen's free area less 60 by 70, at most 980 by 700; 980 by 700 without one.
    static QSize initialSize(const QSize& available);

    /// Puts the menus in the window's menu bar; the window's own items act on this window.
    void installMenus(const std::vector<MenuActions::Menu>& menus);

    /// Re-reads the status line.
    void refreshStatus();

    /// Whether a sheet is open over the window.
    bool hasSheet() const;

    /// The window's rules.
    WindowModel& windowModel() { return *m_window; }

    /// The layout widget on show.
    WindowLayout& layoutWidget() { return *m_layout; }

    /// The film layout's page list and page stack; the window must show the film layout.
    QListWidget& pages();
    QStackedWidget& detail();

    QWidget& saveBanner() { return *m_saveBanner; }

    QPushButton& retryButton() { return *m_retry; }

    QPushButton& revertButton() { return *m_revert; }

    QWidget& pendingBanner() { return *m_pendingBanner; }

    /// Shown while the store saves without seals.
    QWidget& sealBanner() { return *m_sealBanner; }

    /// The line above the page that tells what just happened (a template added).
    QLabel& noticeLine() { return *m_noticeLine; }

    QToolButton& searchButton() { return *m_search; }

    QToolButton& trialButton() { return *m_trial; }

    PreviewSheet* previewSheet() const { return m_previewSheet; }

    /// What the window shows behind its layout: the film canvas from the start, whatever the layout, then
    /// the colour of each layout the style changes to (the desktop's window colour for the classic one).
    QColor windowBackground() const;

    /// The activation review, while the model asks for it.
    ActivationReviewSheet* activationSheet() const;
    /// The "Mon bilan" sheet, while the model asks for it.
    PracticeReviewSheet* practiceSheet() const;

    /// The settings restore preview, while the model holds a proposal.
    SettingsRestoreSheet* restoreSheet() const;
    /// The support report, while the model holds one.
    SupportReportSheet* reportSheet() const;
    /// The settings search, while the model presents it.
    SettingsSearchSheet* searchSheet() const;
    /// The weekly review's confirmation, while the model holds a proposal.
    JournalReviewSheet* journalReviewSheet() const;

    /// The recipe import sheet, while the model holds a recipe proposal.
    RecipeImportSheet* recipeSheet() const;

    /// The first-run onboarding, while the model shows it.
    OnboardingSheet* onboardingSheet() const;

    /// The row of `page` in the list.
    int rowOf(Page page) const;

    /// The widget of `page`, built the first time the page is shown; null before and once let go.
    QWidget* pageWidget(Page page) const;

    /// Lets go of every page but the one on show, with its view-model; each is built again when next shown.
    /// The window does so by itself once a page has been left for a few minutes.
    void releaseHiddenPages();

    /// The next showing is the window coming back after a lock, not an opening: the setup the user closed
    /// stays closed.
    void markBackFromLock() { m_backFromLock = true; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void syncToolbarSymbols();
    /// Puts the layout of the window model's style in place, the page banners with it.
    void syncLayout();
    SidebarLayout& film() const;
    void syncSaveBanner();
    void syncNotice();
    void syncPending();
    void syncTitle();
    void syncPreview();
    void syncActivationReview();
    void syncPracticeReview();
    void syncRestore();
    void syncReport();
    void syncSearch();
    void syncJournalReview();
    void syncOnboarding();
    void syncRecipe();
    /// Asks whether the pending template replaces the folder's steps or follows them.
    void syncTemplateQuestion();

    MainModel& m_model;
    Store& m_store;
    Hooks m_hooks;
    WindowModel* m_window = nullptr;
    QVBoxLayout* m_central = nullptr;
    /// The layout whose colour the window's background is in; it follows only a change of style.
    WindowStyle m_background = WindowStyle::film;
    WindowLayout* m_layout = nullptr;
    QWidget* m_saveBanner = nullptr;
    QLabel* m_saveMessage = nullptr;
    QWidget* m_noticeBanner = nullptr;
    QLabel* m_noticeLine = nullptr;
    SymbolView* m_noticeSymbol = nullptr;
    QPushButton* m_retry = nullptr;
    QPushButton* m_revert = nullptr;
    QWidget* m_pendingBanner = nullptr;
    QWidget* m_sealBanner = nullptr;
    QToolButton* m_search = nullptr;
    QToolButton* m_trial = nullptr;
    QLabel* m_status = nullptr;
    QPointer<PreviewSheet> m_previewSheet;
    QPointer<ActivationReviewSheet> m_activationSheet;
    QPointer<PracticeReviewSheet> m_practiceSheet;
    QPointer<SettingsRestoreSheet> m_restoreSheet;
    QPointer<SupportReportSheet> m_reportSheet;
    QPointer<SettingsSearchSheet> m_searchSheet;
    QPointer<JournalReviewSheet> m_journalReviewSheet;
    OnboardingModel* m_onboarding = nullptr;
    QPointer<OnboardingSheet> m_onboardingSheet;
    /// The setup sheet waits for the window to be on screen.
    bool m_awaitingExposure = false;
    bool m_backFromLock = false;
    QPointer<RecipeImportSheet> m_recipeSheet;
    bool m_askingTemplate = false;
};
