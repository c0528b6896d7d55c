/*
 * Checks the recovery page's model: its lines about the local journal and the cloud copy, the
 * linking of a synced folder, and the restoring of a copy made elsewhere. Copies are listed first,
 * one is chosen as a proposal, and the proposal is then restored, after which it can be undone.
 * Listing, inspecting and restoring finish later, so the tests wait for the matching flag to fall
 * before they read a result. The files lie under the fixture's temporary root, and callbacks count
 * what the model asks of its owner.
 */
#include "app/viewmodels/shared/CloudRecoveryModel.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/store/StoreFiles.h"
#include "support/FileMode.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;

namespace {

class CloudRecoveryModelTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        // Only the path is set and nothing is created there, so tests can begin without a synced
        // folder.
        context->cloudRoot = root.path() + u"/synced"_s;
        // A restore is refused while the ritual is on, so it starts switched off.
        configure([](Config& c) { c.enabled = false; });
        recovery = std::make_unique<CloudRecoveryModel>(
            *context, [this] { ++refreshes; }, [this] { ++journals; });
    }

    /// Another machine's snapshot in the synced folder, with a journal and its own morning name.
    void snapshotFromElsewhere()
    {
        const QString other = root.path() + u"/other"_s;
        ASSERT_TRUE(QDir().mkpath(other));
        ASSERT_TRUE(FileMode::writeFile(other + u"/journal.md"_s, "## 2026-03-01 — Là-bas\nLoin.\n"));
        Config settings;
        settings.enabled = false;
        settings.morningName = u"Là-bas"_s;
        settings.resetHour = 7;
        settings.resetMinute = 5;
        // Written straight into the folder the model lists, from a source directory separate from
        // the store's own. The name and the time differ from the local ones, so a restore can be
        // recognised.
        ASSERT_TRUE(
            CloudBackup::create(other, settings, recovery->cloudFolder(), fakeClock.now()).has_value());
    }

    void listed()
    {
        recovery->load();
        // The flag must be up as soon as load() returns; waiting for it to fall would otherwise
        // succeed before the listing had begun.
        EXPECT_TRUE(recovery->loading());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !recovery->loading(); }));
    }

    std::unique_ptr<CloudRecoveryModel> recovery;
    int refreshes = 0;
    int journals = 0;
};

TEST_F(CloudRecoveryModelTest, ALocalLineForEachStateOfTheJournal)
{
    const auto inspect = [&] {
        recovery->inspectLocal();
        EXPECT_TRUE(recovery->inspecting()) << "the journal is read off the window's thread";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !recovery->inspecting(); }));
    };
    EXPECT_EQ(recovery->localMessage(), u"Aucun journal enregistré pour le moment."_s);
    // 0xFF and 0xFE cannot occur in UTF-8, so the file exists but is not readable as text.
    ASSERT_TRUE(FileMode::writeFile(store->directory() + u"/journal.md"_s, "\xff\xfe bad"));
    inspect();
    EXPECT_EQ(recovery->localMessage(),
              u"Journal illisible sur cet ordinateur : conserve les fichiers et demande de l’aide."_s);
    // A pipe in the journal's place would hold the window for good; it is unreadable at once.
    ASSERT_TRUE(QFile::remove(store->directory() + u"/journal.md"_s));
    // Opening a pipe for reading normally blocks until something writes to it, and nothing here
    // does.
    ASSERT_EQ(::mkfifo(QFile::encodeName(store->directory() + u"/journal.md"_s).constData(), 0600), 0);
    inspect();
    EXPECT_TRUE(recovery->localMessage().startsWith(u"Journal illisible"_s));
    ASSERT_TRUE(QFile::remove(store->directory() + u"/journal.md"_s));
    ASSERT_TRUE(FileMode::writeFile(store->directory() + u"/journal.md"_s, "## 2026-03-01\nBien.\n"));
    inspect();
    EXPECT_TRUE(recovery->localMessage().startsWith(u"Journal lisible"_s));
    EXPECT_TRUE(recovery->inspectedAt().has_value());

    EXPECT_EQ(recovery->cloudMessage(), u"Aucune copie vérifiée sur cet ordinateur."_s);
    ASSERT_TRUE(store->recordConnection(ConnectionKind::icloud, u"copy"_s, true, u"ok"_s));
    // Puts the failed verification a minute after the successful copy, so that it is clearly the
    // later event and decides the message.
    fakeClock.advance(std::chrono::minutes(1));
    ASSERT_TRUE(store->recordConnection(ConnectionKind::icloud, u"verify"_s, false, u"storage"_s));
    EXPECT_TRUE(recovery->cloudMessage().startsWith(u"Dernière copie à réessayer."_s));
}

TEST_F(CloudRecoveryModelTest, AChosenFolderIsLinkedButARealOneIsKept)
{
    const QString chosen = root.path() + u"/Nextcloud"_s;
    ASSERT_TRUE(QDir().mkpath(chosen));
    // An empty path means no choice: no message appears, and the count below shows that no refresh
    // was asked for either.
    recovery->chooseSyncedFolder(QString());
    EXPECT_FALSE(recovery->message());
    recovery->chooseSyncedFolder(chosen);
    EXPECT_TRUE(QFileInfo(context->cloudRoot).isSymLink());
    EXPECT_EQ(recovery->syncedFolder(), chosen);
    EXPECT_EQ(refreshes, 1);

    // A folder of the user's own at that place stays as it is.
    ASSERT_TRUE(QFile::remove(context->cloudRoot));
    ASSERT_TRUE(QDir().mkpath(context->cloudRoot));
    recovery->chooseSyncedFolder(chosen);
    EXPECT_FALSE(QFileInfo(context->cloudRoot).isSymLink());
    EXPECT_EQ(recovery->message(), u"Un dossier synchronisé est déjà en place ; il est gardé tel quel."_s);
}

