/*
 * Checks the journal page: reading the file, filtering and searching, ticking, comparing versions,
 * exporting and the recovery tools. Tests write raw bytes to the store's journal path, reload, and
 * wait until the reading has ended before they look at the entries. Filters then narrow the
 * entries to the matches, and the export writes the ticked ones among these or, with none ticked,
 * all of them. A reading that fails leaves the earlier entries in place but blocks the export.
 */
#include "app/viewmodels/pages/journal/JournalModel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/viewmodels/pages/PageFlow.h"
#include "core/journal/JournalText.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;

namespace {

// A fixed id, so that both interrupted versions belong to the same run.
const QUuid kRun = QUuid::fromString(u"0F8E4C6A-1B2D-4E3F-9A7B-5C6D7E8F9A0B"_s);

/// A journal over the weeks before 2026-03-27 (the fixture's today), with two kept versions of one writing
/// that a ritual interrupted on 2026-03-25.
QString journalText()
{
    // Gives seven entries, with dates set on both sides of each period's edge. Counting back from
    // 2026-03-27, the week begins on 03-21 and leaves out 03-20; the month begins on 02-26 and
    // leaves out 02-25.
    QString text = JournalText::header();
    text += u"\n## 2026-02-25 — Hors du mois\n\nTrop ancien.\n"_s;
    text += u"\n## 2026-02-26 — Février\n\nPremier jour du mois glissant.\n"_s;
    text += u"\n## 2026-03-20 — Vieille semaine\n\nUn jour avant la semaine.\n"_s;
    text += u"\n## 2026-03-21 — Intention\n\nMarcher au soleil.\n"_s;
    const QString interrupted = u"Brouillon interrompu — Gratitude"_s;
    text = JournalText::journalText(text, kRun, u"2026-03-25"_s, {{-1, interrupted, u"Première version"_s}});
    // Same run, day and title with another text: the first version is kept and this one is added,
    // which makes two entries for 2026-03-25.
    text = JournalText::journalText(text, kRun, u"2026-03-25"_s, {{-1, interrupted, u"Seconde version"_s}});
    text += u"\n## 2026-03-27 — Gratitude\n\nLe café était délicieux.\n"_s;
    return text;
}

class JournalModelTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        journal = std::make_unique<JournalModel>(*context);
        // Notes the local path instead of opening anything on the desktop.
        journal->setOpener([this](const QUrl& url) { opened << url.toLocalFile(); });
    }

    /// Reads the journal again and waits for the reading, which runs off the window's thread.
    void reload() const
    {
        journal->reload();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !journal->reading(); }));
    }

    // Takes bytes rather than text so that a test can write invalid UTF-8. Opening with WriteOnly
    // empties the file first, so each call replaces the whole journal.
    void writeJournal(const QByteArray& bytes) const
    {
        QFile file(store->journalPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QStringList days() const
    {
        // Gives one item for each match in list order, so a day with two versions appears twice.
        QStringList result;
        for (const JournalEntry& entry : journal->matches()) {
            result << entry.day;
        }
        return result;
    }

    const JournalEntry& entryOf(const QString& day) const
    {
        // Searches all entries, not the matches, so a filter does not hide the one wanted. The
        // first entry of the day is returned; a day without one throws, since a reference cannot
        // be empty.
        for (const JournalEntry& entry : journal->entries()) {
            if (entry.day == day) {
                return entry;
            }
        }
        throw std::runtime_error("no entry");
    }

    QString exported(const QString& path) const
    {
        QFile file(path);
        // A file that cannot be opened gives an empty text, so a missing export shows up as a
        // failed comparison.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    std::unique_ptr<JournalModel> journal;
    QStringList opened;
    QTemporaryDir outside;
};

TEST_F(JournalModelTest, AnEntrysDayIsADateInTheApplicationsLanguage)
{
    // The default locale is shared by the whole process and is put back at the end.
    const QLocale before;
    JournalEntry entry;
    entry.day = u"2026-12-16"_s;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(journal->dayText(entry), u"mercredi 16 décembre 2026"_s);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(journal->dayText(entry), u"Wednesday, 16 December 2026"_s);
    // Not a full date, so there is nothing to format: the day is shown as it was written.
    entry.day = u"16/12"_s;
    EXPECT_EQ(journal->dayText(entry), u"16/12"_s);
    QLocale::setDefault(before);
}

TEST_F(JournalModelTest, AMissingJournalIsEmptyAnUnreadableOneKeepsTheLastGoodReading)
{
    reload();
    EXPECT_FALSE(journal->readFailed());
    EXPECT_TRUE(journal->entries().empty());
    EXPECT_EQ(JournalModel::countText(0), u"0 résultat"_s);

    writeJournal(journalText().toUtf8());
    reload();
    EXPECT_FALSE(journal->readFailed());
    EXPECT_EQ(journal->entries().size(), 7u);
    EXPECT_EQ(model->journalReview().journal(), journalText());
    EXPECT_EQ(JournalModel::countText(7), u"7 résultats"_s);

    // Invalid UTF-8, then a folder in the journal's place: unreadable, never empty.
    writeJournal("## 2026-03-27\n\xC3\x28");
    reload();
    // The byte C3 announces a continuation byte and 28 is not one. The whole reading fails, and
    // the seven earlier entries and the earlier text stay.
    EXPECT_TRUE(journal->readFailed());
    EXPECT_EQ(journal->entries().size(), 7u);
    EXPECT_EQ(model->journalReview().journal(), journalText());
    // The file has to go before a folder can take its name.
    ASSERT_TRUE(QFile::remove(store->journalPath()));
    ASSERT_TRUE(QDir().mkdir(store->journalPath()));
    reload();
    EXPECT_TRUE(journal->readFailed());
    EXPECT_EQ(journal->entries().size(), 7u);

    // Now nothing is at the path. A missing journal is a good reading of an empty one, so the
    // failure ends and the seven old entries go.
    ASSERT_TRUE(QDir().rmdir(store->journalPath()));
    reload();
    EXPECT_FALSE(journal->readFailed());
    EXPECT_TRUE(journal->entries().empty());
}

TEST_F(JournalModelTest, TheListSaysEmptyOrNoMatchButLeavesAFailedReadingToItsMessage)
{
    using State = JournalModel::EmptyState;
    // Asks for the matches on each call, so a filter changed between two checks is taken into
    // account.
    const auto state = [this] {
        return journal->emptyState(journal->matches());
    };
    reload();
    EXPECT_EQ(state(), State::empty);

    writeJournal(journalText().toUtf8());
    reload();
    EXPECT_EQ(state(), State::none);
    journal->setQuery(u"aucun mot de ce journal"_s);
    EXPECT_EQ(state(), State::noMatch);

    // Unreadable: the entries of the last reading stay, the failure speaks, and no empty state shows.
    writeJournal("## 2026-03-27\n\xC3\x28");
    reload();
    ASSERT_TRUE(journal->readFailed());
    // The query still matches nothing, which gave noMatch a moment ago; the failed reading takes
    // precedence.
    EXPECT_EQ(state(), State::none);
    journal->setQuery(QString());
    EXPECT_EQ(state(), State::none);
}

TEST_F(JournalModelTest, APipeInTheJournalsPlaceNeverHoldsTheWindow)
{
    writeJournal(journalText().toUtf8());
    reload();
    ASSERT_TRUE(QFile::remove(store->journalPath()));
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here. A reading done on the window's thread could hang at this point.
    ASSERT_EQ(::mkfifo(QFile::encodeName(store->journalPath()).constData(), 0600), 0);
    // The page asks and goes on; the answer comes later, and a pipe is unreadable, never empty.
    journal->reload();
    // Still reading right after the call, which shows that reload returned without waiting for the
    // result.
    EXPECT_TRUE(journal->reading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !journal->reading(); }));
    EXPECT_TRUE(journal->readFailed());
    EXPECT_EQ(journal->entries().size(), 7u);
}

