/*
 * Follows the journal from its file to the window: bytes written at the store's path are read in
 * the background and become rows that can be filtered, ticked, read, compared and exported.
 * Because the reading is asynchronous, a test waits for it after opening the page or reloading the
 * model, before it relies on the rows. Stages are chosen through the page's own model, and ticks
 * made at the first one decide what the last one exports. The comparison sheet is tested through
 * the page and also built alone, without the fixture.
 */
#include "app/views/film/journal/JournalPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/theme/AppPalette.h"
#include "app/viewmodels/pages/PageFlow.h"
#include "app/views/kit/EmptyStateView.h"
#include "app/views/kit/FilmStyle.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/RitualPageFlow.h"
#include "app/views/shared/journal/JournalComparisonSheet.h"
#include "support/NoDesktopHandler.h"
#include "support/ReadableText.h"
#include "support/ViewState.h"
#include "support/WindowFixture.h"
#include "views/shared/JournalSample.h"

using namespace Qt::StringLiterals;

namespace {

class JournalPageTest : public WindowFixture
{
protected:
    void writeJournal(const QByteArray& bytes) const
    {
        // WriteOnly empties the file first, so each call replaces the whole journal, and the file
        // is closed on return. The content is raw bytes, not text, which lets tests write invalid
        // UTF-8.
        QFile file(store->journalPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    /// Waits for the journal's reading, which runs off the window's thread.
    static void read(JournalPage& page)
    {
        // A reading that has already ended passes at once; one that outlasts the wait fails the
        // test without stopping it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page.model().reading(); }));
    }

    // Returns null when the page can't be opened, so callers assert on the result. Otherwise the
    // first reading has been waited for, and files the page wants opened end up as local paths in
    // opened instead of reaching a program.
    JournalPage* openPage()
    {
        JournalPage* page = open<JournalPage>(Page::journal);
        if (page != nullptr) {
            page->model().setOpener([this](const QUrl& url) { opened << url.toLocalFile(); });
            read(*page);
        }
        return page;
    }

    void show(JournalPage& page, int stage)
    {
        page.model().flow().choose(stage);
        QCoreApplication::processEvents();
        ASSERT_EQ(page.flow().stages().currentIndex(), stage);
    }

    QStringList opened;
};

TEST_F(JournalPageTest, AnEmptyJournalLeadsToTheRitualPage)
{
    JournalPage* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(frame->pageWidget(Page::journal), page);
    EXPECT_FALSE(page->failureCard(0).isVisible());
    EXPECT_TRUE(page->emptyState().isVisible());
    EXPECT_FALSE(page->noMatch().isVisible());
    // French keeps the singular for zero, hence no plural here, unlike the four results of the
    // next test.
    EXPECT_EQ(page->count().text(), u"0 résultat"_s);
    show(*page, JournalModel::exportAndRecover);
    EXPECT_FALSE(page->exportButton().isEnabled());
    EXPECT_FALSE(page->clearMemory().isVisible());
    show(*page, JournalModel::choose);
    // The empty state's button belongs to the first stage, which had to be shown again before the
    // click.
    QTest::mouseClick(&page->emptyState().button(), Qt::LeftButton);
    EXPECT_EQ(model->navigation().page(), Page::ritual);
}

TEST_F(JournalPageTest, SearchTickReadCompareAndExportFromTheWindow)
{
    writeJournal(JournalSample::text().toUtf8());
    JournalPage* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->rowChecks().size(), 4);
    EXPECT_EQ(page->count().text(), u"4 résultats"_s);
    EXPECT_FALSE(page->resetFilters().isVisible());

    // The sample has this word in lower case, so the match also shows that the search ignores
    // case.
    QTest::keyClicks(&page->search(), u"SILENCIEUSE"_s);
    ASSERT_EQ(page->rowChecks().size(), 1);
    EXPECT_TRUE(page->resetFilters().isVisible());
    QTest::mouseClick(&page->resetFilters(), Qt::LeftButton);
    EXPECT_TRUE(page->search().text().isEmpty());
    ASSERT_EQ(page->rowChecks().size(), 4);

    page->period().setCurrentIndex(3);
    // QComboBox sends activated when a user picks an item, not when code sets the index, so the
    // signal is emitted by hand.
    page->period().activated(3);
    EXPECT_TRUE(page->dateRow().isVisible());
    // The start date decides the count: from 26 March only the entry of 27 March is left, and from
    // 19 March the oldest one, of 20 March, is back with the rest.
    page->fromPicker().setDate(QDate(2026, 3, 26));
    EXPECT_EQ(page->rowChecks().size(), 1);
    page->fromPicker().setDate(QDate(2026, 3, 19));
    ASSERT_EQ(page->rowChecks().size(), 4);

    // Tick the newest and the oldest, then read the kept version of the interrupted writing.
    page->rowChecks()[0]->click();
    page->rowChecks()[3]->click();
    EXPECT_TRUE(page->rowChecks()[0]->isChecked());
    QTest::mouseClick(page->rowReads()[1], Qt::LeftButton);
    EXPECT_EQ(page->flow().stages().currentIndex(), JournalModel::readOne);
    EXPECT_EQ(page->readBody().text(), u"Merci pour la lumière du matin et pour le calme de la cuisine."_s);
    EXPECT_EQ(page->readVersion().text(), u"Écrit interrompu · version conservée 2 sur 2"_s);
    EXPECT_TRUE(page->compareButton().isVisible());

    QTest::mouseClick(&page->compareButton(), Qt::LeftButton);
    JournalComparisonSheet* sheet = page->comparisonSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->leftBody().text(), u"Merci pour la lumière du matin."_s);
    EXPECT_EQ(sheet->rightPicker().currentText(), u"Version 2"_s);
    // The same version may stand on both sides: index 0 on the right repeats the text on the left.
    sheet->rightPicker().setCurrentIndex(0);
    EXPECT_EQ(sheet->rightBody().text(), sheet->leftBody().text());
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->comparisonSheet() == nullptr; }));
    EXPECT_FALSE(page->model().comparison());

    show(*page, JournalModel::exportAndRecover);
    EXPECT_EQ(page->exportButton().text(), u"Exporter la sélection"_s);
    EXPECT_EQ(page->selectedCount().text(), u"2 textes sélectionnés"_s);
    EXPECT_FALSE(page->exportedRow().isVisible());
    QTemporaryDir outside;
    const QString target = QDir(outside.path()).filePath(u"export.md"_s);
    // This is the path the fixture's file dialog answers with.
    dialogs.fileNow = target;
    QTest::mouseClick(&page->exportButton(), Qt::LeftButton);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The two ticked entries come out newest first, 27 March before 20 March. The entry that was
    // read and compared is absent because it was never ticked. The file is read right after the
    // click, so the export has to be complete by then.
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              u"# Zelmar\n\n## 2026-03-27 — Gratitude\nLe café était délicieux.\n\nEt la rue silencieuse.\n\n"
              u"## 2026-03-20 — Intention\nMarcher au soleil avant le travail, sans téléphone.\n"_s);
    EXPECT_TRUE(page->exportedRow().isVisible());
    QTest::mouseClick(&page->openExport(), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{target});

    // Into the data folder: the alert, and nothing written.
    dialogs.fileNow = QDir(store->directory()).filePath(u"export.md"_s);
    QTest::mouseClick(&page->exportButton(), Qt::LeftButton);
    ASSERT_NE(page->alert(), nullptr);
    EXPECT_EQ(page->alert()->text(),
              u"Choisis un autre dossier pour conserver les fichiers originaux de Zelmar."_s);
    page->alert()->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->alert() == nullptr; }));
    EXPECT_FALSE(page->model().alert());
    EXPECT_FALSE(QFile::exists(*dialogs.fileNow));
}

