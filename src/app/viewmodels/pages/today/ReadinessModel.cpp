/*
 * Builds the readiness card from the store, the commitment, the system checks and the clock, and
 * carries out the action behind each of its rows. card() recomputes everything on each call; the
 * members only remember what the login agent said and which presses still wait for it. An agent
 * check is started by showing the card or by a press, and its answer comes back through
 * answered(), which passes the loaded state to the window's system checks and keeps the rest here.
 * The change signal then makes the view read card() again.
 */
#include "app/viewmodels/pages/today/ReadinessModel.h"

#include "app/viewmodels/pages/general/GeneralModel.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/store/Store.h"
#include "platform/LoginAgent.h"

ReadinessModel::ReadinessModel(PageContext& context, QObject* parent)
    : PageModel(context, parent)
{
    // Keeps the local saves row current: a retry or a later write changes the pending state
    // without any action on this card.
    follow(&context.store, &Store::pendingLocalWritesChanged);
    // The loaded state lives in the shared system checks, so a change made there by another part
    // of the window reaches this card too.
    follow(&context.model.systemChecks(), &SystemChecks::agentLoadedChanged);
    refreshEvery(refreshInterval);
}

ReadinessModel::~ReadinessModel() = default;

QString ReadinessModel::title()
{
    return tr("Prêt pour demain ?");
}

QString ReadinessModel::nextMorningLabel()
{
    return tr("Prochain zelmar principal");
}

QString ReadinessModel::noMorningText()
{
    return tr("Aucun zelmar principal actif à annoncer. Vérifie l’activation, les jours et les pauses.");
}

QString ReadinessModel::agentTitle()
{
    return tr("Lancement à la session");
}

QString ReadinessModel::caveat()
{
    return tr("Ce résumé ne prouve pas le prochain redémarrage. Ordinateur éteint, Zelmar reprend seulement "
              "après l’ouverture de session.");
}

QString ReadinessModel::lockNotGuaranteed()
{
    return tr("Sur cette session, le verrou n’est pas garanti : une autre fenêtre peut passer devant lui et "
              "les raccourcis du bureau restent actifs. Une session X11 le garantit.");
}

QString ReadinessModel::trialCaveat(const PageContext& context)
{
    // A context that provides no lockGuaranteed function is treated like one whose lock holds: the
    // text is empty in both cases.
    return context.lockGuaranteed && !context.lockGuaranteed() ? lockNotGuaranteed() : QString();
}

