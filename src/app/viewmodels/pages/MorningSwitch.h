#pragma once

struct PageContext;

/// The morning ritual's on/off switch, shared by the Today page and the ritual editor's folder card.
namespace MorningSwitch {

enum class Outcome
{
    /// Nothing happened: a commitment holds the switch.
    refused,
    /// Switching on opened the activation review.
    review,
    /// Switched off and saved (no emergency code to ask for).
    saved,
    /// Switching off waits for the emergency code in the disable panel.
    askedForCode,
};

bool enabled(const PageContext& context);
Outcome set(PageContext& context, bool on);

}  // namespace MorningSwitch