TEST_F(JournalPageTest, WithoutAnEditorOpeningTheJournalSaysSoWithItsPath)
{
    writeJournal(JournalSample::text().toUtf8());
    // Opened directly, not with openPage, whose recording opener would take the request before it
    // reached the desktop.
    JournalPage* page = open<JournalPage>(Page::journal);
    ASSERT_NE(page, nullptr);
    show(*page, JournalModel::exportAndRecover);
    NoDesktopHandler bare;
    QTest::mouseClick(&page->openJournal(), Qt::LeftButton);
    QMessageBox* told = NoDesktopHandler::failure();
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->windowTitle(), u"Aucun programme n’a pu ouvrir ce fichier"_s);
    EXPECT_TRUE(told->text().contains(store->journalPath())) << told->text().toStdString();
    told->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(QTest::qWaitFor([] { return NoDesktopHandler::failure() == nullptr; }));
}

TEST_F(JournalPageTest, AnUnreadableJournalShowsTheFailureCardKeepsItsEntriesAndRefusesExport)
{
    writeJournal(JournalSample::text().toUtf8());
    JournalPage* page = openPage();
    ASSERT_NE(page, nullptr);
    page->rowChecks()[0]->click();
    // In UTF-8 the byte C3 must be followed by one from 80 to BF, and 28 is not. The heading
    // before it is valid, yet the file is refused as a whole: the four rows and the tick of the
    // last good reading stay.
    writeJournal("## 2026-03-27\n\xC3\x28");
    page->model().reload();
    read(*page);
    EXPECT_TRUE(page->failureCard(0).isVisible());
    EXPECT_EQ(page->rowChecks().size(), 4);
    EXPECT_TRUE(page->rowChecks()[0]->isChecked());
    EXPECT_FALSE(page->emptyState().isVisible());

    page->search().setText(u"introuvable"_s);
    // setText does not emit textEdited, so the typing is signalled by hand. With the failure card
    // up, the page must not also claim that nothing matches.
    page->search().textEdited(u"introuvable"_s);
    EXPECT_FALSE(page->noMatch().isVisible());
    show(*page, JournalModel::readOne);
    EXPECT_TRUE(page->failureCard(1).isVisible());
    EXPECT_FALSE(page->readNothing().isVisible());
    show(*page, JournalModel::exportAndRecover);
    EXPECT_TRUE(page->failureCard(2).isVisible());
    // Export is refused although a row was ticked before the reading failed.
    EXPECT_FALSE(page->exportButton().isEnabled());

    // The file is made readable before the card's single button is clicked, so that the new
    // reading can succeed and hide the card.
    writeJournal(JournalSample::text().toUtf8());
    const auto buttons = page->failureCard(2).findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    // Read again off the window's thread.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->failureCard(2).isVisible(); }));
}

