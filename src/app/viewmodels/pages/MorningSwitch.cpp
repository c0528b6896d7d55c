#include "app/viewmodels/pages/MorningSwitch.h"

#include "app/viewmodels/pages/PageContext.h"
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
        context.model.setActivationAtSeven(false);
        context.model.setActivationReview(true);
        return Outcome::review;
    }
    if (!context.store.config().hasEmergencyCode()) {
        Config off = context.store.config();
        off.enabled = false;
        // A failure is the window's save-failure text; the switch keeps reading on.
        static_cast<void>(context.commit(off));
        return Outcome::saved;
    }
    context.model.setDisableCode(QString());
    context.model.setDisableError(std::nullopt);
    context.model.setAskDisable(true);
    return Outcome::askedForCode;
}

}  // namespace MorningSwitch