TEST_F(CloudRecoveryModelTest, AVerifiedCopyIsPreviewedRestoredAndUndone)
{
    // No folder at all, then an empty one.
    listed();
    EXPECT_EQ(recovery->message(),
              u"Les copies du dossier synchronisé ne sont pas accessibles sur cet ordinateur."_s);
    // A missing folder and an empty one get different messages, so the folder is created without
    // any copy in it first.
    ASSERT_TRUE(QDir().mkpath(recovery->cloudFolder()));
    listed();
    EXPECT_TRUE(recovery->message()->startsWith(u"Aucune copie vérifiée disponible."_s));

    snapshotFromElsewhere();
    listed();
    ASSERT_EQ(recovery->copies().size(), 1U);
    EXPECT_FALSE(recovery->message());
    recovery->choose(recovery->copies().front());
    ASSERT_TRUE(recovery->proposal());
    // The comparison sets the local settings against those of the copy: the time goes from 00:00
    // here to the 07:05 stored by the snapshot.
    const auto rows = recovery->comparison();
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[0].first, u"Étapes"_s);
    EXPECT_EQ(rows[1].second, u"00:00 → 07:05"_s);
    EXPECT_EQ(recovery->copyJournalEntries(), 1);
    ASSERT_EQ(recovery->copySteps().size(), 1U);
    EXPECT_EQ(recovery->copySteps()[0].first, StepKinds::symbol(StepKind::write));

    // The ritual switched on: the restore may not be pressed, and the preview says why.
    configure([](Config& c) { c.enabled = true; });
    EXPECT_TRUE(recovery->ritualOn());
    EXPECT_FALSE(recovery->canRestore());
    configure([](Config& c) { c.enabled = false; });
    EXPECT_TRUE(recovery->canRestore());
    // Settings changed since the preview: the store refuses, nothing is written, the sheet stays.
    configure([](Config& c) { c.morningName = u"Autre"_s; });
    recovery->restore();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recovery->restoring(); }));
    EXPECT_TRUE(recovery->failed());
    EXPECT_TRUE(recovery->proposal());
    EXPECT_EQ(store->config().morningName, u"Autre"_s);

    // Choosing again takes a new preview against the current settings and clears the failure;
    // without it the restore would be refused again.
    recovery->cancelPreview();
    recovery->choose(recovery->copies().front());
    EXPECT_FALSE(recovery->failed());
    recovery->restore();
    EXPECT_TRUE(recovery->restoring());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recovery->restoring(); }));
    EXPECT_FALSE(recovery->proposal());
    EXPECT_EQ(store->config().morningName, u"Là-bas"_s);
    EXPECT_TRUE(recovery->message()->startsWith(u"Restauration terminée."_s));
    EXPECT_GE(refreshes, 1);

    // Undo must bring back "Autre", the value just before the restore, and not the one from the
    // first preview.
    ASSERT_TRUE(recovery->undoAvailable());
    ASSERT_TRUE(recovery->undoEnabled());
    recovery->undo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recovery->restoring(); }));
    EXPECT_EQ(recovery->message(), u"Les données précédant la restauration sont retrouvées."_s);
    EXPECT_EQ(store->config().morningName, u"Autre"_s);

    // A copy that vanished after the listing is never proposed.
    ASSERT_TRUE(QDir(recovery->copies().front().path).removeRecursively());
    recovery->choose(recovery->copies().front());
    EXPECT_FALSE(recovery->proposal());
    EXPECT_EQ(recovery->message(), u"Cette copie n’est plus disponible ou ne peut pas être vérifiée."_s);
}

TEST_F(CloudRecoveryModelTest, ARestoreSaysTheLocalJournalItCouldNotReadWasLeftAsItWas)
{
    // The lone 0xE9 byte is not valid UTF-8, which makes the whole journal unreadable although its
    // first lines are plain text.
    ASSERT_TRUE(FileMode::writeFile(store->directory() + u"/journal.md"_s, "## 2026-03-02\nIci.\ncaf\xe9\n"));
    ASSERT_TRUE(QDir().mkpath(recovery->cloudFolder()));
    snapshotFromElsewhere();
    listed();
    ASSERT_EQ(recovery->copies().size(), 1U);
    recovery->choose(recovery->copies().front());
    recovery->restore();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recovery->restoring(); }));
    ASSERT_TRUE(recovery->message());
    EXPECT_TRUE(recovery->message()->startsWith(u"Restauration terminée."_s));
    // The restore still succeeds for the rest, so the message has to say both that it finished and
    // that this journal was left out.
    EXPECT_TRUE(recovery->message()->contains(
        u"Le journal de cet ordinateur n’est pas un texte lisible : il a été laissé tel quel"_s));
}

}  // namespace
