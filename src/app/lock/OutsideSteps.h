#pragma once

#include <map>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>

#include "app/lock/LockServices.h"
#include "app/lock/OutsidePanel.h"
#include "app/lock/OutsidePanelModel.h"
#include "core/model/Step.h"
#include "platform/AppLauncher.h"

class Clock;
class ForegroundApps;
class LockController;
class LockWindowHost;
class ShortcutRunner;

/// Owns the steps done in another application (an application, a web page, a shortcut, a signal): steps the
/// lock aside with its floating bar, counts the time spent in the allowed applications on the lock's poll,
/// runs shortcuts, and brings the lock back when the step ends.
class OutsideSteps final : public QObject, public LockOutsideSteps, public LockOutsideStarter
{
    Q_OBJECT

public:
    /// This application, always allowed in front.
    static const QString ownID;

    /// Known web browsers: the identifiers of other systems and, beside them, Linux desktop-entry ids.
    static const QSet<QString>& knownBrowsers();
    /// What may be in front while a shortcut runs.
    static const QSet<QString>& shortcutsApps();

    /// Every reference must outlive the owner; `panel` may be null (no bar is drawn).
    OutsideSteps(LockController& controller,
                 Clock& clock,
                 ForegroundApps& foreground,
                 AppLauncher& launcher,
                 ShortcutRunner& shortcuts,
                 LockWindowHost& windows,
                 OutsidePanel* panel,
                 QObject* parent = nullptr);
    ~OutsideSteps() override;

    /// Where a completed step goes on and a broken one is replaced; null keeps the do-nothing default.
    void setStepRunner(LockStepRunner* runner);

    /// Starts the current step when it is one done in another application (`openApp`, `openURL`,
    /// `shortcut`, `signal`); true when the kind is one of those, whatever came of it.
    bool start(const Step& step) override;

    /// Starts an external step for the current step: the lock steps aside and the bar shows.
    void beginExternal(const QSet<QString>& allowed, std::optional<double> seconds, const QString& label);
    /// Ends it; `done` completes the current step, else `message` is shown and the time spent is kept.
    void finishExternal(bool done, const std::optional<QString>& message);
    /// Starts a `shortcut` step.
    void runShortcut(const Step& step);
    /// The known browsers plus the default one.
    QSet<QString> browserIDs() const;
    /// The browsers allowed for a web step.
    QSet<QString> browsers(const Step& step) const;
    /// Opens the address in the step's browser, or with the default handler.
    /// Opens the page in the step's browser or with the default handler; false when nothing could open it.
    bool open(const QUrl& url, const Step& step);
    /// Whether any browser is there to open a web step's page.
    bool hasBrowser(const Step& step) const;
    static QString noBrowser(const QString& label);

    // LockOutsideSteps
    bool running() const override { return m_external.has_value(); }

    std::optional<QDateTime> startedAt() const override;

    bool processRunning() const override { return m_shortcut.has_value(); }

    void finish(bool done, const std::optional<QString>& message) override;
    void stop() override;
    void tick() override;

    /// The bar's values while a step runs; null otherwise.
    const OutsidePanelModel* panelModel() const { return m_panelModel.get(); }

    /// Seconds counted so far in the running step; nothing when none runs.
    std::optional<double> elapsed() const;

private:
    struct External
    {
        QSet<QString> allowed;
        std::optional<double> needSeconds;
        double elapsed = 0;
        QDateTime started;
        QString label;
    };

    struct ShortcutRun
    {
        quint64 run = 0;
        QUuid stepID;
        QString name;
    };

    void shortcutFinished(quint64 run, int status);
    void refreshPanel();
    void closePanel();

    LockController& m_controller;
    Clock& m_clock;
    ForegroundApps& m_foreground;
    AppLauncher& m_launcher;
    ShortcutRunner& m_shortcuts;
    LockWindowHost& m_windows;
    OutsidePanel m_noPanel;
    OutsidePanel* m_panel;
    LockStepRunner m_noSteps;
    LockStepRunner* m_steps = &m_noSteps;

    std::optional<External> m_external;
    std::unique_ptr<OutsidePanelModel> m_panelModel;
    std::optional<ShortcutRun> m_shortcut;
    /// Seconds already spent in each step during this session, counted again at its next attempt.
    std::map<QUuid, double> m_spent;
};
