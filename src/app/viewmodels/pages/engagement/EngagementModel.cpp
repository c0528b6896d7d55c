/*
 * Turns the stored settings, the window's commitment and the selected length into the cards and
 * texts of the commitment page. Two flows are built at the start, and flow() picks one at each
 * call by whether the known commitment is running at that moment, so the page changes stages
 * without being rebuilt. Values are worked out again whenever they are asked for, which is why a
 * periodic refresh is set beside the followed signals. Taking and lifting are passed to
 * CommitmentActions, and their outcome comes back through message().
 */
#include "app/viewmodels/pages/engagement/EngagementModel.h"

#include <algorithm>

#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/pages/engagement/CommitmentActions.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/WindowPolicy.h"
#include "core/policy/EmergencyInputs.h"
#include "core/policy/Unlock.h"
#include "core/records/RitualLength.h"
#include "core/shell/PageRules.h"
#include "core/store/Store.h"
#include "core/text/DayLabels.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Both numbers are padded with zeros to two digits in base 10: 7 and 5 give "07:05".
QString clockText(qint64 hour, qint64 minute)
{
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

}  // namespace

// The actions object is a child of the page, so Qt deletes it along with the page. It is made in
// the initializer list because the body already follows its signal.
EngagementModel::EngagementModel(PageContext& context, const WindowPolicy& policy, QObject* parent)
    : PageModel(context, parent)
    , m_actions(new CommitmentActions(context, policy, this))
{
    const QString title = Pages::title(Page::engagement);
    const QString symbol = QStringLiteral("signature");
    // Both flows are built for the same Page::engagement. The labels of each stand in the order of
    // its own enum: ActiveStage here, IdleStage for the one below.
    m_active = PageFlow::forPage(context.model,
                                 Page::engagement,
                                 title,
                                 symbol,
                                 {tr("État"), tr("Règles actives")},
                                 tr("Terminer"),
                                 this);
    m_idle = PageFlow::forPage(context.model,
                               Page::engagement,
                               title,
                               symbol,
                               {tr("Comprendre"), tr("Préparer"), tr("Durée"), tr("Relire"), tr("Signer")},
                               tr("Terminer"),
                               this);
    // Whichever flow is on show when it finishes, the page closes in the same way.
    for (PageFlow* flow : {m_active, m_idle}) {
        // `this->` is needed: the constructor's parameter is also named context and would hide the
        // method.
        connect(flow, &PageFlow::finished, this, [this] {
            this->context().model.navigation().setPage(Page::today);
        });
    }
    MainModel& model = context.model;
    // The selected length, the typed text and the message are kept in the window's CommitmentFlow,
    // not here, so they outlive this page and their changes must be followed.
    follow(&model.commitment(), &CommitmentFlow::engageDurationChanged);
    follow(&model.commitment(), &CommitmentFlow::acceptTextChanged);
    follow(&model.commitment(), &CommitmentFlow::engageMessageChanged);
    follow(m_actions, &CommitmentActions::engagingChanged);
    // A running commitment ends by itself, and the lengths' end dates move with the clock.
    refreshEvery(30s);
}

EngagementModel::~EngagementModel() = default;

bool EngagementModel::active() const
{
    const std::optional<Engagement>& e = context().model.commitment().engagement();
    // A known commitment is not enough, since one that has passed its end may still be held by the
    // window. It also has to be active at this moment.
    return e && e->isActive(context().now());
}

PageFlow& EngagementModel::flow() const
{
    // Chosen anew at each call, so a caller that keeps the reference may hold the wrong flow once
    // a commitment starts or ends.
    return active() ? *m_active : *m_idle;
}

QString EngagementModel::longDate(const QDateTime& moment) const
{
    return DayLabels::longDate(moment, context().locale(), context().homeZone);
}

QString EngagementModel::engagedUntilText() const
{
    const std::optional<Engagement>& e = context().model.commitment().engagement();
    // Tests that a commitment is known, not that it is running; without one the text is empty.
    return e ? tr("Engagé jusqu'au %1").arg(longDate(e->until)) : QString();
}

