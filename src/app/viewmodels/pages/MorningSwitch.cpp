/*
 * Turns the morning ritual on or off as far as possible at once, and tells the caller which step
 * follows.
 */
#include "app/viewmodels/pages/MorningSwitch.h"

#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/store/Store.h"

namespace MorningSwitch {

bool enabled(const PageContext& context)
{
    return !context.engaged();
}

Outcome set(PageContext& context, bool on)
{
    if (!enabled(context)) {
        return Outcome::refused;
    }
    if (on) {
        // Switching on saves nothing here; it only opens the review, with the activation-at-seven
        // choice reset.
        context.model.commitment().setActivationAtSeven(false);
        context.model.commitment().setActivationReview(true);
        return Outcome::review;
    }
    if (!context.store.config().hasEmergencyCode()) {
        Config off = context.store.config();
        off.enabled = false;
        // A failure is the window's save-failure text; the switch keeps reading on.
        static_cast<void>(context.commit(off));
        return Outcome::saved;
    }
    // Code and error are cleared before the panel is asked for, so nothing from an earlier attempt
    // shows.
    context.model.commitment().setDisableCode(QString());
    context.model.commitment().setDisableError(std::nullopt);
    context.model.commitment().setAskDisable(true);
    return Outcome::askedForCode;
}

}  // namespace MorningSwitch
