#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QPointer>
#include <QString>

#include "app/viewmodels/pages/PageModel.h"
#include "app/viewmodels/pages/today/MorningPanels.h"
#include "core/policy/RitualReadiness.h"
#include "platform/LoginAgent.h"

/// The card "Prêt pour demain ?": whether the morning ritual will really come back, when and how, the
/// checks with the way to set each right, the login agent's state and the next-morning forecast. It writes
/// no setting: its actions navigate, retry the local saves, open the activation review or start a test run.
/// It re-reads every minute of the clock while shown, and on every change of the store or the window's
/// model; each showing asks the login agent again.
class ReadinessModel final : public PageModel
{
    Q_OBJECT

public:
    static constexpr std::chrono::seconds refreshInterval{60};

    /// One check row.
    struct Row
    {
        RitualReadiness::Check check = RitualReadiness::Check::stepsAndDays;
        QString title;
        bool ok = false;
        QString detail;

        bool operator==(const Row&) const = default;
    };

    struct Card
    {
        bool ready = false;
        QString summary;
        /// "Prochain zelmar principal": its value, or nothing when no morning comes (then `noMorning`).
        std::optional<QString> nextMorning;
        QString trigger;
        std::vector<Row> checks;
        /// The login agent: loaded, not loaded (false) or not known.
        std::optional<bool> agentLoaded;
        QString agentDetail;
        /// What became of the last "Vérifier": still running, or the time its answer came; nothing before.
        std::optional<QString> agentChecked;
        /// "Voir le lancement automatique" shows only when the agent is known not to be loaded.
        bool showAutoLaunch = false;
        MorningPanels::Forecast forecast;
        /// What the lock cannot do on this session; empty where the session lets it hold.
        QString lockCaveat;

        bool operator==(const Card&) const = default;
    };

    /// Without the context's login agent, the agent is never asked and stays not known.
    explicit ReadinessModel(PageContext& context, QObject* parent = nullptr);
    ~ReadinessModel() override;

    Card card() const;

    static QString title();
    static QString nextMorningLabel();
    static QString noMorningText();
    static QString agentTitle();
    static QString caveat();
    static QString lockNotGuaranteed();
    /// What a trial of the lock cannot show on this session: the caveat above, or nothing where the lock
    /// holds.
    static QString trialCaveat(const PageContext& context);

    /// The card came into view (the agent is asked again) or left it.
    void setCardShown(bool shown);

    /// "Préparer" of a check.
    void prepare(RitualReadiness::Check check);
    /// "Vérifier": asks the login agent again and says so until it answers, then when it answered; the last
    /// answer to come wins.
    void verifyAgent();
    /// "Voir le lancement automatique".
    void openAutoLaunch();

private:
    /// Starts a check of the login agent; false without one.
    bool askAgent();
    void answered(const LoginAgentAnswer& answer);

    QPointer<LoginAgent> m_agent;
    /// The last answer found the desktop's autostart entry.
    bool m_autostart = false;
    /// Checks asked by "Vérifier" that have not answered yet.
    int m_asked = 0;
    /// When the last answer to a "Vérifier" came.
    std::optional<QDateTime> m_checkedAt;
};
