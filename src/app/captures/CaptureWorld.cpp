#include "app/captures/CaptureWorld.h"

#include "platform/Clock.h"

Store::Setup CaptureWorld::storeSetup(const QString& folder, Clock& clock)
{
    Store::Setup setup;
    setup.paths = Paths::under(folder);
    setup.directory = folder;
    setup.sealed = false;
    setup.ignoreEngagementFile = true;
    setup.now = [&clock] {
        return clock.now();
    };
    return setup;
}

CaptureWorld::CaptureWorld(const QString& folder, Clock& clock, const QTimeZone& zone, bool nextAction)
{
    m_keychain.setAvailable(false);
    AssemblyOptions options;
    options.storeDirectory = folder;
    options.sealed = false;
    options.throwAway = true;
    options.fictional = true;
    options.nextAction = nextAction;
    m_world = std::make_unique<ProgramAssembly>(
        AssemblyBackends{Paths::under(folder), clock, m_preferences, m_keychain, zone, m_dialogs},
        std::move(options));
}

CaptureSceneModel::CaptureSceneModel(ProgramAssembly& world)
    : model(world.store().config(),
            MainModel::Services{world.backends().paths,
                                world.backends().clock,
                                world.backends().preferences,
                                world.backends().homeZone,
                                QString(),
                                true})
    , pages{world.store(),
            model,
            world.backends().clock,
            world.backends().homeZone,
            world.backends().dialogs,
            world.backends().preferences,
            [] {
            }}
{}
