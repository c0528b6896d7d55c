/*
 * Works out the sheet's texts and rules from one candidate, rebuilt from the store at every call,
 * so nothing shown can lag behind the stored settings. The getters only read; the button actions
 * change things, and cancelling or leaving for another page goes through the same close().
 * Confirming checks for a running commitment first, then the activation rule, then commits the
 * candidate. The only state kept here is the last refusal text, which close() forgets.
 */
#include "app/viewmodels/pages/activation/ActivationReview.h"

#include <algorithm>

#include <QCoreApplication>

#include "app/viewmodels/window/MainModel.h"
#include "core/model/Plan.h"
#include "core/policy/MorningSchedule.h"
#include "core/records/RitualLength.h"
#include "core/store/Store.h"
#include "core/text/DayLabels.h"

ActivationReview::ActivationReview(PageContext& context, QObject* parent)
    : PageModel(context, parent)
{
    // candidate() depends on this flag, so a change of it alone can alter the time, the first
    // morning and whether confirming is possible.
    follow(&context.model.commitment(), &CommitmentFlow::activationAtSevenChanged);
    follow(&context.model.settingsDraft(), &SettingsDraft::saveErrorChanged);
    // The first morning moves with the clock while the sheet is open.
    refreshEvery(std::chrono::seconds(60));
}

Config ActivationReview::candidate() const
{
    Config config = context().store.config();
    config.enabled = true;
    // Only this copy gets 07:00; the store keeps its own start time until confirm() commits the
    // candidate.
    if (context().model.commitment().activationAtSeven()) {
        config.resetHour = 7;
        config.resetMinute = 0;
    }
    return config;
}

QString ActivationReview::time() const
{
    const Config config = candidate();
    // Both numbers are padded to two digits: hour 7 and minute 5 give "07:05".
    return QStringLiteral("%1:%2")
        .arg(config.resetHour, 2, 10, QLatin1Char('0'))
        .arg(config.resetMinute, 2, 10, QLatin1Char('0'));
}

QString ActivationReview::days() const
{
    QStringList names;
    // The application's language, as every other text of the sheet: the system's may be another one.
    const QLocale locale = context().locale();
    for (const qint64 number : DayLabels::inWeekOrder(candidate().activeWeekdays, locale)) {
        names.push_back(locale.dayName(DayLabels::qtDay(number), QLocale::ShortFormat));
    }
    return names.isEmpty() ? tr("Aucun jour choisi") : names.join(QStringLiteral(" · "));
}

QString ActivationReview::trigger() const
{
    return candidate().lockAtExactTime
               ? tr("À l’heure prévue, même si tu utilises l’ordinateur.")
               : tr(
                   "Au premier réveil de l’ordinateur à partir de cette heure, ou après le délai d’inactivité "
                   "prévu.");
}

QString ActivationReview::length() const
{
    return RitualLength::label(Plan::executionSteps(candidate().steps));
}

std::vector<ActivationReview::StepLine> ActivationReview::steps() const
{
    std::vector<StepLine> lines;
    for (const Step& step : Plan::executionSteps(candidate().steps)) {
        lines.push_back(
            {StepKinds::symbol(step.kind), step.title.isEmpty() ? StepKinds::label(step.kind) : step.title});
    }
    return lines;
}

std::optional<QString> ActivationReview::firstMorning() const
{
    const PageContext& c = context();
    const QDateTime now = c.now();
    const std::optional<QDateTime> next =
        MorningSchedule::next(now, candidate(), c.store.state(), std::nullopt, c.calendar());
    if (!next) {
        return std::nullopt;
    }
    // A moment equal to `now` counts as due, so the sheet does not announce a future morning that
    // has already come.
    if (*next <= now) {
        // At the exact time the lock comes at once, not at the next wake.
        return candidate().lockAtExactTime ? tr("L’ordinateur se verrouille à %1.").arg(time())
                                           : tr("Ce zelmar sera dû dès le prochain réveil de l’ordinateur.");
    }
    return tr("Premier matin prévu : %1").arg(DayLabels::dayAndTime(*next, c.locale(), c.homeZone));
}

bool ActivationReview::showChooseCode() const
{
    return !candidate().hasEmergencyCode();
}

bool ActivationReview::showTrial() const
{
    return !context().store.state().trialPassed;
}

bool ActivationReview::canConfirm() const
{
    return MorningSchedule::canActivate(candidate(), context().store.state());
}

std::optional<QString> ActivationReview::bottomLine() const
{
    // A save error takes precedence over the refusal, so an earlier refusal cannot hide why the
    // settings were not stored.
    if (const std::optional<QString>& error = context().model.settingsDraft().saveError()) {
        return error;
    }
    return m_refusal;
}

void ActivationReview::close()
{
    // Cleared before the sheet goes, or a refusal from this opening would still stand under the
    // buttons at the next one.
    m_refusal.reset();
    context().model.commitment().setActivationReview(false);
}

void ActivationReview::cancel()
{
    close();
}

void ActivationReview::reviewSettings()
{
    close();
    context().model.navigation().setPage(Page::schedule);
}

void ActivationReview::chooseCode()
{
    close();
    context().model.navigation().setPage(Page::emergency);
}

void ActivationReview::trial()
{
    close();
    // The callback may be unset; the sheet then closes and nothing starts.
    if (context().startTrial) {
        context().startTrial();
    }
}

void ActivationReview::confirm()
{
    PageContext& c = context();
    // The commitment file itself decides: while one runs, the morning is already held by it.
    if (c.store.activeCommitment()) {
        // Nothing is stored on this path, so no store signal would follow; `changed` is emitted by
        // hand to make the view read the new bottom line.
        m_refusal = tr("Engagé : ton matin est déjà tenu par l’engagement, rien n’est à activer.");
        emit changed();
        return;
    }
    // The rule is asked again at the click, since the settings or progress may have changed after
    // the view last read canConfirm().
    if (!canConfirm()) {
        return;
    }
    // When the commit fails the sheet stays open, and bottomLine() shows the draft's save error if
    // there is one.
    if (c.commit(candidate())) {
        close();
    }
}
