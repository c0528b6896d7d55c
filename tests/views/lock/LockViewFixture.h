#pragma once

#include <memory>
#include <vector>

#include <QTimeZone>

#include "app/viewmodels/lock/LockActions.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/views/lock/LockViewKit.h"
#include "core/model/Step.h"
#include "platform/fake/FakeAccessibilityPrefs.h"
#include "platform/fake/FakeClock.h"

/// Counts what the lock screen's controls ask.
class RecordingLockActions final : public LockActions
{
public:
    void persistProgress() override { ++saves; }

    void continueRecoveredRitual() override { ++continues; }

    void restartRecoveredRitual() override { ++restarts; }

    int saves = 0;
    int continues = 0;
    int restarts = 0;
};

/// A lock model on a fake clock, its home zone away from the machine's, with the fake accessibility settings
/// and a recording action target.
struct LockViewFixture
{
    LockViewFixture()
        : model(clock, QTimeZone("Europe/Paris"), QStringLiteral("Camille Martin"))
    {
        environment.clock = &clock;
        environment.actions = &actions;
        environment.prefs = &prefs;
        environment.locale = QLocale(QLocale::French, QLocale::France);
    }

    static std::vector<Step> steps(std::initializer_list<StepKind> kinds)
    {
        std::vector<Step> result;
        int number = 1;
        for (StepKind kind : kinds) {
            result.push_back(Step::make(kind, QStringLiteral("Étape %1").arg(number++)));
        }
        return result;
    }

    FakeClock clock;
    FakeAccessibilityPrefs prefs;
    RecordingLockActions actions;
    LockModel model;
    LockViewEnvironment environment;
};
