#pragma once

#include <memory>

#include <QString>
#include <QTimeZone>

#include "app/composition/ProgramAssembly.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/kit/WidgetDialogs.h"
#include "core/store/Store.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakePreferences.h"

class Clock;

/// A world of the program over a throw-away folder, as the screenshot mode makes it: unsealed, its keys
/// inside the folder, no keychain, no commitment, preferences in memory, no network and no question asked.
class CaptureWorld
{
public:
    /// The store of such a folder alone, as the mode opens it to fill it.
    static Store::Setup storeSetup(const QString& folder, Clock& clock);

    /// The world's store, read from `folder`; `assemble` makes the rest.
    CaptureWorld(const QString& folder, Clock& clock, const QTimeZone& zone, bool nextAction);
    CaptureWorld(const CaptureWorld&) = delete;
    CaptureWorld& operator=(const CaptureWorld&) = delete;

    ProgramAssembly& operator*() { return *m_world; }

    ProgramAssembly* operator->() { return m_world.get(); }

    /// A keychain that is never there, for the stores the mode opens beside a world.
    FakeKeychain& keychain() { return m_keychain; }

private:
    FakeKeychain m_keychain;
    FakePreferences m_preferences;
    WidgetDialogs m_dialogs{[]() -> QWidget* {
        return nullptr;
    }};
    std::unique_ptr<ProgramAssembly> m_world;
};

/// A window model of a scene's own over a world's store, with its page context: no window saves its draft,
/// so what the scene puts there is never stored.
struct CaptureSceneModel
{
    explicit CaptureSceneModel(ProgramAssembly& world);
    CaptureSceneModel(const CaptureSceneModel&) = delete;
    CaptureSceneModel& operator=(const CaptureSceneModel&) = delete;

    MainModel model;
    PageContext pages;
};
