#pragma once

#include <functional>
#include <memory>

#include "app/composition/ProgramAssembly.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/policy/Emergency.h"
#include "core/store/StoreFiles.h"
#include "platform/fake/FakePlatform.h"
#include "support/FakeDialogs.h"
#include "support/StoreFixture.h"

/// The world of a page's view-model: a store in a temporary folder whose time is the fake clock's, the
/// window's model over the stored settings, dialogs the test answers, and the page context over all of them,
/// in the home zone Europe/Paris: the program's world as the composition root assembles it. The clock, the
/// preferences and the accessibility settings are those of a platform of fakes, for a window assembled over
/// it.
class PageFixture : public StoreFixture
{
protected:
    PageFixture() { fakeClock.setNow(QDateTime(QDate(2026, 3, 27), QTime(6, 0), Qt::UTC)); }

    void SetUp() override
    {
        // The application's language, as the composition root sets it at start-up.
        previousLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        vault = std::make_shared<FakeVault>();
        openWorld();
    }

    void TearDown() override { QLocale::setDefault(previousLocale); }

    /// Makes the world over the store as it stands, as a new start of the program does.
    void openWorld()
    {
        AssemblyOptions options;
        options.vault = vault;
        options.keychainMove = &move;
        world = std::make_unique<ProgramAssembly>(AssemblyBackends{paths,
                                                                   fakeClock,
                                                                   preferences,
                                                                   keychain,
                                                                   zone,
                                                                   dialogs,
                                                                   &accessibility,
                                                                   nullptr,
                                                                   QStringLiteral("Camille")},
                                                  std::move(options));
        world->setTrial([this] { ++trials; });
        world->assemble();
        store = &world->store();
        model = &world->model();
        context = &world->pages();
    }

    /// Changes the stored settings, as another window would.
    void configure(const std::function<void(Config&)>& change)
    {
        Config config = store->config();
        change(config);
        ASSERT_TRUE(store->update(config));
        model->settingsDraft().setDraft(store->config());
    }

    /// Changes the stored progress.
    void progress(const std::function<void(AppState&)>& change)
    {
        AppState state = store->state();
        change(state);
        ASSERT_TRUE(store->update(state));
    }

    /// Moves the clock to `local`, a wall time in the home zone; timers due on the way fire.
    void at(const QDateTime& local)
    {
        const QDateTime target = QDateTime(local.date(), local.time(), zone);
        fakeClock.advance(std::chrono::milliseconds(std::max<qint64>(fakeClock.now().msecsTo(target), 0)));
        fakeClock.setNow(target);
    }

    /// Every write of the store fails from now on (a cloud restore pending leaves the files alone).
    void blockWrites() const
    {
        QFile marker(file(StoreFiles::pendingRestoreName));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.write("{}");
    }

    void unblockWrites() const { ASSERT_TRUE(QFile::remove(file(StoreFiles::pendingRestoreName))); }

    /// A code stored in the current form with one round, so that checking it costs nothing.
    static QString quickHash(const QString& code, const QString& salt);

    std::shared_ptr<FakeVault> vault;
    FakePlatform fakes;
    FakeClock& fakeClock = fakes.clock();
    FakePreferences& preferences = fakes.preferences();
    FakeAccessibilityPrefs& accessibility = fakes.accessibility();
    FakeDialogs dialogs;
    /// The program's world over all of the above, as the composition root builds it.
    std::unique_ptr<ProgramAssembly> world;
    Store* store = nullptr;
    MainModel* model = nullptr;
    PageContext* context = nullptr;
    int trials = 0;
    QLocale previousLocale;
};

inline QString PageFixture::quickHash(const QString& code, const QString& salt)
{
    return Emergency::hash(code, salt, 1).value_or(QString());
}