TEST_F(JournalModelTest, PeriodsSearchAndVersionsFilterTheList)
{
    writeJournal(journalText().toUtf8());
    reload();
    // Newest day first, without any filter.
    EXPECT_EQ(days(),
              QStringList({u"2026-03-27"_s,
                           u"2026-03-25"_s,
                           u"2026-03-25"_s,
                           u"2026-03-21"_s,
                           u"2026-03-20"_s,
                           u"2026-02-26"_s,
                           u"2026-02-25"_s}));

    // The week is seven days with today included, 21 to 27 March. The month, checked next, is
    // thirty days counted the same way: three in February and twenty-seven in March.
    journal->setPeriod(JournalModel::Period::lastWeek);
    EXPECT_EQ(days(), QStringList({u"2026-03-27"_s, u"2026-03-25"_s, u"2026-03-25"_s, u"2026-03-21"_s}));
    journal->setPeriod(JournalModel::Period::lastMonth);
    EXPECT_EQ(days().last(), u"2026-02-26"_s);

    // "Du" after "Au" reads as the two dates swapped; both ends are kept.
    journal->setPeriod(JournalModel::Period::custom);
    journal->setFrom(QDate(2026, 3, 21));
    journal->setUntil(QDate(2026, 2, 26));
    // The swapped range runs from 26 February to 21 March, and entries lie exactly on both ends.
    EXPECT_EQ(days(), QStringList({u"2026-03-21"_s, u"2026-03-20"_s, u"2026-02-26"_s}));
    EXPECT_TRUE(journal->filtered());

    journal->resetFilters();
    EXPECT_FALSE(journal->filtered());

    // Case and accents are ignored, and the query is looked for as a phrase. A blank query filters
    // nothing, so it expects the full list, taken here while no filter is set. "fevrier" is found
    // in a title, but a date finds nothing because the day is not searched.
    const struct
    {
        QString query;
        QStringList days;
    } searches[] = {
        {u"DELICIEUX"_s, {u"2026-03-27"_s}},
        {u"cafe était"_s, {u"2026-03-27"_s}},
        {u"   "_s, days()},
        {u"2026-03-21"_s, {}},
        {u"fevrier"_s, {u"2026-02-26"_s}},
    };

    for (const auto& search : searches) {
        journal->setQuery(search.query);
        EXPECT_EQ(days(), search.days) << search.query.toStdString();
    }

    // The versions of the interrupted writing, from the reading stage.
    journal->setQuery(u"seconde"_s);
    const std::vector<JournalEntry> found = journal->matches();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(JournalModel::versionLine(found[0]), u"Écrit interrompu · version conservée 2 sur 2"_s);
    // The tick and the query "seconde" are left in place so that showVersions has something to
    // clear. With that query kept, only one of the two versions would be listed.
    journal->setTicked(found[0].id, true);
    journal->showVersions(found[0]);
    EXPECT_EQ(journal->flow().index(), JournalModel::choose);
    EXPECT_TRUE(journal->query().isEmpty());
    EXPECT_TRUE(journal->selected().empty());
    // The query is empty but the list is still narrowed, to the versions of one writing, and that
    // counts as a filter too.
    EXPECT_TRUE(journal->filtered());
    ASSERT_EQ(journal->matches().size(), 2u);
    EXPECT_EQ(journal->matches()[0].body, u"Seconde version"_s);

    journal->compare(found[0]);
    ASSERT_TRUE(journal->comparison());
    ASSERT_EQ(journal->comparison()->size(), 2u);
    // The comparison goes from the oldest version to the newest, the reverse of the list above.
    EXPECT_EQ((*journal->comparison())[0].body, u"Première version"_s);
    journal->closeComparison();
    EXPECT_FALSE(journal->comparison());

    journal->resetFilters();
    EXPECT_EQ(journal->matches().size(), 7u);
    // An entry that is not a kept version has no version line.
    EXPECT_FALSE(JournalModel::versionLine(entryOf(u"2026-03-27"_s)));
}

