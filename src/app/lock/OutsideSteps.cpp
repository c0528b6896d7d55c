/*
 * Runs the steps that take place in another application. start() picks the path by step kind, and
 * beginExternal() then records what may be in front, lowers the lock windows and shows the bar.
 * The lock's poll calls tick(), which adds time while an allowed application is in front and ends
 * the attempt when enough is counted or a foreign one appears. Endings that return to the lock go
 * through finishExternal(), which either advances the ritual or keeps the time spent for the next
 * attempt, while stop() drops everything without a result. A shortcut process is tracked apart
 * from the attempt, so it can outlast the user's return to the lock.
 */
#include "app/lock/OutsideSteps.h"

#include <algorithm>

#include <QPointer>

#include "app/lock/LockController.h"
#include "core/policy/StepRules.h"
#include "platform/Clock.h"
#include "platform/ForegroundApp.h"
#include "platform/LockWindowHost.h"
#include "platform/ShortcutRunner.h"

namespace {

/// Time counts by poll cycles, not by the wall clock.
constexpr double tickSeconds = 0.5;
/// Any application may be in front this long after a step began: the one it opens is still starting.
constexpr qint64 toleranceMs = 1000;

// Turns a step's minutes into seconds, with one minute as the floor: 5 gives 300, while 0 or a
// negative count gives 60, so a timed step is never complete before it starts.
double owedSeconds(qint64 minutes)
{
    // Computed in floating point: a stored minute count of any size must not overflow.
    return std::max(1.0, static_cast<double>(minutes)) * 60.0;
}

}  // namespace

const QString OutsideSteps::ownID = QString::fromLatin1(ownAppID);

const QSet<QString>& OutsideSteps::knownBrowsers()
{
    // Built on the first call and kept until exit, so callers may hold the returned reference.
    static const QSet<QString> browsers = {
        QStringLiteral("com.apple.Safari"),
        QStringLiteral("com.google.Chrome"),
        QStringLiteral("company.thebrowser.Browser"),
        QStringLiteral("org.mozilla.firefox"),
        QStringLiteral("com.brave.Browser"),
        QStringLiteral("com.microsoft.edgemac"),
        QStringLiteral("com.operasoftware.Opera"),
        QStringLiteral("app.zen-browser.zen"),
        // Their desktop-entry ids on Linux (Flatpak's are the ids above), and the desktops' own browsers.
        QStringLiteral("firefox"),
        QStringLiteral("firefox-esr"),
        QStringLiteral("google-chrome"),
        QStringLiteral("chromium"),
        QStringLiteral("chromium-browser"),
        QStringLiteral("org.chromium.Chromium"),
        QStringLiteral("brave-browser"),
        QStringLiteral("microsoft-edge"),
        QStringLiteral("com.microsoft.Edge"),
        QStringLiteral("opera"),
        QStringLiteral("com.opera.Opera"),
        QStringLiteral("zen"),
        QStringLiteral("app.zen_browser.zen"),
        QStringLiteral("vivaldi-stable"),
        QStringLiteral("com.vivaldi.Vivaldi"),
        QStringLiteral("librewolf"),
        QStringLiteral("io.gitlab.librewolf-community"),
        QStringLiteral("org.gnome.Epiphany"),
        QStringLiteral("org.kde.falkon"),
    };
    return browsers;
}

const QSet<QString>& OutsideSteps::shortcutsApps()
{
    static const QSet<QString> apps = {
        QStringLiteral("com.apple.shortcuts"),
        QStringLiteral("com.apple.shortcuts.events"),
        QStringLiteral("com.apple.WorkflowKit.ShortcutsViewService"),
    };
    return apps;
}

OutsideSteps::OutsideSteps(LockController& controller,
                           Clock& clock,
                           ForegroundApps& foreground,
                           AppLauncher& launcher,
                           ShortcutRunner& shortcuts,
                           LockWindowHost& windows,
                           OutsidePanel* panel,
                           QObject* parent)
    : QObject(parent)
    , m_controller(controller)
    , m_clock(clock)
    , m_foreground(foreground)
    , m_launcher(launcher)
    , m_shortcuts(shortcuts)
    , m_windows(windows)
    , m_panel(panel != nullptr ? panel : &m_noPanel)
{
    // With `this` as context, Qt drops the connection when this object is destroyed, so a late end
    // of a run cannot reach it.
    connect(&m_shortcuts, &ShortcutRunner::finished, this, &OutsideSteps::shortcutFinished);
}

OutsideSteps::~OutsideSteps()
{
    // The panel belongs to the caller and was handed a reference to the bar's model, so it must be
    // closed before that model dies with this object.
    closePanel();
}