TEST_F(JournalPageTest, ScreenshotsOfEachStageTheFailureCardAndTheComparisonInLightAndDark)
{
    writeJournal(JournalSample::text().toUtf8());
    MorningMemory memory;
    memory.day = u"2026-03-26"_s;
    memory.entries = {MorningMemory::Entry::make(QUuid::createUuid(), StepKind::write, u"Hier"_s, {})};
    ASSERT_TRUE(store->saveMorningMemory(memory));
    JournalPage* page = openPage();
    ASSERT_NE(page, nullptr);
    page->rowChecks()[1]->click();
    page->model().readEntry(page->model().matches()[1].id);
    QTemporaryDir outside;
    dialogs.fileNow = QDir(outside.path()).filePath(u"export.md"_s);
    // One export before the loops makes the row that follows an export part of the last stage's
    // pictures.
    page->model().exportEntries();
    for (const QSize& size : windowSizes()) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            const QString look = dark ? u"dark"_s : u"light"_s;
            frame->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
            // Counting up works as long as the stages keep consecutive values.
            for (int stage = JournalModel::choose; stage <= JournalModel::exportAndRecover; ++stage) {
                show(*page, stage);
                const QString name = u"journal/%1-%2"_s.arg(stage).arg(look);
                EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
            }

            show(*page, JournalModel::readOne);
            QTest::mouseClick(&page->compareButton(), Qt::LeftButton);
            JournalComparisonSheet* sheet = page->comparisonSheet();
            ASSERT_NE(sheet, nullptr);
            // The sheet is a window of its own and does not inherit the frame's palette by
            // default, so it gets the look separately.
            sheet->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
            EXPECT_TRUE(readsCleanly(*sheet, atSize(size, u"journal/comparison-%1"_s.arg(look))));
            QTest::keyClick(sheet, Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return page->comparisonSheet() == nullptr; }));

            // The byte FF never occurs in valid UTF-8, so it alone makes the reading fail. The
            // sample is put back and read again below, otherwise the next pass would picture the
            // failure in its ordinary stages.
            writeJournal("\xFF");
            page->model().reload();
            read(*page);
            show(*page, JournalModel::choose);
            EXPECT_TRUE(readsCleanly(*page, atSize(size, u"journal/unreadable-%1"_s.arg(look))));
            writeJournal(JournalSample::text().toUtf8());
            page->model().reload();
            read(*page);
        }
    }
    frame->setPalette(QPalette());
}