TEST_F(JournalModelTest, FiltersEmptyTheSelectionAReadingKeepsItAndAHiddenEntryReadsTheFirstMatch)
{
    writeJournal(journalText().toUtf8());
    reload();
    journal->setTicked(entryOf(u"2026-03-27"_s).id, true);
    journal->setTicked(entryOf(u"2026-03-20"_s).id, true);
    EXPECT_EQ(journal->selectedText(), u"2 textes sélectionnés"_s);
    EXPECT_EQ(journal->exportTitle(), u"Exporter la sélection"_s);
    reload();
    // Ticks are held by entry id, so they survive only if the same text gives the same ids at each
    // reading.
    EXPECT_EQ(journal->selected().size(), 2u);
    journal->setPeriod(JournalModel::Period::lastWeek);
    // The entry of 27 March is still listed in the week, yet its tick goes too: a filter change
    // empties the selection instead of trimming it.
    EXPECT_TRUE(journal->selected().empty());
    EXPECT_EQ(journal->exportTitle(), u"Exporter les résultats"_s);

    journal->readEntry(entryOf(u"2026-03-21"_s).id);
    EXPECT_EQ(journal->flow().index(), JournalModel::readOne);
    EXPECT_EQ(journal->entryToRead(journal->matches())->day, u"2026-03-21"_s);
    journal->setQuery(u"café"_s);
    // The entry chosen for reading, 21 March, does not contain the word and is hidden, so the
    // first match is read in its place.
    EXPECT_EQ(journal->entryToRead(journal->matches())->day, u"2026-03-27"_s);
    journal->setQuery(u"introuvable"_s);
    EXPECT_FALSE(journal->entryToRead(journal->matches()));
}

