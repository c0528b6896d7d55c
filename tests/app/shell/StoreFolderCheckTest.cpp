/*
 * Checks how a store folder is judged unusable and when that is told.
 * StoreFolderProblem::inspect() is tried on real folders, a link and a file, and StoreFolderWatch
 * then follows an open store whose folder is swapped for a link.
 */
#include "app/shell/StoreFolderCheck.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/StoreFixture.h"

namespace {

using Reason = StoreFolderProblem::Reason;

class StoreFolderCheck : public StoreFixture
{
protected:
    QString at(const QString& name) const { return root.path() + QLatin1Char('/') + name; }
};

TEST_F(StoreFolderCheck, NamesWhyAFolderCannotBeUsed)
{
    ASSERT_TRUE(QDir().mkpath(at(QStringLiteral("good"))));
    ASSERT_TRUE(QFile::link(at(QStringLiteral("good")), at(QStringLiteral("link"))));
    QFile plain(at(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(QDir().mkpath(at(QStringLiteral("theirs"))));
    // Only root can give a folder to another owner. Run by anyone else, the folder stays their own
    // and its case expects no problem.
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        ASSERT_EQ(::chown(QFile::encodeName(at(QStringLiteral("theirs"))).constData(), 65534, 65534), 0);
    }

    // The link is refused although it leads to a good folder, and a path below a plain file counts
    // as missing rather than as not a folder.
    const struct
    {
        QString name;
        std::optional<Reason> expected;
    } cases[] = {
        {QStringLiteral("good"), std::nullopt},
        {QStringLiteral("link"), Reason::symbolicLink},
        {QStringLiteral("plain"), Reason::notFolder},
        {QStringLiteral("plain/Zelmar"), Reason::missing},
        {QStringLiteral("theirs"), asRoot ? std::optional(Reason::otherOwner) : std::nullopt},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const std::optional<StoreFolderProblem> problem = StoreFolderProblem::inspect(at(c.name));
        EXPECT_EQ(problem ? std::optional(problem->reason) : std::nullopt, c.expected);
    }

    const QString message = StoreFolderProblem{at(QStringLiteral("link")), Reason::symbolicLink}.message();
    EXPECT_TRUE(message.contains(at(QStringLiteral("link"))));
    EXPECT_TRUE(message.contains(QStringLiteral("lien symbolique")));
}

TEST_F(StoreFolderCheck, AFolderTurnedIntoALinkIsToldOnceWhenASaveFails)
{
    std::unique_ptr<Store> store = open(setup(otherDirectory()));
    // Declared before the watch, whose callback holds a reference to it, so that it is destroyed
    // after it.
    std::vector<StoreFolderProblem> told;
    StoreFolderWatch watch(*store, [&told](const StoreFolderProblem& problem) { told.push_back(problem); });
    watch.check();
    EXPECT_TRUE(told.empty());

    // Someone moves the folder away and leaves a link in its place: every save now fails.
    ASSERT_TRUE(QDir().rename(otherDirectory(), at(QStringLiteral("moved"))));
    ASSERT_TRUE(QFile::link(at(QStringLiteral("moved")), otherDirectory()));
    Config config = store->config();
    config.idleLockMinutes += 1;
    // The save fails even though the link leads to the moved folder with its files.
    EXPECT_FALSE(store->update(config));
    AppState state = store->state();
    state.lastUnlockedDay = QStringLiteral("2026-03-02");
    EXPECT_FALSE(store->update(state));
    watch.check();

    // Two failed saves and a further check still give a single message.
    ASSERT_EQ(told.size(), 1U);
    EXPECT_EQ(told[0], (StoreFolderProblem{otherDirectory(), Reason::symbolicLink}));
}

}  // namespace
