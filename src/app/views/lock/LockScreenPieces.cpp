/*
 * Binds the model, the actions and the area context into the builders that a lock view calls when
 * it needs a piece.
 */
#include "app/views/lock/LockScreenPieces.h"

#include "app/views/lock/night/NightArea.h"
#include "app/views/lock/unlock/PasswordArea.h"

LockViewSlots
lockScreenPieces(LockModel& model, LockActions* actions, std::function<StepAreaContext()> areaContext)
{
    // The lock view frames the card and the list with its own surfaces.
    const auto context = [areaContext = std::move(areaContext)] {
        // The flag is set on the copy just received, so the caller's own context stays unchanged.
        StepAreaContext built = areaContext();
        built.framed = true;
        return built;
    };
    LockViewSlots pieces;
    pieces.stepCard = [&model, actions, context](QWidget* parent) {
        return makeStepCard(model, actions, context(), parent);
    };
    pieces.stepsList = [&model, context](QWidget* parent) {
        return makeStepsList(model, context(), parent);
    };
    pieces.footer = [&model, actions, context](QWidget* parent) {
        return makeStepFooter(model, actions, context(), parent);
    };
    // The password prompt and the night block take no area context; they work from the model and
    // the actions alone.
    pieces.password = [&model, actions](QWidget* parent) {
        return makePasswordArea(model, actions, parent);
    };
    pieces.nightBlock = [&model, actions](QWidget* parent) {
        return makeNightArea(model, actions, parent);
    };
    return pieces;
}
