#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QTemporaryDir>
#include <QTimeZone>

#include "core/Paths.h"
#include "core/store/Store.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakePlatform.h"

/// What a benchmark of the lock stands on: a store in a temporary folder on the fake platform's clock, the
/// ritual switched on with an emergency code.
struct LockBenchStore
{
    /// Opens the store with `steps` as the ritual; false when the settings cannot be saved.
    bool open(std::vector<Step> steps = {})
    {
        owned = std::make_unique<Store>(setup(), keychain);
        return adopt(*owned, std::move(steps));
    }

    /// Where the store lies and what its time is.
    Store::Setup setup()
    {
        Store::Setup setup;
        setup.paths = Paths::under(root.path());
        setup.directory = directory();
        setup.now = [this] {
            return fake->clock().now();
        };
        setup.homeZone = [this] {
            return zone;
        };
        return setup;
    }

    QString directory() const { return root.path() + QStringLiteral("/store"); }

    /// Takes `opened`, a store made elsewhere over `setup()`, with `steps` as the ritual.
    bool adopt(Store& opened, std::vector<Step> steps = {})
    {
        store = &opened;
        Config config = store->config();
        config.enabled = true;
        config.emergencyCodeHash = QStringLiteral("pbkdf2-sha256$1$00");
        if (!steps.empty()) {
            config.steps = std::move(steps);
        }
        return store->update(config);
    }

    QTemporaryDir root;
    FakeKeychain keychain;
    std::unique_ptr<FakePlatform> fake = makeFakePlatform();
    QTimeZone zone{QByteArrayLiteral("Europe/Paris")};
    std::unique_ptr<Store> owned;
    Store* store = nullptr;
};
