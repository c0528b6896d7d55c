#pragma once

#include <functional>
#include <memory>

#include <QFile>

#include "app/composition/LockSessionAssembly.h"
#include "app/lock/LockController.h"
#include "platform/fake/FakeLockWindowHost.h"
#include "platform/fake/FakePlatform.h"
#include "support/StoreFixture.h"
#include "support/WriteGate.h"

/// A lock controller on the fake platform over a store in a temporary folder; the fake clock starts on
/// Monday 2026-03-02 at 07:00 in the home zone (Paris). Each test adds the owners it needs and gives the
/// controller its hooks.
class LockSessionFixture : public StoreFixture
{
protected:
    void SetUp() override
    {
        store = openStore();
        controller = makeController();
    }

    /// The store of the temporary folder, on the fake clock.
    std::unique_ptr<Store> openStore()
    {
        Store::Setup with = setup(otherDirectory());
        with.now = [this] {
            return fake->clock().now();
        };
        with.beforeCheckpointWrite = [this] {
            gate.pass();
        };
        return open(std::move(with));
    }

    /// A new controller on the current store, with no hooks, made as the program makes it.
    std::unique_ptr<LockController> makeController()
    {
        return LockSessionAssembly::makeController(fake->platform(), *store, host, zone);
    }

    void configure(const std::function<void(Config&)>& change)
    {
        Config config = store->config();
        change(config);
        ASSERT_TRUE(store->update(config));
    }

    void progress(const std::function<void(AppState&)>& change)
    {
        AppState state = store->state();
        change(state);
        ASSERT_TRUE(store->update(state));
    }

    LockModel& model() { return controller->model(); }

    QDateTime now() { return fake->clock().now(); }

    // A test that fails with the gate closed must not leave the writer waiting at it.
    void TearDown() override { gate.open(); }

    /// The journal once the checkpoints handed over are written.
    QString journal() const
    {
        store->waitForCheckpoints();
        QFile file(store->journalPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    std::unique_ptr<FakePlatform> fake = makeFakePlatform();
    FakeLockWindowHost host;
    /// Holds the store's background draft writer back when a test closes it; it outlives the store.
    WriteGate gate;
    std::unique_ptr<Store> store;
    std::unique_ptr<LockController> controller;
};
