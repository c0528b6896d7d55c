#pragma once

#include <functional>

class OutsidePanelModel;

/// The floating bar that stays on top while the lock steps aside for another application. The lock session
/// decides when it shows; a widget layer draws it. The default draws nothing.
class OutsidePanel
{
public:
    virtual ~OutsidePanel() = default;

    /// Shows the bar for `model`, which outlives it until `close`; `onReturn` is the "Retour" button.
    virtual void show(OutsidePanelModel& model, std::function<void()> onReturn)
    {
        (void)model;
        (void)onReturn;
    }

    virtual void close() {}
};
