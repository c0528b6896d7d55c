/*
 * Sets the lock flag or writes a commitment file, then asks the shell what it lets through. The
 * next-action window depends on the lock, update news on the lock and the commitment together. A
 * store folder problem is told in every case, and only the way of telling changes.
 */
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/ShellFixture.h"
#include "app/shell/StoreFolderCheck.h"
#include "core/model/Engagement.h"

namespace {

/// What the shell lets show while a lock is up or a commitment runs.
class ShellBesideLock : public ShellFixture
{
protected:
    void writeCommitment(const QDateTime& until)
    {
        Engagement engagement;
        engagement.since = until.addDays(-7);
        engagement.until = until;
        const QString file = Engagement::fileURL(paths);
        // Opening a QFile for writing does not create missing folders.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        // WriteOnly truncates, so a second call replaces the earlier commitment.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_GT(out.write(engagement.encoded()), 0);
    }

    static StoreFolderProblem problem()
    {
        return StoreFolderProblem{QStringLiteral("/nulle/part"), StoreFolderProblem::Reason::unwritable};
    }
};

TEST_F(ShellBesideLock, TheNextActionWindowNeverOpensBesideTheLock)
{
    lock.locked = true;
    shell().openNextAction();
    EXPECT_EQ(nextActionShown, 0);

    lock.locked = false;
    shell().openNextAction();
    EXPECT_EQ(nextActionShown, 1);
}

TEST_F(ShellBesideLock, UpdateNewsWaitsForTheLockAndTheCommitmentToEnd)
{
    EXPECT_TRUE(shell().mayInterrupt());

    lock.locked = true;
    EXPECT_FALSE(shell().mayInterrupt());

    lock.locked = false;
    // The lock is down again, so the commitment alone must hold the news back. The shell has
    // already answered once, so it has to notice a file written since.
    writeCommitment(fakes->clock().now().addDays(2));
    EXPECT_FALSE(shell().mayInterrupt());

    // A commitment already over no longer holds the news back.
    writeCommitment(fakes->clock().now().addSecs(-1));
    EXPECT_TRUE(shell().mayInterrupt());
}

TEST_F(ShellBesideLock, AStoreFolderProblemIsANotificationOverTheLockAndAWindowOtherwise)
{
    const struct
    {
        bool locked;
        bool notificationsAvailable;
        bool notified;
    } cases[] = {
        {false, true, false},
        {true, true, true},
        // Without notifications a window is the only way to tell.
        {true, false, false},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locked << c.notificationsAvailable);
        // Each row needs a fresh shell and empty records: the first row leaves a warning that
        // would spoil the counts of the next.
        reopen();
        lock.locked = c.locked;
        fakes->notifications().setAvailable(c.notificationsAvailable);

        shell().tellStoreFolderProblem(problem());

        std::vector<NotificationRequest> told;
        for (const NotificationRequest& request : fakes->notifications().pending()) {
            // Other notifications may be pending too, so only those with this identifier are
            // counted.
            if (request.identifier == QStringLiteral("zelmar.store-folder")) {
                told.push_back(request);
            }
        }
        // Each row expects one way of telling and rules out the other, so the problem is neither
        // lost nor told twice.
        if (c.notified) {
            ASSERT_EQ(told.size(), 1U);
            EXPECT_EQ(told.front().body, problem().message());
            EXPECT_TRUE(warnings.empty());
        } else {
            EXPECT_TRUE(told.empty());
            ASSERT_EQ(warnings.size(), 1U);
            EXPECT_EQ(warnings.front().second, problem().message());
        }
    }
}

}  // namespace