TEST(JournalComparisonSheet, SizeFollowsTheScreenAndNarrowSheetsStackThePanels)
{
    // A wide but low screen keeps the full width of 820 and gives up height, 580 instead of 600. A
    // small one reduces both, to 500 by 420. Without a size, the sheet gets 820 by 600.
    EXPECT_EQ(JournalComparisonSheet::sizeFor({1000, 700}), QSize(820, 580));
    EXPECT_EQ(JournalComparisonSheet::sizeFor({520, 500}), QSize(500, 420));
    EXPECT_EQ(JournalComparisonSheet::sizeFor({}), QSize(820, 600));

    JournalEntry a;
    a.id = u"0:2026-03-25"_s;
    a.day = u"2026-03-25"_s;
    a.body = u"Un"_s;
    // The copy changes only the id and the body. Both entries are then labelled Version 1, so the
    // number does not come from their place in the list.
    JournalEntry b = a;
    b.id = u"1:2026-03-25"_s;
    b.body = u"Deux"_s;
    JournalComparisonSheet sheet({a, b}, nullptr);
    EXPECT_EQ(sheet.leftPicker().itemText(0), u"Version 1"_s);
    EXPECT_EQ(sheet.leftPicker().itemText(1), u"Version 1"_s);
    EXPECT_EQ(sheet.leftBody().text(), u"Un"_s);
    EXPECT_EQ(sheet.rightBody().text(), u"Deux"_s);
    sheet.resize(820, 600);
    sheet.show();
    EXPECT_TRUE(sheet.sideBySide());
    // A visible widget handles a resize before the call returns, so the layout can be checked at
    // once. The panels sit side by side at 820 and are stacked at 560.
    sheet.resize(560, 480);
    EXPECT_FALSE(sheet.sideBySide());
}

TEST_F(JournalPageTest, AStageTheFlowComesBackToShowsWhatAFreshPageShows)
{
    writeJournal(JournalSample::text().toUtf8());
    JournalPage* page = openPage();
    ASSERT_NE(page, nullptr);
    for (const int stage : {JournalModel::choose, JournalModel::readOne, JournalModel::exportAndRecover}) {
        SCOPED_TRACE(stage);
        show(*page, stage);
        putAwayAText(*page->flow().currentContent());
        show(*page, stage == JournalModel::choose ? JournalModel::exportAndRecover : JournalModel::choose);
        show(*page, stage);
        // The stage is the page's own: a new page starts at the first.
        JournalPage fresh(*context);
        // Without this wait the new page could be compared before its rows are there.
        read(fresh);
        show(fresh, stage);
        EXPECT_EQ(viewState(*page->flow().currentContent()), viewState(*fresh.flow().currentContent()));
    }
}

}  // namespace
