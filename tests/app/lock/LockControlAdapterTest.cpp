#include "app/lock/LockControlAdapter.h"

#include <gtest/gtest.h>

#include "support/LockSessionFixture.h"

namespace {

/// The shell's view of a lock controller on fakes, with the morning ritual armed.
class LockControlAdapterTest : public LockSessionFixture
{
protected:
    void SetUp() override
    {
        LockSessionFixture::SetUp();
        adapter = std::make_unique<LockControlAdapter>(*controller);
        configure([](Config& c) {
            c.enabled = true;
            c.emergencyCodeHash = QStringLiteral("pbkdf2-sha256$1$00");
            c.steps = {Step::make(StepKind::write, QStringLiteral("Écrire"))};
        });
    }

    std::unique_ptr<LockControlAdapter> adapter;
};

TEST_F(LockControlAdapterTest, OnlyATestCanBeEndedFromOutside)
{
    adapter->lock(false);
    ASSERT_TRUE(adapter->isLocked());
    EXPECT_FALSE(adapter->isTest());
    adapter->endTest();
    EXPECT_TRUE(adapter->isLocked());
    EXPECT_TRUE(store->state().lastUnlockedDay.isEmpty());

    controller->unlock(LockController::Outcome::completed);
    ASSERT_FALSE(adapter->isLocked());
    const QString unlockedDay = store->state().lastUnlockedDay;

    adapter->lock(true);
    ASSERT_TRUE(adapter->isLocked());
    EXPECT_TRUE(adapter->isTest());
    adapter->endTest();
    EXPECT_FALSE(adapter->isLocked());
    // A test ends with no outcome: the day's record is the real session's.
    EXPECT_EQ(store->state().lastUnlockedDay, unlockedDay);
    // A model left from the test does not make a later question about a test answer yes.
    EXPECT_FALSE(adapter->isTest());
}

TEST_F(LockControlAdapterTest, TheDraftIsSavedAsItStands)
{
    adapter->lock(false);
    // The model's text is saved as it is, with no value of the caller's own.
    controller->model().setText(QStringLiteral("bonjour"));
    store->waitForCheckpoints();
    ASSERT_TRUE(QFile::remove(file(otherDirectory(), Store::ritualDraftFile)));
    adapter->persistProgress();
    // On disk when it returns: the process may end or the machine sleep right after.
    EXPECT_TRUE(QFile::exists(file(otherDirectory(), Store::ritualDraftFile)));
    const std::optional<RitualDraft> draft = store->loadRitualDraft();
    ASSERT_TRUE(draft.has_value());
    EXPECT_EQ(draft->text, QStringLiteral("bonjour"));
}

}  // namespace
