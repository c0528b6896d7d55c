/*
 * Follows a morning ritual that was interrupted and is offered again: the preview of its writings,
 * going on with it, starting afresh, and an archive that fails. A draft is saved to the store
 * first; locking then finds it and puts the offer into the model, and the recovery actions take it
 * from there. The results are read from the model, the controller, the journal and the draft on
 * disk, because a restart has to leave all of them in agreement.
 */
#include "app/SessionFixture.h"
#include "app/lock/RitualRecovery.h"
#include "core/store/StoreFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class RecoveryTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // The configuration and the drafts share these very steps, so the identifiers noted as
        // done match the configured ones.
        three = {writing(u"Un"_s, 1), writing(u"Deux"_s, 1), writing(u"Trois"_s, 1)};
        configure([&](Config& c) { c.steps = three; });
    }

    /// A run of this morning interrupted at the second step, with the first one journaled.
    RitualDraft interrupted(qint64 completed = 1)
    {
        RitualDraft draft = RitualDraft::make(today, u"morning."_s + today, three, 3, now().addSecs(-600));
        // The index, the count and the identifiers done agree with each other. The entries and the
        // journal hold the first step only, whatever the count; completed may be at most 3, the
        // number of steps.
        draft.index = completed;
        draft.completed = completed;
        for (qint64 i = 0; i < completed; ++i) {
            draft.doneIDs.insert(three[static_cast<size_t>(i)].id);
        }
        draft.text = u"à moitié écrit"_s;
        draft.entries = {RitualResult::Entry{u"Un"_s, StepKind::write, u"premier"_s, {}}};
        draft.journal = {{0, u"Un"_s, u"premier"_s}};
        return draft;
    }

    /// Saves `draft` and raises the morning ritual, which offers it.
    void offer(const RitualDraft& draft)
    {
        // The draft has to be on disk before the lock is raised, since raising it is what makes
        // the offer.
        ASSERT_TRUE(store->saveRitualDraft(draft));
        controller->lock(false, std::nullopt);
        ASSERT_TRUE(model().resumeChoice());
    }

    std::vector<Step> three;
};

TEST_F(RecoveryTest, TheWritingsListTheInterruptedOneFirst)
{
    EXPECT_TRUE(actions->recoveryPreview().empty());

    // A draft without any writing is still offered, but there is nothing to preview.
    RitualDraft nothingYet = interrupted();
    nothingYet.text.clear();
    nothingYet.journal.clear();
    offer(nothingYet);
    EXPECT_TRUE(actions->recoveryPreview().empty());
    controller->unlock(LockController::Outcome::none);

    offer(interrupted());
    const std::vector<DraftJournalPiece> pieces = actions->recoveryPreview();
    ASSERT_EQ(pieces.size(), 2U);
    // The unfinished text has no place in the journal yet and is marked by -1; the journaled
    // pieces follow with their own index.
    EXPECT_EQ(pieces[0].index, -1);
    EXPECT_EQ(pieces[0].body, u"à moitié écrit"_s);
    EXPECT_EQ(pieces[1], (DraftJournalPiece{0, u"Un"_s, u"premier"_s}));
}

TEST_F(RecoveryTest, ContinuingKeepsTheAnswersOrEndsADoneRitual)
{
    offer(interrupted());
    // While the password is being asked for, neither continuing nor starting again may take
    // effect, so the offer stays.
    model().setAskPassword(true);
    actions->continueRecoveredRitual();
    EXPECT_TRUE(model().resumeChoice());

    model().setAskPassword(false);
    actions->continueRecoveredRitual();
    EXPECT_FALSE(model().resumeChoice());
    EXPECT_EQ(model().index(), 1);
    EXPECT_EQ(model().text(), u"à moitié écrit"_s);
    EXPECT_FALSE(model().celebrating());

    // Answers are taken again once the offer is gone.
    actions->submitWriting();
    EXPECT_EQ(model().index(), 2);
    controller->unlock(LockController::Outcome::none);

    // With all three steps done there is nothing to go on with, and the ritual goes straight to
    // its celebration.
    offer(interrupted(3));
    actions->continueRecoveredRitual();
    EXPECT_TRUE(model().celebrating());
}

