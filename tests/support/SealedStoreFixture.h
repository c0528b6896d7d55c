#pragma once

#include <map>

#include <QDirIterator>
#include <QFile>

#include "core/store/StoreFiles.h"
#include "support/StoreFixture.h"

/// Counts the emissions of one signal of a store.
class SignalCount
{
public:
    template <typename Signal>
    SignalCount(Store& store, Signal signal)
    {
        QObject::connect(&store, signal, &m_context, [this] { ++m_count; });
    }

    int count() const { return m_count; }

private:
    QObject m_context;
    int m_count = 0;
};

/// One sealed store without a vault on a throw-away folder, opened before each test, with the means to
/// block its writes as a pending cloud restore does and to see every byte of its folder.
class SealedStoreFixture : public StoreFixture
{
protected:
    void SetUp() override { store = reopen(); }

    QString directory() const { return otherDirectory(); }

    QString at(const char* name) const { return file(directory(), name); }

    /// A new store on the same folder, as the next launch opens it.
    std::unique_ptr<Store> reopen()
    {
        Store::Setup sealed = setup(directory());
        sealed.sealed = true;
        return open(std::move(sealed));
    }

    /// Leaves the marker of a cloud restore under way in the store folder.
    void blockWrites() const { ASSERT_TRUE(FileMode::writeFile(at(StoreFiles::pendingRestoreName), "{}")); }

    void unblockWrites() const { ASSERT_TRUE(QFile::remove(at(StoreFiles::pendingRestoreName))); }

    /// Every file under the store folder with its bytes, to show that nothing changed.
    std::map<QString, QByteArray> snapshot() const
    {
        std::map<QString, QByteArray> files;
        QDirIterator entries(directory(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString path = entries.next();
            files[path] = FileMode::readFile(path);
        }
        return files;
    }

    std::unique_ptr<Store> store;
};