TEST_F(JournalModelTest, ExportWritesTheListedOrTickedEntriesAsMarkdownOutsideTheDataFolder)
{
    writeJournal(journalText().toUtf8());
    reload();
    journal->setPeriod(JournalModel::Period::lastWeek);
    journal->setQuery(u"a"_s);  // Intention, Gratitude and the two versions keep an "a"
    const QString target = QDir(outside.path()).filePath(u"semaine.md"_s);
    dialogs.fileNow = target;

    journal->exportEntries();
    ASSERT_EQ(dialogs.files.size(), 1u);
    // The suggested name carries the clock's date, not that of an entry.
    EXPECT_TRUE(dialogs.files[0].suggested.endsWith(u"/zelmar-2026-03-27.md"_s));
    EXPECT_FALSE(journal->alert());
    EXPECT_EQ(journal->lastExport(), target);
    const QString all = exported(target);
    // With nothing ticked, all matches are written in list order: 27 March first, the two versions
    // of 25 March between, and 21 March at the end.
    EXPECT_TRUE(
        all.startsWith(u"# Zelmar\n\n## 2026-03-27 — Gratitude\nLe café était délicieux.\n\n## 2026-03-25"_s))
        << all.toStdString();
    EXPECT_TRUE(all.endsWith(u"## 2026-03-21 — Intention\nMarcher au soleil.\n"_s)) << all.toStdString();

    // Once midnight moves the week on, a ticked entry it no longer lists is not written; the second export
    // replaces the first file.
    journal->setQuery(QString());
    // Ticked after the query was cleared, because changing a filter would empty the selection.
    journal->setTicked(entryOf(u"2026-03-21"_s).id, true);
    journal->setTicked(entryOf(u"2026-03-27"_s).id, true);
    // Five minutes into 28 March the week covers 22 to 28 March, so the ticked entry of the 21st
    // falls out.
    at(QDateTime(QDate(2026, 3, 28), QTime(0, 5)));
    // The clock moves the list but not the ticks: both still count here, while the export keeps
    // just those still listed.
    EXPECT_EQ(journal->selectedText(), u"2 textes sélectionnés"_s);
    journal->exportEntries();
    EXPECT_EQ(exported(target), u"# Zelmar\n\n## 2026-03-27 — Gratitude\nLe café était délicieux.\n"_s);
    EXPECT_EQ(journal->lastExport(), target);

    // Cancelling changes nothing.
    dialogs.fileNow = QString();
    journal->exportEntries();
    EXPECT_FALSE(journal->alert());
    EXPECT_EQ(journal->lastExport(), target);
}

