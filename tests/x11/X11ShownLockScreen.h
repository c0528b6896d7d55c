#pragma once

#include <QTest>
#include <QWidget>

#include "app/views/lock/LockPictures.h"
#include "app/views/lock/LockScreenPieces.h"
#include "app/views/lock/LockScreenView.h"
#include "platform/linux/X11LockWindowHost.h"
#include "views/lock/LockViewFixture.h"

/// The fixture's lock screen with the pieces the program gives it, shown by the X11 host on every monitor.
class X11ShownLockScreen
{
public:
    explicit X11ShownLockScreen(LockViewFixture& fixture)
    {
        fixture.environment.pieces = lockScreenPieces(fixture.model, &fixture.actions, [&fixture] {
            return StepAreaContext{fixture.clock, fixture.model.zone(), StepPalette(), true, false};
        });
        LockContentInputs inputs;
        inputs.model = &fixture.model;
        inputs.pictures = &m_pictures;
        inputs.environment = fixture.environment;
        host.show(makeLockContent(inputs));
    }

    ~X11ShownLockScreen() { host.hide(); }

    X11ShownLockScreen(const X11ShownLockScreen&) = delete;
    X11ShownLockScreen& operator=(const X11ShownLockScreen&) = delete;

    /// Whether every window is on screen within the patience given, its interface in the first.
    bool waitExposed()
    {
        return QTest::qWaitFor([this] { return host.status().allExposed; }, 10000) && screen() != nullptr
               && screen()->view() != nullptr;
    }

    /// The window carrying the lock's interface.
    QWidget* window() const { return host.windows().front(); }

    LockScreenView* screen() const { return window()->findChild<LockScreenView*>(); }

    X11LockWindowHost host;

private:
    LockPictures m_pictures;
};