TEST_F(RecoveryTest, StartingAgainArchivesTheWritingsAndBeginsAtTheFirstStep)
{
    const RitualDraft old = interrupted();
    offer(old);
    model().setAskPassword(true);
    actions->restartRecoveredRitual();
    EXPECT_TRUE(model().resumeChoice());
    model().setAskPassword(false);

    actions->restartRecoveredRitual();
    EXPECT_FALSE(model().resumeChoice());
    EXPECT_EQ(model().index(), 0);
    EXPECT_EQ(model().completed(), 0);
    EXPECT_TRUE(model().doneIDs().empty());
    EXPECT_TRUE(model().text().isEmpty());
    EXPECT_EQ(model().resumeNotice(), std::nullopt);
    EXPECT_TRUE(controller->entries().empty());
    EXPECT_TRUE(controller->journalPieces().empty());
    EXPECT_TRUE(actions->recoveryPreview().empty());

    const QString archived = journal();
    EXPECT_TRUE(archived.contains(u"premier"_s));
    EXPECT_TRUE(archived.contains(u"à moitié écrit"_s));
    const std::optional<RitualDraft> onDisk = store->loadRitualDraft();
    // A fresh draft has already replaced the old one, under a new session, so another interruption
    // would not bring back the archived answers.
    ASSERT_TRUE(onDisk);
    EXPECT_NE(onDisk->session, old.session);
    EXPECT_EQ(onDisk->index, 0);
    EXPECT_EQ(onDisk->steps, three);

    // The new run writes only its own pieces to the journal.
    model().setText(u"nouveau"_s);
    actions->submitWriting();
    // Had the old pieces stayed with the new run, this submission would have written them a second
    // time.
    EXPECT_EQ(journal().count(u"premier"_s), archived.count(u"premier"_s));
}

TEST_F(RecoveryTest, AnArchiveThatFailsLeavesTheOfferAndTheAnswers)
{
    // The offer comes before the marker, because its draft could not be saved afterwards.
    offer(interrupted());
    // While a cloud restore is pending the store writes neither the draft nor the journal.
    const QString marker = file(otherDirectory(), StoreFiles::pendingRestoreName);
    {
        // The inner block closes the file, so the marker is complete on disk before the restart is
        // tried.
        QFile pending(marker);
        ASSERT_TRUE(pending.open(QIODevice::WriteOnly));
        pending.write("{}");
    }
    actions->restartRecoveredRitual();
    EXPECT_EQ(model().message(),
              u"Tes écrits n’ont pas pu être archivés. Tu peux reprendre sans recommencer."_s);
    // The archive comes before the clearing: when it fails, the position, the text and the pieces
    // are all still there.
    EXPECT_TRUE(model().resumeChoice());
    EXPECT_EQ(model().index(), 1);
    EXPECT_EQ(model().completed(), 1);
    EXPECT_EQ(model().text(), u"à moitié écrit"_s);
    EXPECT_EQ(controller->journalPieces().size(), 1U);
    EXPECT_FALSE(journal().contains(u"premier"_s));

    // Going on needs no archive, so it works even while the marker is in place.
    actions->continueRecoveredRitual();
    EXPECT_FALSE(model().resumeChoice());
    EXPECT_EQ(model().index(), 1);
    ASSERT_TRUE(QFile::remove(marker));
}

TEST_F(RecoveryTest, TheImmediateRecoveryCheckPassesOnASoundStore)
{
    const std::map<QString, bool> results = recovery->checkImmediateRecovery(setup(), keychain);
    const std::map<QString, bool> expected = {
        {u"text_saved_before_publisher_returns"_s, true},
        {u"lines_saved_immediately"_s, true},
        {u"checks_saved_immediately"_s, true},
        {u"fresh_store_recovers_input"_s, true},
    };
    // Comparing whole maps also catches a check that is missing or has been added, not just one
    // that fails.
    EXPECT_EQ(results, expected);
    EXPECT_FALSE(controller->isLocked());
}

}  // namespace
