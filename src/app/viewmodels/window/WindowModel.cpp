#include "app/viewmodels/window/WindowModel.h"

#include <algorithm>
#include <memory>

#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>

#include "app/viewmodels/pages/editor/StepRowsModel.h"
#include "app/viewmodels/window/DraftSave.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/SettingsSearchPanel.h"
#include "app/viewmodels/window/WindowPolicy.h"
#include "core/policy/StepRules.h"
#include "core/store/Store.h"

namespace {

int ritualIssuesOf(const Config& draft)
{
    return static_cast<int>(std::count_if(draft.steps.begin(), draft.steps.end(), [](const Step& step) {
        return StepRules::issue(step).has_value();
    }));
}

WindowStyle offeredStyle(const Config& draft, const std::vector<WindowStyle>& offered)
{
    const WindowStyle wanted = WindowPolicy::styleOf(draft);
    return std::find(offered.begin(), offered.end(), wanted) != offered.end() ? wanted : WindowStyle::film;
}

}  // namespace

WindowModel::WindowModel(MainModel& model, Store& store, Hooks hooks, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_store(store)
{
    attach(this, std::move(hooks));
}

WindowModel::WindowModel(std::unique_ptr<MainModel> model, Store& store, QObject* parent)
    : QObject(parent)
    , m_owned(std::move(model))
    , m_model(*m_owned)
    , m_store(store)
{}

WindowModel::~WindowModel()
{
    detach(m_window);
}

void WindowModel::attach(const QObject* window, Hooks hooks)
{
    detach(m_window);
    m_window = window;
    m_attached = std::make_unique<QObject>();
    m_hooks = std::move(hooks);
    const Config& draft = m_model.settingsDraft().draft();
    m_style = offeredStyle(draft, m_hooks.offered);
    m_ritualIssues = ritualIssuesOf(draft);
    m_monochrome = draft.monochrome;
    m_shownOnce = false;
    m_model.setWindowStyle(m_style);

    QObject* attached = m_attached.get();
    connect(&m_model.navigation(), &Navigation::pageChanged, attached, [this] {
        SearchFollowing::pageLeft(m_model, m_model.navigation().page(), policy());
        policy().didNavigate(m_model, m_model.navigation().page());
    });
    connect(&m_model.ritualEditor(), &RitualEditorState::folderIDChanged, attached, [this] {
        policy().didSelectFolder(m_model);
    });
    connect(&m_model.settingsDraft(), &SettingsDraft::draftChanged, attached, [this] { draftChanged(); });
    // A search result that names only a page is settled once the page has come on screen and taken the stage
    // it leads to, the way the layout on show settles it.
    const auto settlePageResult = [this, attached] {
        QTimer::singleShot(0, attached, [this] {
            if (const std::optional<Page> page = m_model.navigation().page()) {
                SearchFollowing::pageShown(m_model, *page, policy());
            }
        });
    };
    connect(&m_model.navigation(), &Navigation::pageChanged, attached, settlePageResult);
    connect(&m_model.navigation(), &Navigation::searchTargetChanged, attached, settlePageResult);
}

void WindowModel::detach(const QObject* window)
{
    if (!m_attached || window != m_window) {
        return;
    }
    // A read under way calls the window's hooks, which may go with it: it ends first.
    m_shortcutRead.waitForFinished();
    m_attached.reset();
    m_window = nullptr;
    m_model.setWindowStyle(std::nullopt);
}

void WindowModel::draftChanged()
{
    const Config& draft = m_model.settingsDraft().draft();
    // The style first: a failed save below shows where the layout now on show shows it.
    if (const WindowStyle style = offeredStyle(draft, m_hooks.offered); style != m_style) {
        m_style = style;
        m_model.setWindowStyle(style);
        // The layout entered starts afresh: no diagnostics focus asked of the one left; the classic one
        // reads the shortcut names and applies the black-and-white display again, as when it first shows.
        m_model.support().setDiagnosticFocusRequested(false);
        if (style == WindowStyle::classic && m_shownOnce) {
            if (m_hooks.applyMonochrome) {
                m_hooks.applyMonochrome(draft.monochrome);
            }
            loadShortcutNames();
        }
        emit styleChanged();
    }
    if (const int issues = ritualIssuesOf(draft); issues != m_ritualIssues) {
        m_ritualIssues = issues;
        emit ritualIssuesChanged();
    }
    if (draft.monochrome != m_monochrome) {
        m_monochrome = draft.monochrome;
        if (m_hooks.applyMonochrome) {
            m_hooks.applyMonochrome(m_monochrome);
        }
    }
    if (unsaved()) {
        static_cast<void>(save());
    }
}

bool WindowModel::save()
{
    return policy().save(m_model, m_store, m_hooks.now ? m_hooks.now() : QDateTime::currentDateTimeUtc());
}

bool WindowModel::unsaved() const
{
    return DraftSave::isDirty(m_model, m_store);
}

void WindowModel::revert()
{
    DraftSave::revert(m_model, m_store);
}

void WindowModel::shown(bool opened)
{
    if (m_hooks.applyMonochrome) {
        m_hooks.applyMonochrome(m_model.settingsDraft().draft().monochrome);
    }
    if (opened) {
        resumeOnboarding();
    }
    // Each showing reads them again: a shortcut made while the window was away is offered at once.
    m_shownOnce = true;
    loadShortcutNames();
}

void WindowModel::resumeOnboarding()
{
    if (!m_hooks.resumeOnboarding || m_model.onboarding().onboardingStep()) {
        return;
    }
    const AppState& state = m_store.state();
    if (state.onboarded) {
        return;
    }
    m_model.onboarding().setOnboardingTemplate(
        state.onboardingTemplate.isEmpty() ? std::nullopt : std::optional(state.onboardingTemplate));
    m_model.onboarding().setOnboardingStep(static_cast<int>(std::clamp<qint64>(state.onboardingStage, 0, 2)));
}

void WindowModel::loadShortcutNames()
{
    // A read under way answers for this showing too; another beside it would only pile up.
    if (!m_hooks.shortcutNames || m_shortcutRead.isRunning()) {
        return;
    }
    // The shortcuts program may be slow to answer: it is read on a worker thread and the names come back to
    // the window's thread, unless the window is gone by then. A watcher owned by the attachment hears them:
    // it may be deleted while the worker finishes, whereas a continuation tied to the attachment is posted
    // from the worker and can reach it half deleted.
    using Found = std::pair<QStringList, bool>;
    auto promise = std::make_shared<QPromise<Found>>();
    auto* watcher = new QFutureWatcher<Found>(m_attached.get());
    connect(watcher, &QFutureWatcher<Found>::finished, watcher, [this, watcher] {
        if (watcher->future().resultCount() > 0) {
            const auto [names, runnable] = watcher->future().result();
            m_model.ritualEditor().setShortcutNames(names);
            m_model.ritualEditor().setShortcutsMissing(!runnable);
        }
        watcher->deleteLater();
    });
    promise->start();
    m_shortcutRead = promise->future();
    watcher->setFuture(m_shortcutRead);
    QThreadPool::globalInstance()->start(
        [promise, read = m_hooks.shortcutNames, runnable = m_hooks.shortcutsRunnable] {
            promise->addResult(Found{StepRowsModel::sortedShortcutNames(read()), !runnable || runnable()});
            promise->finish();
        });
}
