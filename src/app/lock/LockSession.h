#pragma once

#include <QTimeZone>

#include "app/lock/LockEmergency.h"
#include "app/lock/MediaPause.h"
#include "app/lock/NightPauses.h"
#include "app/lock/OutsideSteps.h"
#include "app/lock/RitualRecovery.h"
#include "app/lock/SessionActions.h"
#include "app/lock/StepRunner.h"
#include "app/lock/UnlockPrompt.h"
#include "platform/NotificationPoster.h"

class LockController;
class LockWindowHost;
class OutsidePanel;
class SessionOutlets;
class Store;
struct Platform;

/// The owners that carry a lock session around its controller — steps, emergency code, resume offer, night
/// pauses, steps in other applications, password prompt and media pause — installed as the controller's
/// hooks, with the one action target of the lock screen.
class LockSession
{
public:
    /// Everything must outlive the session; `homeZone` is the owner's, kept up to date by it; `panel` may be
    /// null (no floating bar).
    struct Services
    {
        LockController& controller;
        Store& store;
        Platform& platform;
        LockWindowHost& windows;
        const QTimeZone& homeZone;
        SessionOutlets& outlets;
        OutsidePanel* panel = nullptr;
    };

    explicit LockSession(const Services& services);
    LockSession(const LockSession&) = delete;
    LockSession& operator=(const LockSession&) = delete;
    ~LockSession();

    /// What the lock screen's controls call during a real session.
    LockActions& actions() { return m_actions; }

    NotificationPoster& notifications() { return m_poster; }

private:
    LockController& m_controller;
    NotificationPoster m_poster;
    StepRunner m_steps;
    LockEmergency m_emergency;
    RitualRecovery m_recovery;
    NightPauses m_pauses;
    OutsideSteps m_outside;
    UnlockPrompt m_prompt;
    MediaPause m_media;
    SessionActions m_actions;
};
