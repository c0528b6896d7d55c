/*
 * Turns the morning ritual's switch on and off and relocks on request. The state of a pending
 * switch-off (panel open, typed code, error line) lives in the window's commitment model, so
 * controllers over the same window share it. `setSwitch` hands the decision to `MorningSwitch`;
 * once the panel is open, `confirmDisable` checks the wait, then the code, then saves, and closes
 * the panel only after the save succeeds.
 */
#include "app/viewmodels/shared/ActivationController.h"

#include "app/viewmodels/pages/MorningSwitch.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/Dialogs.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/policy/Emergency.h"
#include "core/store/Store.h"

ActivationController::ActivationController(PageContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_backoff(context.clock, context.preferences)
{}

bool ActivationController::switchOn() const
{
    return m_context.store.config().enabled || m_context.engaged();
}

bool ActivationController::switchEnabled() const
{
    return MorningSwitch::enabled(m_context);
}

void ActivationController::setSwitch(bool on)
{
    if (MorningSwitch::set(m_context, on) == MorningSwitch::Outcome::saved) {
        emit changed();
    }
}

bool ActivationController::disablePanelShown() const
{
    return m_context.model.commitment().askDisable();
}

QString ActivationController::disableCode() const
{
    return m_context.model.commitment().disableCode();
}

void ActivationController::setDisableCode(const QString& code)
{
    m_context.model.commitment().setDisableCode(code);
}

QString ActivationController::disableLine() const
{
    return m_context.model.commitment().disableError().value_or(
        tr("Désactiver ne consomme pas de passage de secours."));
}

bool ActivationController::disableLineIsError() const
{
    return m_context.model.commitment().disableError().has_value();
}

void ActivationController::confirmDisable()
{
    PageContext& c = m_context;
    MainModel& model = c.model;
    // The wait comes before the code check: while it runs, even the right code is turned down and
    // no further failure is recorded.
    if (m_backoff.isBlocked()) {
        model.commitment().setDisableError(CodeBackoff::waitText());
        return;
    }
    const Config stored = c.store.config();
    const Emergency::StoredCode code{stored.emergencyCodeHash, stored.emergencySalt};
    if (!Emergency::verify(model.commitment().disableCode(), code)) {
        m_backoff.recordFailure();
        model.commitment().setDisableCode(QString());
        model.commitment().setDisableError(tr("Code incorrect."));
        return;
    }
    m_backoff.recordSuccess();
    Config off = stored;
    // An upgraded hash and salt go into the same commit as the switch-off. `upgraded` needs the
    // typed code, so it is cleared only further down.
    if (const std::optional<Emergency::StoredCode> upgraded =
            Emergency::upgraded(model.commitment().disableCode(), code)) {
        off.emergencyCodeHash = upgraded->hash;
        off.emergencySalt = upgraded->salt;
    }
    off.enabled = false;
    if (!c.commit(off)) {
        // The typed code stays in place here, unlike after a wrong one, so the user can confirm
        // again without retyping it.
        model.commitment().setDisableError(model.settingsDraft().saveError());
        return;
    }
    model.commitment().setDisableCode(QString());
    model.commitment().setDisableError(std::nullopt);
    model.commitment().setAskDisable(false);
}

void ActivationController::cancelDisable()
{
    m_context.model.commitment().setAskDisable(false);
}

void ActivationController::relock()
{
    MainModel& model = m_context.model;
    model.commitment().setAskRelock(true);
    m_context.dialogs.confirm(
        {tr("Reverrouiller maintenant ?"),
         tr("L'ordinateur se verrouille tout de suite et tu refais ton zelmar pour le débloquer."),
         tr("Reverrouiller"),
         tr("Annuler"),
         false},
        this,
        [&model](bool yes) {
            // The flag drops for either answer. `relock()` returns a callable that may be empty,
            // hence the test before the second pair of parentheses runs it.
            model.commitment().setAskRelock(false);
            if (yes && model.relock()) {
                model.relock()();
            }
        });
}