EngagementModel::Card EngagementModel::frozenTime() const
{
    const std::optional<Engagement>& e = context().model.commitment().engagement();
    // The time comes from the commitment itself, not from the current settings, so it shows what
    // was fixed when the commitment was taken. The detail is empty without one.
    return {tr("Horaire figé"), e ? clockText(e->resetHour, e->resetMinute) : QString(), u"clock"_s};
}

EngagementModel::Card EngagementModel::frozenDays() const
{
    const std::optional<Engagement>& e = context().model.commitment().engagement();
    return {tr("Jours"), e ? DayLabels::daysLabel(e->activeWeekdays) : QString(), u"calendar"_s};
}

std::optional<QString> EngagementModel::endedText() const
{
    const std::optional<Engagement>& e = context().model.commitment().engagement();
    // The counterpart of active(): no commitment and a running one both give nothing, so the text
    // appears just for a commitment that is known and past its end.
    if (!e || e->isActive(context().now())) {
        return std::nullopt;
    }
    return tr("Engagement terminé le %1.").arg(longDate(e->until));
}

std::vector<EngagementModel::Card> EngagementModel::acceptedRules() const
{
    const PageContext& c = context();
    // The number in the last card is the allowance for this moment, taken from the stored settings
    // and the active commitment, not from the draft.
    const int allowance = EmergencyInputs::allowance(c.store.config(), c.store.activeCommitment(), c.now());
    return {
        {tr("Un zelmar qui tient"),
         tr("Le zelmar ne peut plus être désactivé, ni dans l'app ni en modifiant ses fichiers."),
         u"power"_s},
        {tr("Présent à chaque session"),
         tr("Zelmar ne peut plus être quitté ni supprimé, et se relance seul à chaque ouverture de session."),
         u"desktopcomputer"_s},
        {tr("Des horaires fixés"),
         tr("Les horaires et les jours actifs sont figés tels qu'ils sont maintenant."),
         u"clock.badge.checkmark"_s},
        {tr("Un secours prévu"),
         tr("Seule sortie : le code de secours, %1 fois par mois.").arg(allowance),
         u"key"_s},
    };
}

void EngagementModel::liftProtections()
{
    m_actions->liftProtections();
}

EngagementModel::Card EngagementModel::codeCard() const
{
    // Read from the stored settings through the same readiness that engage() relies on, so the
    // card and the action cannot disagree about the code.
    if (m_actions->readiness().code) {
        return {tr("Code de secours"), tr("Code de secours défini"), u"checkmark.shield"_s};
    }
    return {tr("Code de secours"), tr("Choisis d'abord ton code de secours"), u"key"_s};
}

EngagementModel::Card EngagementModel::trialCard() const
{
    if (m_actions->readiness().trial) {
        return {tr("Essayer avant de s’engager"), tr("Essai du verrou réussi"), u"checkmark.circle"_s};
    }
    return {tr("Essayer avant de s’engager"), tr("Fais un essai du verrou jusqu'au bout"), u"play.circle"_s};
}

void EngagementModel::chooseCode()
{
    context().model.navigation().setPage(Page::emergency);
}

void EngagementModel::openGuide()
{
    context().model.navigation().setPage(Page::guide);
}

std::vector<EngagementModel::Choice> EngagementModel::lengths() const
{
    std::vector<Choice> choices;
    // One reading of the clock serves the whole list, so the end dates of the lengths can be
    // compared with one another.
    const QDateTime now = context().now();
    const QString selected = context().model.commitment().engageDuration();
    for (const EngagementDuration& duration : EngagementDuration::all()) {
        // A length whose end cannot be worked out stays in the list with an empty detail; leaving
        // it out would hide a choice that may already be selected.
        const std::optional<QDateTime> end = duration.end(now, context().calendar());
        choices.push_back({duration.id,
                           duration.label,
                           end ? tr("Jusqu'au %1").arg(longDate(*end)) : QString(),
                           duration.id == selected});
    }
    return choices;
}

void EngagementModel::choose(const QString& id)
{
    context().model.commitment().setEngageDuration(id);
}

QString EngagementModel::weekdayNames(const std::vector<qint64>& days) const
{
    QStringList names;
    const QLocale locale = context().locale();
    // The days are first put in the locale's week order, so the stored order does not show. The
    // stored number also has to pass through qtDay, because QLocale::dayName expects 1 for Monday
    // up to 7 for Sunday.
    for (const qint64 day : DayLabels::inWeekOrder(days, locale)) {
        names << locale.dayName(DayLabels::qtDay(day), QLocale::ShortFormat);
    }
    return names.join(QStringLiteral(", "));
}