void OutsideSteps::setStepRunner(LockStepRunner* runner)
{
    // `m_steps` is never null, so the rest of the class calls it without a check.
    m_steps = runner != nullptr ? runner : &m_noSteps;
}

bool OutsideSteps::start(const Step& step)
{
    const QString appLabel = step.appName.isEmpty() ? step.bundleID : step.appName;
    switch (step.kind) {
    // A missing application is skipped before anything is lowered, so the user stays on the lock.
    // Otherwise the attempt begins first and the launch follows, which lets the starting tolerance
    // run from before the application appears.
    case StepKind::openApp:
        if (!m_launcher.find(step.bundleID)) {
            m_steps->skipBroken(tr("L'app « %1 » est introuvable : étape passée.").arg(appLabel));
            return true;
        }
        beginExternal({step.bundleID}, owedSeconds(step.minutes), appLabel);
        (void)m_launcher.launch(step.bundleID);  // an application that does not come lets the step fail
        return true;
    case StepKind::openURL: {
        const std::optional<QUrl> url = StepRules::pageURL(step.url);
        if (!url) {
            m_steps->skipBroken(tr("Adresse invalide : étape passée."));
            return true;
        }
        const QString label = url->host().isEmpty() ? step.url : url->host();
        // Without a browser the page cannot open, and nothing the user does in front could be the page.
        if (!hasBrowser(step)) {
            // The attempt has not begun here: the windows stay up, no time is recorded and the
            // step remains current with the message. True is still returned, because the kind is
            // handled here.
            m_controller.model().setMessage(noBrowser(label));
            return true;
        }
        beginExternal(browsers(step), owedSeconds(step.minutes), label);
        // The attempt has already hidden the lock, so a failed opening must go through
        // finishExternal() to bring the windows back. Time kept from earlier attempts is not lost,
        // since the attempt was seeded with it and stores it again.
        if (!open(*url, step)) {
            finishExternal(false, noBrowser(label));
        }
        return true;
    }
    case StepKind::shortcut:
        runShortcut(step);
        return true;
    // No seconds are owed, so tick() never completes this kind: the end comes from finish(), the
    // bar or a foreign application in front. The application and the page are both optional, and
    // each one present adds to what may be in front.
    case StepKind::signal: {
        QSet<QString> allowed;
        if (!step.bundleID.isEmpty()) {
            allowed.insert(step.bundleID);
        }
        const std::optional<QUrl> url = StepRules::pageURL(step.url);
        if (url) {
            allowed.unite(browsers(step));
        }
        beginExternal(allowed, std::nullopt, step.bundleID.isEmpty() ? tr("la page") : appLabel);
        if (!step.bundleID.isEmpty() && m_launcher.find(step.bundleID)) {
            (void)m_launcher.launch(step.bundleID);
        }
        if (url) {
            static_cast<void>(open(*url, step));  // the signal may come from elsewhere
        }
        return true;
    }
    // These kinds are not done in another application; false tells the caller that nothing was
    // started.
    case StepKind::write:
    case StepKind::bullets:
    case StepKind::checklist:
    case StepKind::timer:
        return false;
    }
    return false;
}

void OutsideSteps::beginExternal(const QSet<QString>& allowed,
                                 std::optional<double> seconds,
                                 const QString& label)
{
    LockModel& model = m_controller.model();
    double spent = 0;
    // Earlier time is looked up under the model's current step, not under a step passed in, so the
    // step being started must already be the current one. With 120 seconds kept out of 300, the
    // count resumes at 120 and the bar opens on 180.
    if (const std::optional<Step> current = model.current()) {
        if (const auto found = m_spent.find(current->id); found != m_spent.end()) {
            spent = found->second;
        }
    }
    // A bar left from a previous attempt still refers to the old model, which is replaced below,
    // so it is closed first.
    closePanel();
    // The start time is new at each attempt even when seconds carry over, so the tolerance for a
    // starting application applies again.
    m_external = External{allowed, seconds, spent, m_clock.now(), label};

    model.setExternalLeft(std::nullopt);
    // Lowering the windows also gives the keyboard and the pointer back to the desktop.
    m_windows.hide();
    model.setVisible(false);

    m_panelModel = std::make_unique<OutsidePanelModel>();
    m_panelModel->update(
        label, seconds ? std::optional<double>(std::max(0.0, *seconds - spent)) : std::nullopt, seconds);
    // The panel keeps the callback, so it must not assume this object is still alive. Closing from
    // the bar counts as giving up the attempt: the time spent is kept and no message is shown.
    const QPointer<OutsideSteps> alive(this);
    m_panel->show(*m_panelModel, [alive] {
        if (!alive.isNull()) {
            alive->finishExternal(false, std::nullopt);
        }
    });
}

