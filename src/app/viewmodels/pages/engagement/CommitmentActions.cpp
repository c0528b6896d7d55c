/*
 * Carries out the taking and the lifting of a commitment, both of which end in an answer that
 * arrives later. Taking one checks readiness, the typed confirmation, the length and the helper in
 * turn, builds an Engagement from the stored settings, raises the window's engaging flag and hands
 * the encoded result to the helper; finishEngage then lowers the flag and switches the ritual on.
 * Lifting goes through two answers, the network date and then the helper. Callbacks capture the
 * context and the window's model, not this object, which may be gone by then.
 */
#include "app/viewmodels/pages/engagement/CommitmentActions.h"

#include <QPointer>

#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/shared/SettingsSaveFailure.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/WindowPolicy.h"
#include "core/model/Engagement.h"
#include "core/store/Store.h"
#include "core/text/DayLabels.h"
#include "platform/ProtectionHelper.h"

CommitmentActions::CommitmentActions(PageContext& context, const WindowPolicy& policy, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_policy(policy)
{
    // The engaging flag lives in the window's CommitmentFlow, so its change is passed on as this
    // object's own signal and a page that opens midway still sees the right state.
    connect(&context.model.commitment(),
            &CommitmentFlow::engagingChanged,
            this,
            &CommitmentActions::engagingChanged);
}

bool CommitmentActions::engaging() const
{
    return m_context.model.commitment().engaging();
}

CommitmentActions::Readiness CommitmentActions::readiness() const
{
    const Config& config = m_context.store.config();
    // The values fill Readiness in the order of its fields: code, trial, steps, days. All four are
    // bool, so swapping two lines would compile and quietly give the wrong reason.
    return Readiness{!config.emergencyCodeHash.isEmpty(),
                     m_context.store.state().trialPassed,
                     !config.steps.empty(),
                     !config.activeWeekdays.empty()};
}

std::optional<QString> CommitmentActions::blockingText() const
{
    // The order of the checks decides what is asked first: with neither code nor trial, the text
    // speaks of the code, and the trial comes up once a code is stored.
    const Readiness ready = readiness();
    if (!ready.code) {
        return tr("Définis d’abord ton code de secours.");
    }
    if (!ready.trial) {
        return tr("Termine d’abord un essai de ton zelmar dans le Guide.");
    }
    // Steps and days are set on the same page, so they share one text; either one missing is
    // enough to show it.
    if (!ready.steps || !ready.days) {
        return tr("Ajoute une étape et choisis au moins un jour dans Horaires.");
    }
    return std::nullopt;
}

bool CommitmentActions::acceptOK() const
{
    return CommitmentConfirmation::accepts(m_context.model.commitment().acceptText(),
                                           m_policy.commitmentConfirmation());
}

bool CommitmentActions::canEngage() const
{
    // The typed text alone is not enough: an accepted confirmation with an empty step list still
    // gives false. The length and the helper are left out, and engage() checks them itself.
    return acceptOK() && readiness().all();
}

bool CommitmentActions::protectionInstalled() const
{
    // The helper pointer may be null, so it is tested before it is asked; both cases count as not
    // installed.
    return m_context.protection != nullptr && m_context.protection->installed();
}

QString CommitmentActions::notInstalledText()
{
    // What to install in a person's words; the command on a line of its own.
    return tr("La protection d’engagement n’est pas installée sur cet ordinateur : installe-la une fois (ton "
              "mot de passe administrateur est demandé), puis reviens ici.\nDans le dossier de Zelmar : make "
              "install-protection");
}

std::optional<EngagementDuration> CommitmentActions::selectedDuration() const
{
    return EngagementDuration::find(m_context.model.commitment().engageDuration());
}

void CommitmentActions::engage()
{
    // The conditions are checked again here and not left to the button, and the engaging flag
    // stops a second request while the helper has yet to answer the first.
    if (engaging() || !canEngage()) {
        return;
    }
    const std::optional<EngagementDuration> duration = selectedDuration();
    if (!duration) {
        return;
    }
    // One reading of the clock serves both the end date and `since`, so the commitment's length is
    // measured from the very moment it records as its start.
    const QDateTime now = m_context.now();
    // A length may have no end that can be worked out from this moment; nothing starts then, and
    // no message is set.
    const std::optional<QDateTime> until = duration->end(now, m_context.calendar());
    if (!until) {
        return;
    }
    // Nothing is half-installed: without the helper nothing starts.
    if (!protectionInstalled()) {
        m_context.model.commitment().setEngageMessage(notInstalledText());
        return;
    }
    // The schedule is taken from the stored settings, not from the draft, so edits not yet saved
    // do not enter the commitment.
    const Config& stored = m_context.store.config();
    Engagement commitment;
    commitment.since = now;
    commitment.until = *until;
    commitment.resetHour = stored.resetHour;
    commitment.resetMinute = stored.resetMinute;
    commitment.activeWeekdays = stored.activeWeekdays;
    commitment.freeze(stored);

    // The answer belongs to the window, not to this page: a page let go or a layout switched while the
    // administrator prompt is open must not lose it.
    m_context.model.commitment().setEngaging(true);
    // The lambda takes this reference and the window pointer instead of `this`, because the page
    // and this object may be deleted before the helper answers. The QPointer turns null when the
    // window's model is destroyed; the answer is then dropped and the context is not touched.
    PageContext& context = m_context;
    const QPointer<MainModel> window(&m_context.model);
    m_context.protection->engage(commitment.encoded(), [window, &context](ProtectionHelper::Outcome outcome) {
        if (window) {
            finishEngage(context, outcome.ok, outcome.message);
        }
    });
}

void CommitmentActions::finishEngage(PageContext& context, bool ok, const QString& message)
{
    MainModel& model = context.model;
    // Lowered before the outcome is looked at, so that both success and failure let engage() be
    // used again.
    model.commitment().setEngaging(false);
    if (!ok) {
        // The helper may have failed after installing the commitment file: what is in force shows with the
        // failure.
        model.reloadEngagement();
        model.commitment().setEngageMessage(message);
        return;
    }
    // From here the helper has succeeded. The ritual is switched on in a copy of the stored
    // settings, and the result of the save is kept, because the message is chosen only after the
    // commitment has been reloaded.
    Config config = context.store.config();
    config.enabled = true;
    const bool saved = context.commit(config);
    // The draft gets the same switch, otherwise it would still hold the old value of `enabled` and
    // saving it later could turn the ritual off again. Its other pending edits are kept.
    Config draft = model.settingsDraft().draft();
    draft.enabled = true;
    model.settingsDraft().setDraft(std::move(draft));
    model.commitment().setAcceptText(QString());
    // Must come before the checks below: they read engagement(), which has to reflect what the
    // helper has just installed. A failed save is reported ahead of a missing commitment when both
    // occur.
    model.reloadEngagement();
    if (!saved) {
        // The commitment holds, but the ritual is not switched on yet: say so rather than a clean success.
        model.commitment().setEngageMessage(SettingsSaveFailure::text());
    } else if (!model.commitment().engagement()) {
        model.commitment().setEngageMessage(tr("Les fichiers n'ont pas pu être verrouillés."));
    } else {
        model.commitment().setEngageMessage(std::nullopt);
    }
}

void CommitmentActions::liftProtections()
{
    MainModel& model = m_context.model;
    // Copied rather than referenced, so later changes to the window's commitment cannot alter what
    // this call works with.
    const std::optional<Engagement> commitment = model.commitment().engagement();
    if (!commitment) {
        return;
    }
    // Shown while the date is being asked for; each path below replaces it with its own outcome.
    model.commitment().setEngageMessage(tr("Vérification de la date réelle…"));
    // The date source is an optional function; calling an empty one would throw, so its absence is
    // told with the same text as a failed answer.
    if (!m_context.networkNow) {
        model.commitment().setEngageMessage(
            tr("Connexion nécessaire : Zelmar vérifie la date réelle avant de lever les protections."));
        return;
    }
    // The end is held by value for the answer, which is compared with the commitment known when
    // the request was made.
    const QDateTime until = commitment->until;
    PageContext& context = m_context;
    // Asked for the window, whose model hears the answer even when this page has gone.
    m_context.networkNow(&model, [&context, until](std::optional<QDateTime> real) {
        MainModel& window = context.model;
        if (!real) {
            window.commitment().setEngageMessage(
                tr("Connexion nécessaire : Zelmar vérifie la date réelle avant de lever les protections."));
            return;
        }
        // The comparison is strict: a real date equal to the end counts as ended, and one second
        // before it still refuses.
        if (*real < until) {
            window.commitment().setEngageMessage(
                tr("L'engagement court encore jusqu'au %1 selon l'heure réelle.")
                    .arg(DayLabels::longDate(until, context.locale(), context.homeZone)));
            return;
        }
        // The helper is looked up when the date has arrived, not when the button was pressed,
        // since the answer may take a while.
        if (context.protection == nullptr || !context.protection->installed()) {
            window.commitment().setEngageMessage(notInstalledText());
            return;
        }
        // A second wait starts here, so the window needs its own guard: it may close between the
        // date's answer and the helper's.
        const QPointer<MainModel> asker(&window);
        context.protection->lift([asker, &context](ProtectionHelper::Outcome outcome) {
            if (!asker) {
                return;
            }
            if (!outcome.ok) {
                context.model.commitment().setEngageMessage(outcome.message);
                return;
            }
            // The reload comes first, so that the window's commitment is up to date by the time
            // the success message appears.
            context.model.reloadEngagement();
            context.model.commitment().setEngageMessage(tr("Protections levées."));
        });
    });
}
