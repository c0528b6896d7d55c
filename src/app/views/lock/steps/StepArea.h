#pragma once

#include <QTimeZone>

#include "app/theme/StepPalette.h"

class Clock;
class LockActions;
class LockModel;
class QWidget;

/// What the step widgets of the lock screen need besides the model and the action target.
struct StepAreaContext
{
    /// Drives the running timer's redraws and the delayed focus requests.
    Clock& clock;
    /// The owner's home zone: the shut-down offer depends on the local hour.
    QTimeZone zone;
    StepPalette palette;
    /// The breathing circle stays still and the list does not move.
    bool reduceMotion = false;
    /// Card outlines are drawn stronger.
    bool increasedContrast = false;
    /// The host draws the surfaces of the card and of the list: they paint none of their own.
    bool framed = false;
};

/// The step area of a lock view: the current step's card, the list of the ritual's steps and the footer
/// (shut-down offer, pause message, emergency code, links). The widgets read `model` and send what the user
/// asks to `actions`; a null target leaves every button without effect. `model`, `actions` and the clock
/// must outlive the area.
QWidget*
makeStepArea(LockModel& model, LockActions* actions, const StepAreaContext& context, QWidget* parent);

/// The pieces of the area, for a lock view that places them apart.
QWidget*
makeStepCard(LockModel& model, LockActions* actions, const StepAreaContext& context, QWidget* parent);
QWidget* makeStepsList(LockModel& model, const StepAreaContext& context, QWidget* parent);
QWidget*
makeStepFooter(LockModel& model, LockActions* actions, const StepAreaContext& context, QWidget* parent);