ReadinessModel::Card ReadinessModel::card() const
{
    const PageContext& c = context();
    // One reading of the clock serves the whole card, so the readiness, the due test and the
    // forecast cannot fall on different sides of a minute or of midnight.
    const QDateTime now = c.now();
    const Config& config = c.store.config();
    const std::optional<Engagement>& engagement = c.model.commitment().engagement();
    const RitualReadiness readiness = RitualReadiness::make(now,
                                                            config,
                                                            c.store.state(),
                                                            engagement,
                                                            c.store.pendingLocalWrites(),
                                                            c.model.systemChecks().agentLoaded(),
                                                            c.calendar());
    // Where the idle time cannot be read, a due morning locks at the next check as if the person were away.
    const bool atItsTime = config.lockAtExactTime || (c.idleTimeKnown && !c.idleTimeKnown());
    Card card;
    card.lockCaveat = trialCaveat(c);
    card.ready = readiness.readyFromKnownChecks();
    card.summary = card.ready ? tr("Les vérifications connues sont réunies.")
                              : tr("Vérifie ces points pour ton prochain zelmar.");
    // Stays empty when no morning is coming, which tells the view to show noMorningText() instead.
    // A morning already due gets a phrase, a later one gets its date.
    if (readiness.nextMorning) {
        if (RitualReadiness::dueAt(*readiness.nextMorning, now)) {
            card.nextMorning = atItsTime ? tr("Zelmar à faire") : tr("Au prochain réveil ou déverrouillage");
        } else {
            card.nextMorning = MorningPanels::moment(*readiness.nextMorning, c.locale(), c.homeZone);
        }
    }
    // The exact-time setting must be tested first, because atItsTime is true for it as well. With
    // the setting off and an idle time that cannot be read, atItsTime is still true: a due morning
    // reads "Zelmar à faire" above, and the second text explains why.
    if (config.lockAtExactTime) {
        card.trigger = MorningPanels::triggerLine(true);
    } else if (atItsTime) {
        card.trigger =
            tr("Cette session ne dit pas depuis quand l’ordinateur est inutilisé : ton zelmar se "
               "verrouille à ton heure, comme si tu étais absent, ou au réveil ou au déverrouillage "
               "après ton heure.");
    } else {
        card.trigger = tr("Après l’ouverture de session, au réveil ou au déverrouillage après ton heure.");
    }
    for (const RitualReadiness::CheckState& state : readiness.checks()) {
        // The title and detail start empty and are filled by the switch; the check is kept in the
        // row so that its button can hand it back to prepare().
        Row row{state.check, {}, state.ok, {}};
        switch (state.check) {
        case RitualReadiness::Check::stepsAndDays:
            row.title = tr("Étapes et jours");
            row.detail = state.ok ? tr("Un zelmar compatible et au moins un jour sont réglés.")
                                  : tr("Complète ton zelmar et choisis ses jours.");
            break;
        case RitualReadiness::Check::trial:
            row.title = tr("Essai du verrou");
            row.detail = state.ok ? tr("Un essai a déjà été terminé sur cet ordinateur.")
                                  : tr("Termine un essai avant l’activation.");
            break;
        case RitualReadiness::Check::code:
            row.title = tr("Code de secours");
            row.detail = state.ok ? tr("Code de secours choisi") : tr("Choisis ton code de secours");
            break;
        case RitualReadiness::Check::localSaves:
            row.title = tr("Enregistrement local");
            row.detail = state.ok ? tr("Aucune écriture locale en attente.")
                                  : tr("Des données attendent encore leur enregistrement.");
            break;
        case RitualReadiness::Check::activation:
            row.title = tr("Activation");
            row.detail =
                state.ok ? tr("Zelmar activé") : tr("Zelmar reste en pause jusqu’à ta confirmation.");
            break;
        }
        card.checks.push_back(row);
    }
    // Three states are told apart: empty means no known answer, true means loaded, and false is
    // split further by whether an autostart entry was found.
    card.agentLoaded = readiness.loginAgentLoaded;
    if (!card.agentLoaded) {
        card.agentDetail = tr("L’état de l’agent de connexion reste à vérifier.");
    } else if (*card.agentLoaded) {
        card.agentDetail = tr("L’agent de connexion est chargé dans cette session.");
    } else if (m_autostart) {
        // Started by the desktop's autostart entry: it opens with the session, but nothing restarts it.
        card.agentDetail =
            tr("Le service de ta session qui relance Zelmar n’est pas actif. Zelmar démarre avec la "
               "session par son entrée de démarrage automatique, mais rien ne le relance s’il s’arrête. "
               "Consulte Général.");
    } else {
        card.agentDetail =
            tr("Le service de ta session qui lance Zelmar n’est pas actif : Zelmar ne démarrera pas "
               "tout seul à la prochaine ouverture de session, ni après un arrêt. Consulte Général.");
    }
    // A pending press hides the time of the previous answer until its own answer arrives.
    if (m_asked > 0) {
        card.agentChecked = tr("Vérification en cours…");
    } else if (m_checkedAt) {
        card.agentChecked =
            tr("Vérifié à %1.")
                .arg(c.locale().toString(c.calendar().timeOf(*m_checkedAt), QLocale::ShortFormat));
    }
    // Comparing the optional with false is deliberate: an empty optional is not equal to false, so
    // an unknown state does not show the button. A plain negation would show it.
    card.showAutoLaunch = card.agentLoaded == false;
    card.forecast = MorningPanels::forecast(
        MorningPanels::Inputs{now, config, c.store.state(), engagement, c.homeZone, c.locale()});
    return card;
}