void OutsideSteps::finishExternal(bool done, const std::optional<QString>& message)
{
    // Without a locked session there is no step to complete and no window to bring back; stop() is
    // what clears the state then.
    if (!m_controller.isLocked()) {
        return;
    }
    LockModel& model = m_controller.model();
    const std::optional<Step> current = model.current();
    // Only a timed attempt that was not completed leaves time behind. With 600 seconds owed and
    // 150.5 counted, 150.5 is stored and 449.5 is shown as left; with nothing counted, no
    // remaining time is shown. This must be read before `m_external` is reset.
    if (!done && m_external && m_external->needSeconds && current) {
        const double elapsed = m_external->elapsed;
        m_spent[current->id] = elapsed;
        model.setExternalLeft(elapsed > 0
                                  ? std::optional<double>(std::max(0.0, *m_external->needSeconds - elapsed))
                                  : std::nullopt);
    }
    m_external.reset();
    closePanel();
    m_controller.showWindows();

    if (!done) {
        model.setMessage(message);
        return;
    }
    // The record is taken from the step before advance() moves on from it, and holds only its
    // title and kind, as nothing was typed in the lock.
    if (current) {
        RitualResult::Entry entry;
        entry.title = current->title;
        entry.kind = current->kind;
        m_controller.entries().push_back(entry);
    }
    m_steps->advance(true, true);
}

void OutsideSteps::runShortcut(const Step& step)
{
    LockModel& model = m_controller.model();
    if (step.shortcutName.isEmpty()) {
        m_steps->skipBroken(tr("Aucun raccourci choisi : étape passée."));
        return;
    }
    if (m_shortcut) {
        if (m_shortcut->stepID == step.id) {
            // The user came back before it ended: wait for the same run rather than start it twice.
            model.setMessage(std::nullopt);
            beginExternal(shortcutsApps(), std::nullopt, tr("Raccourcis"));
            return;
        }
        // A run left behind by an earlier step: its end would complete nothing now.
        const quint64 stale = m_shortcut->run;
        // Forgotten before it is terminated, so that if stopping it reports an end,
        // shortcutFinished() finds no matching run and ignores it.
        m_shortcut.reset();
        m_shortcuts.terminate(stale);
    }
    const Result<quint64, QString> run = m_shortcuts.start(step.shortcutName);
    if (!run) {
        // As for a missing app: a shortcut that cannot start here would otherwise leave only the emergency
        // code to get past a required step.
        m_steps->skipBroken(tr("Impossible de lancer Raccourcis (%1) : étape passée.").arg(run.error()));
        return;
    }
    // The step's id is kept with the run because the current step may have changed by the time the
    // run ends.
    m_shortcut = ShortcutRun{*run, step.id, step.shortcutName};
    model.setShortcutRunning(true);
    beginExternal(shortcutsApps(), std::nullopt, tr("Raccourcis"));
}

void OutsideSteps::shortcutFinished(quint64 run, int status)
{
    // Ends of runs that were replaced or stopped arrive here too, and are told apart by their
    // number.
    if (!m_shortcut || m_shortcut->run != run) {
        return;
    }
    // Copied because the reset below destroys the original, and the step id and name are still
    // needed.
    const ShortcutRun ended = *m_shortcut;
    m_shortcut.reset();
    if (!m_controller.isLocked()) {
        return;
    }
    LockModel& model = m_controller.model();
    // Cleared before the step is compared, so the running mark goes away even when the user has
    // moved on to another step.
    model.setShortcutRunning(false);
    // Only the step it was started for may be completed or failed by it; the user may have moved on.
    const std::optional<Step> current = model.current();
    if (!current || current->id != ended.stepID) {
        return;
    }
    // No attempt needs to be open: if the user had already come back to the lock while the
    // shortcut ran, a zero status still completes the step. Any other status leaves it current,
    // with the code in the message.
    if (status == 0) {
        finishExternal(true, std::nullopt);
    } else {
        finishExternal(false, tr("Le raccourci « %1 » a échoué (code %2).").arg(ended.name).arg(status));
    }
}

QSet<QString> OutsideSteps::browserIDs() const
{
    // A copy, so adding the default browser leaves the shared list unchanged.
    QSet<QString> ids = knownBrowsers();
    if (const std::optional<QString> browser = m_launcher.defaultBrowser()) {
        ids.insert(*browser);
    }
    return ids;
}