std::vector<EngagementModel::Card> EngagementModel::summary() const
{
    const PageContext& c = context();
    const Config& config = c.store.config();
    std::vector<Card> cards;
    // The end date card needs both a selected length and an end for it. Without either it is left
    // out and the list starts with the schedule, so a card's position is not fixed.
    if (const std::optional<EngagementDuration> duration = m_actions->selectedDuration()) {
        if (const std::optional<QDateTime> end = duration->end(c.now(), c.calendar())) {
            cards.push_back({tr("Jusqu'au"), longDate(*end), u"calendar"_s});
        }
    }
    // The required number is worked out from the setting and the actual number of steps, not
    // printed as stored, so the card shows the figure the unlock policy gives for this list.
    const int count = static_cast<int>(config.steps.size());
    const int required = Unlock::required(config.requiredSteps, count);
    // Time and days share one card: 7:05 on two days reads "07:05", a middle dot, then the two
    // short day names.
    cards.push_back({tr("Horaire figé"),
                     clockText(config.resetHour, config.resetMinute) + QStringLiteral(" · ")
                         + weekdayNames(config.activeWeekdays),
                     u"clock"_s});
    cards.push_back({tr("Étapes"),
                     tr("au moins %1, dont %2 à faire (%3)")
                         .arg(count)
                         .arg(required)
                         .arg(RitualLength::label(config.steps)),
                     u"checklist"_s});
    // Values below 1 mean no relock and are worded here; 1 and above go to the shared label.
    cards.push_back(
        {tr("Reverrouillage"),
         config.relockAfterMinutes < 1 ? tr("aucun") : PageRules::relockLabel(config.relockAfterMinutes),
         u"lock.rotation"_s});
    cards.push_back(
        {tr("Verrou après inactivité"), tr("%1 min au plus").arg(config.idleLockMinutes), u"moon.zzz"_s});
    cards.push_back({tr("Pauses"), tr("seulement si déclarées 48 h avant"), u"pause.circle"_s});
    cards.push_back(
        {tr("Mode vacances"),
         config.vacationZone.enabled ? tr("une nouvelle zone compte après 48 h") : tr("désactivé"),
         u"sun.max"_s});
    // Uses the recorded state as well as the settings, since passes already used this month lower
    // what is left.
    const int left = EmergencyInputs::remaining(
        config, c.store.state(), c.store.activeCommitment(), c.now(), c.calendar());
    cards.push_back({tr("Secours"), tr("ton code, %1 passage(s) restant(s) ce mois").arg(left), u"key"_s});
    return cards;
}

// Gives nothing when no length is selected or its end cannot be worked out, the two cases in which
// engage() also stops without a word.
std::optional<EngagementModel::Card> EngagementModel::signedLength() const
{
    const std::optional<EngagementDuration> duration = m_actions->selectedDuration();
    if (!duration) {
        return std::nullopt;
    }
    const std::optional<QDateTime> end = duration->end(context().now(), context().calendar());
    if (!end) {
        return std::nullopt;
    }
    return Card{duration->label, tr("Jusqu'au %1").arg(longDate(*end)), u"calendar.badge.checkmark"_s};
}

std::optional<QString> EngagementModel::blockingText() const
{
    return m_actions->blockingText();
}

bool EngagementModel::canEngage() const
{
    // Adds the engaging flag to the conditions, so the button is off while the helper is at work;
    // engage() makes the same two tests.
    return m_actions->canEngage() && !m_actions->engaging();
}

std::optional<QString> EngagementModel::installText() const
{
    // The inverse of the helper check: a text means that something has to be installed.
    // canEngage() does not cover this, so the page can offer the button and show this text
    // together.
    if (m_actions->protectionInstalled()) {
        return std::nullopt;
    }
    return CommitmentActions::notInstalledText();
}

void EngagementModel::setAcceptText(const QString& text)
{
    context().model.commitment().setAcceptText(text);
}

void EngagementModel::engage()
{
    m_actions->engage();
}

std::optional<QString> EngagementModel::message() const
{
    return context().model.commitment().engageMessage();
}
