#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/Paths.h"
#include "core/connections/CredentialVault.h"
#include "core/store/Store.h"
#include "platform/fake/FakeKeychain.h"
#include "support/FileMode.h"

/// A vault held in memory that can be told to fail its loads or saves, or to load back something else than
/// what was saved.
class FakeVault final : public CredentialVault
{
public:
    std::optional<Credentials> stored;
    std::optional<Failure> loadFailure;
    std::optional<Failure> saveFailure;
    /// While set, loads answer this instead of what is stored.
    std::optional<std::optional<Credentials>> loadAnswer;
    /// While set, loads that follow a save answer this instead of what is stored.
    std::optional<std::optional<Credentials>> answerAfterSave;
    /// Every record handed to `save`, failed ones included.
    std::vector<Credentials> saves;

    [[nodiscard]] Result<std::optional<Credentials>, Failure> load() override
    {
        if (loadFailure) {
            return make_unexpected(*loadFailure);
        }
        if (answerAfterSave && !saves.empty()) {
            return *answerAfterSave;
        }
        return loadAnswer ? *loadAnswer : stored;
    }

    [[nodiscard]] Result<void, Failure> save(const Credentials& credentials) override
    {
        saves.push_back(credentials);
        if (saveFailure) {
            return make_unexpected(*saveFailure);
        }
        stored = credentials;
        return {};
    }
};

/// A store world in a temporary folder: the default store directory, a secrets folder, a commitment file, a
/// fake keychain and a clock the test sets.
class StoreFixture : public ::testing::Test
{
protected:
    QString defaultDirectory() const { return paths.storeDirectory(); }

    /// A throw-away store folder, as the developer modes use.
    QString otherDirectory() const { return root.path() + QStringLiteral("/elsewhere"); }

    QString file(const QString& directory, const char* name) const
    {
        return directory + QLatin1Char('/') + QLatin1String(name);
    }

    QString file(const char* name) const { return file(defaultDirectory(), name); }

    Store::Setup setup(const QString& directory = QString())
    {
        Store::Setup setup;
        setup.paths = paths;
        setup.directory = directory;
        setup.now = [this] {
            return clock;
        };
        setup.homeZone = [this] {
            return zone;
        };
        setup.keychainMove = &move;
        return setup;
    }

    std::unique_ptr<Store> open(Store::Setup setup)
    {
        return std::make_unique<Store>(std::move(setup), keychain);
    }

    std::unique_ptr<Store> open(const QString& directory = QString()) { return open(setup(directory)); }

    /// Opens the default store with `vault`.
    std::unique_ptr<Store> openWith(const std::shared_ptr<FakeVault>& vault)
    {
        Store::Setup with = setup();
        with.credentialVault = vault;
        return open(std::move(with));
    }

    /// Installs the machine-wide commitment file.
    void commit(const Engagement& engagement)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(paths.engagementFile()).path()));
        ASSERT_TRUE(FileMode::writeFile(paths.engagementFile(), engagement.encoded()));
    }

    QTemporaryDir root;
    Paths paths = Paths::under(root.path());
    FakeKeychain keychain;
    LocalCredentials::KeychainMove move;
    QDateTime clock = QDateTime(QDate(2026, 3, 7), QTime(6, 30, 15), Qt::UTC);
    QTimeZone zone = QTimeZone("Europe/Paris");
};