QSet<QString> OutsideSteps::browsers(const Step& step) const
{
    // A chosen browser that is not installed is treated as no choice, which allows every known
    // browser and the default one instead of leaving a step that could not be done.
    if (step.browserBundleID.isEmpty() || !m_launcher.find(step.browserBundleID)) {
        return browserIDs();
    }
    return {step.browserBundleID};
}

bool OutsideSteps::hasBrowser(const Step& step) const
{
    // The cheapest answer comes first: a default browser settles it, then any installed known one,
    // then the step's own choice, which may be a browser the list does not name.
    if (m_launcher.defaultBrowser()) {
        return true;
    }
    const QSet<QString>& known = knownBrowsers();
    return std::any_of(known.begin(),
                       known.end(),
                       [this](const QString& id) { return m_launcher.find(id).has_value(); })
           || (!step.browserBundleID.isEmpty() && m_launcher.find(step.browserBundleID));
}

QString OutsideSteps::noBrowser(const QString& label)
{
    return tr("Aucun navigateur n’a pu ouvrir la page « %1 ».").arg(label);
}

bool OutsideSteps::open(const QUrl& url, const Step& step)
{
    // The same test as in browsers(): when only the chosen browser is allowed in front, the page
    // must open in that one, or the step would fail by its own doing.
    if (!step.browserBundleID.isEmpty() && m_launcher.find(step.browserBundleID)) {
        return m_launcher.openURL(url, step.browserBundleID);
    }
    return m_launcher.openURL(url);
}

std::optional<QDateTime> OutsideSteps::startedAt() const
{
    if (!m_external) {
        return std::nullopt;
    }
    return m_external->started;
}

std::optional<double> OutsideSteps::elapsed() const
{
    if (!m_external) {
        return std::nullopt;
    }
    return m_external->elapsed;
}

void OutsideSteps::finish(bool done, const std::optional<QString>& message)
{
    finishExternal(done, message);
}

void OutsideSteps::stop()
{
    // The run is forgotten before it is terminated, as in runShortcut(), so its end cannot
    // complete a step. The times kept per step go too: they count within one session only.
    if (m_shortcut) {
        const quint64 run = m_shortcut->run;
        m_shortcut.reset();
        m_shortcuts.terminate(run);
    }
    m_controller.model().setShortcutRunning(false);
    m_external.reset();
    closePanel();
    m_spent.clear();
}

void OutsideSteps::tick()
{
    if (!m_external) {
        return;
    }
    External& external = *m_external;
    bool counts = false;
    if (!m_foreground.canTell()) {
        // A session that hides the front application: the time passes, and leaving cannot be seen.
        counts = true;
    } else if (const std::optional<ForegroundApp> front = m_foreground.frontmost()) {
        // An application without an identifier can never match the allowed set, so it is treated
        // like a foreign one below.
        if (!front->id.isEmpty() && external.allowed.contains(front->id)) {
            // This application in front falls through both branches unless it is itself allowed:
            // the count pauses and the step goes on. A foreign one is tolerated at 999 ms after
            // the start and ends the attempt at 1000.
            counts = true;
        } else if (front->id != ownID && external.started.msecsTo(m_clock.now()) >= toleranceMs) {
            finishExternal(
                false,
                tr("Retour au zelmar : pendant cette étape, seul %1 est autorisé.").arg(external.label));
            // `external` refers into `m_external`, which finishExternal() may have emptied, so
            // nothing may touch it after that call.
            return;
        }
    }
    // No application in front at all (the desktop itself, or focus moving between windows) is nobody's
    // time: it neither counts nor fails the step.
    if (counts) {
        // Time carried over is already in `elapsed`, so the comparison is with the whole duration.
        // A fresh one-minute step needs 120 counted polls; one resumed at 45 seconds needs 30.
        external.elapsed += tickSeconds;
        if (external.needSeconds && external.elapsed >= *external.needSeconds) {
            finishExternal(true, std::nullopt);
            return;
        }
    }
    refreshPanel();
}

void OutsideSteps::refreshPanel()
{
    if (!m_external || !m_panelModel) {
        return;
    }
    const External& external = *m_external;
    std::optional<double> remaining;
    if (external.needSeconds) {
        // Never below zero, so the bar cannot show a negative time; without owed seconds it stays
        // empty and the bar shows that it is waiting.
        remaining = std::max(0.0, *external.needSeconds - external.elapsed);
    }
    m_panelModel->update(external.label, remaining, external.needSeconds);
}

void OutsideSteps::closePanel()
{
    // The panel was shown with a reference to the model, so it closes before the model is freed.
    // Without a model there is no bar, and repeated calls do nothing.
    if (m_panelModel) {
        m_panel->close();
        m_panelModel.reset();
    }
}