TEST_F(JournalModelTest, AnExportIntoTheDataFolderIsRefusedAndAFailedWriteSaysSo)
{
    writeJournal(journalText().toUtf8());
    reload();
    const QString data = store->directory();
    ASSERT_TRUE(QDir(data).mkpath(u"dossier"_s));
    const QString link = QDir(outside.path()).filePath(u"lien"_s);
    ASSERT_TRUE(QFile::link(data, link));
    // The person's own data folder is refused too when the store is a developer mode's.
    const QString own = QDir(outside.path()).filePath(u"own-data"_s);
    ASSERT_TRUE(QDir().mkpath(own));
    context->realDataFolder = own;
    // The targets cover the data folder itself, the person's own folder, a file directly inside,
    // one in a subfolder, and one reached through a link that must be followed to be recognised.
    for (const QString& target : {data,
                                  QDir(own).filePath(u"export.md"_s),
                                  QDir(data).filePath(u"export.md"_s),
                                  QDir(data).filePath(u"dossier/export.md"_s),
                                  QDir(link).filePath(u"export.md"_s)}) {
        dialogs.fileNow = target;
        journal->exportEntries();
        EXPECT_EQ(journal->alert(),
                  u"Choisis un autre dossier pour conserver les fichiers originaux de Zelmar."_s)
            << target.toStdString();
        // Cleared each round, so the next target has to raise the alert by itself.
        journal->dismissAlert();
        EXPECT_FALSE(journal->alert());
    }
    EXPECT_FALSE(QFile::exists(QDir(data).filePath(u"export.md"_s)));
    EXPECT_FALSE(journal->lastExport());

    // A sibling whose name only extends the data folder's is another folder.
    const QString sibling = data + u"-copie"_s;
    // Comparing the paths as plain text would refuse this folder, since its name starts with the
    // whole path of the data folder.
    ASSERT_TRUE(QDir().mkpath(sibling));
    dialogs.fileNow = QDir(sibling).filePath(u"export.md"_s);
    journal->exportEntries();
    EXPECT_FALSE(journal->alert());
    EXPECT_TRUE(QFile::exists(*dialogs.fileNow));
    // This folder lies beside the data folder, not in the test's own temporary one, so it is
    // removed here.
    QDir(sibling).removeRecursively();

    // The parent folder does not exist, so the file cannot be created. The path is allowed, and
    // the message is therefore the one for a failed write.
    dialogs.fileNow = QDir(outside.path()).filePath(u"absent/export.md"_s);
    journal->exportEntries();
    EXPECT_EQ(journal->alert(), u"L’export n’a pas pu être enregistré."_s);
    // A failed export does not replace the last successful one, even though that file has just
    // been removed.
    EXPECT_EQ(journal->lastExport(), QDir(sibling).filePath(u"export.md"_s));

    // An unreadable journal is never exported: no file is even asked for.
    journal->dismissAlert();
    writeJournal("\xFF\xFE");
    reload();
    // Compared after the call: an unchanged number of dialogs shows that the export stopped before
    // asking for a file.
    const std::size_t asked = dialogs.files.size();
    EXPECT_FALSE(journal->canExport(journal->matches()));
    journal->exportEntries();
    EXPECT_EQ(dialogs.files.size(), asked);
}

TEST_F(JournalModelTest, RecoveryToolsOpenTheJournalAndTheFolderAndClearTheMorningMemory)
{
    // There is no journal file yet, so nothing must be opened.
    journal->openJournal();
    EXPECT_TRUE(opened.isEmpty());
    writeJournal("# Zelmar\n");
    journal->openJournal();
    journal->showFolder();
    EXPECT_EQ(opened, QStringList({store->journalPath(), store->directory()}));

    EXPECT_FALSE(journal->hasMorningMemory());
    MorningMemory memory;
    memory.day = u"2026-03-26"_s;
    memory.entries = {MorningMemory::Entry::make(QUuid::createUuid(), StepKind::write, u"Hier"_s, {})};
    // Saved directly in the store after the view model was built; the next question already sees
    // it, so the answer is not kept from construction.
    ASSERT_TRUE(store->saveMorningMemory(memory));
    EXPECT_TRUE(journal->hasMorningMemory());
    journal->clearMorningMemory();
    EXPECT_FALSE(journal->hasMorningMemory());
}

}  // namespace