void ReadinessModel::prepare(RitualReadiness::Check check)
{
    PageContext& c = context();
    switch (check) {
    case RitualReadiness::Check::stepsAndDays: {
        // The page is worked out again at the press rather than taken from the drawn card, so it
        // follows settings changed since then.
        const RitualReadiness readiness = RitualReadiness::make(c.now(),
                                                                c.store.config(),
                                                                c.store.state(),
                                                                c.model.commitment().engagement(),
                                                                c.store.pendingLocalWrites(),
                                                                c.model.systemChecks().agentLoaded(),
                                                                c.calendar());
        c.open(readiness.stepsAndDaysPage());
        break;
    }
    case RitualReadiness::Check::trial:
        // Without a trial function in the context, the press does nothing.
        if (c.startTrial) {
            c.startTrial();
        }
        break;
    case RitualReadiness::Check::code:
        c.open(Page::emergency);
        break;
    case RitualReadiness::Check::localSaves:
        // The row reads the store again: it turns done only when the retry worked.
        static_cast<void>(c.store.retryLocalWrites());
        break;
    case RitualReadiness::Check::activation:
        // The review keeps the stored start time.
        c.model.commitment().setActivationAtSeven(false);
        // Comes after the start time choice, so the review already finds that choice when it
        // opens.
        c.model.commitment().setActivationReview(true);
        break;
    }
}

void ReadinessModel::setCardShown(bool shown)
{
    // Must be worked out before setShown(), which changes the state it compares with. Showing a
    // card that is already shown gives false, so the agent is not asked twice.
    const bool appearing = shown && !this->shown();
    setShown(shown);
    // Each time the card comes into view, the agent is asked again.
    if (appearing) {
        // This check is not counted in m_asked, so by itself it brings up neither the "in
        // progress" text nor a time.
        static_cast<void>(askAgent());
    }
}

void ReadinessModel::verifyAgent()
{
    // Without an agent no answer would ever come, so the press is not counted; otherwise the card
    // would say "Vérification en cours…" for good.
    if (!askAgent()) {
        return;
    }
    // A press that finds the same answer as before must still show that it was heard.
    ++m_asked;
    emit changed();
}

bool ReadinessModel::askAgent()
{
    LoginAgent* agent = context().loginAgent;
    if (agent == nullptr) {
        return false;
    }
    // Connecting only when the agent differs keeps a single connection. Connecting on every check
    // would run answered() several times for one answer and lower the count too far.
    if (agent != m_agent) {
        // The context's agent is followed from its first use.
        if (m_agent != nullptr) {
            // The two null arguments stand for any signal and any slot, so nothing from the former
            // agent reaches this object any more.
            disconnect(m_agent, nullptr, this, nullptr);
        }
        m_agent = agent;
        connect(m_agent, &LoginAgent::answered, this, &ReadinessModel::answered);
    }
    agent->check();
    return true;
}

void ReadinessModel::openAutoLaunch()
{
    // The diagnostic is where the general page tells whether the program starts with the session.
    context().open(Page::general, GeneralModel::diagnostic);
}

void ReadinessModel::answered(const LoginAgentAnswer& answer)
{
    // Compared before the member is overwritten, since a change of autostart alone also changes
    // the card's text.
    const bool autostartChanged = m_autostart != answer.autostart;
    m_autostart = answer.autostart;
    const bool pressed = m_asked > 0;
    // Each answer settles one press. After two quick presses the count is 2: the first answer
    // leaves 1 and the card still says it is checking, the second leaves 0 and the time appears.
    if (pressed) {
        --m_asked;
        m_checkedAt = context().now();
    }
    // Comes after the members are updated, so a card rebuilt in response to the shared state
    // already has the new autostart and time.
    context().model.systemChecks().setAgentLoaded(answer.loaded);
    // Covers what only this object knows. A change of the loaded state is announced by the system
    // checks, which the constructor follows.
    if (autostartChanged || pressed) {
        emit changed();
    }
}
