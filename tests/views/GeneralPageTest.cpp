/*
 * Drives the general settings page with clicks, typed keys and stage switches, then reads the
 * outcome from the stored config, the shared model and the sheets that the frame raises. The page,
 * the frame and the sheets meet in the model: a choice made in a widget goes there, and the
 * widgets follow it back. Tests move between stages through `show`, which also runs the pending
 * events so that visibility checks see the new stage. Some effects land only once the event loop
 * runs, hence the waits on a condition. Two tests walk the stages and the sheets in both looks and
 * check that their text reads cleanly.
 */
#include "app/views/pages/general/GeneralPage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/theme/AppPalette.h"
#include "app/viewmodels/SettingsTransfer.h"
#include "app/viewmodels/pages/LanguageChoice.h"
#include "app/views/main/SettingsRestoreSheet.h"
#include "app/views/main/SettingsSearchSheet.h"
#include "app/views/main/SupportReportSheet.h"
#include "app/views/pages/FlowControls.h"
#include "app/views/pages/LanguagePicker.h"
#include "app/views/pages/PageKit.h"
#include "app/views/pages/RitualPageFlow.h"
#include "app/views/pages/connections/CredentialStatusView.h"
#include "support/ReadableText.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

class GeneralPageTest : public WindowFixture
{
protected:
    // The base set-up comes first so that the window is ready before a page is opened in it.
    // GoogleTest skips the test body when SetUp fails fatally, so the tests can use `page` without
    // checking it again.
    void SetUp() override
    {
        WindowFixture::SetUp();
        page = open<GeneralPage>(Page::general);
        ASSERT_NE(page, nullptr);
    }

    // Chooses the stage through the model rather than the page's own buttons, then checks that the
    // page followed. An ASSERT returns only from this helper, so after a failure here the calling
    // test still runs on.
    void show(GeneralModel::Stage stage)
    {
        model->setPageFlow(Page::general, stage);
        QCoreApplication::processEvents();
        // The enum's values double as positions in the stack, so moving a stage in one and not in
        // the other fails here.
        ASSERT_EQ(page->flow().stages().currentIndex(), stage);
    }

    // Borrowed from the window and not deleted here. Opening the page a second time must give this
    // same instance, which the tests check after a visit to another page.
    GeneralPage* page = nullptr;
};

TEST_F(GeneralPageTest, ReachableFromThePageListAndItsControlsSaveTheSettings)
{
    EXPECT_EQ(frame->pageWidget(Page::general), page);
    // A new stage changes this count, and it also has to fall between `appearance` and `data` to
    // be covered by the screenshot loop further down.
    EXPECT_EQ(page->flow().stages().count(), 7);
    EXPECT_EQ(page->flow().stages().currentIndex(), 0);
    EXPECT_TRUE(page->styleCards()[0]->selected());

    // Cards, swatches and marks are picked by position, so their order on the page is part of what
    // is checked: index 2 must be the dark card.
    QTest::mouseClick(page->appearanceCards()[2], Qt::LeftButton);
    EXPECT_EQ(store->config().appearance, u"dark"_s);
    EXPECT_TRUE(page->appearanceCards()[2]->selected());

    show(GeneralModel::personalisation);
    // Qt's key simulation only types ASCII.
    QTest::keyClicks(&page->firstName(), u"Lea"_s);
    // Read straight after the last key, with no Return and no change of focus, so typing alone has
    // to save the name.
    EXPECT_EQ(store->config().firstName, u"Lea"_s);
    QTest::mouseClick(page->swatches()[3], Qt::LeftButton);
    EXPECT_EQ(store->config().accent, u"foret"_s);
    EXPECT_TRUE(page->swatches()[3]->isChecked());
    QTest::mouseClick(page->missedMarks()[1], Qt::LeftButton);
    EXPECT_EQ(store->config().missedMark, u"dot"_s);

    show(GeneralModel::languagePresence);
    LanguagePicker& language = page->languagePicker();
    EXPECT_FALSE(language.restartRow().isVisible());
    // Qt emits `activated` only for a user's choice and not when code changes the index, so the
    // test emits it by hand. Looking the entry up by its language code keeps this independent of
    // the order of the list.
    language.menu().activated(language.menu().findData(u"en"_s));
    EXPECT_TRUE(language.restartRow().isVisible());
    // Emitting the signal does not move the combo box by itself. Finding English current shows
    // that the picker took the choice and set its own menu to match.
    EXPECT_EQ(language.menu().currentData().toString(), u"en"_s);
    page->showMenuBarIcon().click();
    EXPECT_FALSE(store->config().showMenuBarIcon);

    show(GeneralModel::reminder);
    page->reminderToggle().click();
    EXPECT_FALSE(store->config().reminderEnabled);
    EXPECT_FALSE(page->reminderTime().isEnabled());

    show(GeneralModel::data);
    // The window's fixture lists every page: the switch starts on.
    page->advancedMode().click();
    EXPECT_FALSE(store->config().advancedMode);
    // The memory section goes away together with advanced mode, on the same stage and without
    // leaving it.
    EXPECT_FALSE(page->memorySection().isVisible());

    // Leaving and coming back from the list starts on the first stage.
    ASSERT_NE(open<QWidget>(Page::today), nullptr);
    EXPECT_EQ(open<GeneralPage>(Page::general), page);
    EXPECT_EQ(page->flow().stages().currentIndex(), 0);
}

TEST_F(GeneralPageTest, BackupButtonsExportImportAndStopDuringACommitment)
{
    show(GeneralModel::backups);
    // Nothing has been restored yet, so there is no earlier state to return to. The import test
    // below shows this button after a restore.
    EXPECT_FALSE(page->previousButton().isVisible());
    EXPECT_FALSE(page->backupMessage().isVisible());
    EXPECT_FALSE(page->cloudToggle().isEnabled());

    const QString path = root.path() + u"/"_s + SettingsTransfer::exportName();
    // Set once for both clicks: the file dialogs of the export and of the import give this path,
    // so the second click reads the file the first one wrote.
    dialogs.fileNow = path;
    QTest::mouseClick(&page->exportButton(), Qt::LeftButton);
    EXPECT_TRUE(page->backupMessage().isVisible());
    EXPECT_EQ(page->backupMessage().text(), u"Réglages exportés : Réglages Zelmar.json"_s);
    QTest::mouseClick(&page->importButton(), Qt::LeftButton);
    // An import changes no setting by itself. It leaves a proposal in the model, which waits for
    // the user's confirmation.
    ASSERT_TRUE(model->settingsRestore());

    Engagement engagement;
    // From yesterday to twenty days ahead, on all seven weekdays, so the commitment is in force at
    // the fake clock's time whatever weekday that is.
    engagement.since = fakeClock.now().addDays(-1);
    engagement.until = fakeClock.now().addDays(20);
    engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    model->setEngagement(engagement);
    // Only the way in is closed. Exporting changes no setting, so it stays available during a
    // commitment.
    EXPECT_FALSE(page->importButton().isEnabled());
    EXPECT_TRUE(page->exportButton().isEnabled());
}

TEST_F(GeneralPageTest, TheBackupStageOpensOnTheKeyProtectionWhoseRetryReloadsTheDraft)
{
    // The Dock has no counterpart on this desktop: the presence section offers only the tray icon.
    show(GeneralModel::languagePresence);
    for (const QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        EXPECT_NE(button->accessibleName(), u"Afficher dans la barre des tâches"_s);
        EXPECT_NE(button->text(), u"Afficher dans la barre des tâches"_s);
    }

    show(GeneralModel::backups);
    // Key protection, the recovery of the synced copies, the settings file, then the synced copy switch.
    const auto top = [&](const QWidget* widget) {
        // A widget's own y() counts from its parent, and these sections may sit in different
        // parents. Mapping to the page gives heights that can be compared.
        return widget->mapTo(page, QPoint()).y();
    };
    CredentialStatusView& keys = page->credentialStatus();
    const auto* recovery = page->findChild<QWidget*>(u"cloud-recovery"_s);
    ASSERT_NE(recovery, nullptr);
    EXPECT_LT(top(&keys), top(recovery));
    EXPECT_LT(top(recovery), top(&page->settingsSection()));
    EXPECT_LT(top(&page->settingsSection()), top(&page->backupSection()));
    // Without an error the button does not exist at all, so callers must test for null and not
    // just for visibility.
    EXPECT_EQ(keys.retryAccessButton(), nullptr);

    // The failure has to be in place before the draft is set, because it is that change which
    // makes the store meet the vault and raise the error.
    vault->loadFailure = CredentialVault::Failure::unreadable;
    Config changed = model->draft();
    changed.why = u"raté"_s;
    model->setDraft(changed);
    ASSERT_TRUE(store->credentialError());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return keys.retryAccessButton() != nullptr && keys.retryAccessButton()->isVisible(); }));

    // Retrying while the vault still refuses keeps the warning; once it reads, the reassuring line returns.
    keys.retryAccessButton()->click();
    // `qWaitFor` returns at once when its condition already holds, and the button was there before
    // the click. Running the events first lets the retry take effect before the button is looked
    // for again.
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return keys.retryAccessButton() != nullptr; }));
    vault->loadFailure.reset();
    keys.retryAccessButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return keys.retryAccessButton() == nullptr; }));
    EXPECT_FALSE(store->credentialError());
    // After a successful retry the draft and the stored config agree, so neither holds a change
    // that the other lacks.
    EXPECT_EQ(model->draft(), store->config());
}

TEST_F(GeneralPageTest, TheDiagnosticListsNineChecksWhoseLinksOpenTheirPages)
{
    show(GeneralModel::diagnostic);
    // Direct children only: a deeper search would also count the labels and buttons inside each
    // row and give more than nine.
    const QList<QWidget*> rows = page->checkRows().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(rows.size(), 9);
    // No emergency code yet: its row links to the emergency page.
    auto* link = rows[3]->findChild<QPushButton*>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), u"Choisir mon code"_s);
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(model->page(), Page::emergency);
}

TEST_F(GeneralPageTest, ScreenshotsOfEachStageInLightAndDark)
{
    configure([](Config& c) { c.resetHour = 7; });
    progress([&](AppState& s) {
        s.anomalies.push_back({fakeClock.now().addDays(-2), Anomaly::Kind::clockBack, 14, true});
        s.anomalies.push_back({fakeClock.now().addDays(-1), Anomaly::Kind::missedLaunch, 0, false});
    });
    // Message, language and agent state are set before the loops, so both looks are drawn from the
    // same state and differ only in their colours.
    model->setBackupMessage(u"Réglages exportés : Réglages Zelmar.json"_s);
    model->setLanguage(u"en"_s);
    model->setAgentLoaded(false);
    frame->resize(MainFrame::maxWidth, 1000);
    for (const bool dark : {false, true}) {
        const QString look = dark ? u"dark"_s : u"light"_s;
        frame->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
        // The loop counts in int because the enum has no increment, and casts back for `show`. It
        // relies on the stages having consecutive values from `appearance` to `data`. Stage 2 in
        // the light look is checked under the name `general/2-light`.
        for (int stage = GeneralModel::appearance; stage <= GeneralModel::data; ++stage) {
            show(static_cast<GeneralModel::Stage>(stage));
            const QString name = u"general/%1-%2"_s.arg(stage).arg(look);
            EXPECT_TRUE(readsCleanly(*page, name)) << name.toStdString();
        }
    }
    // A default palette sets no colour of its own, so the frame goes back to the inherited ones.
    frame->setPalette(QPalette());
}

// The welcome shows the compact form; both forms follow one choice, so a change made in one shows in the
// other.
TEST_F(GeneralPageTest, TheCompactPickerKeepsItsWidthAndOffersTheRestart)
{
    int relaunched = 0;
    // A counter takes the place of the real restart, so the button can be pressed without ending
    // the test process.
    context->relaunch = [&] {
        ++relaunched;
    };
    // Declared before the picker built on it, so it is destroyed after it.
    LanguageChoice choice(*context);
    LanguagePicker compact(choice, true, nullptr);
    // The width leaves room to spare. The check below can then tell a menu kept at its size hint
    // from one stretched across the row.
    compact.resize(640, compact.sizeHint().height());
    compact.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&compact));
    EXPECT_FALSE(compact.restartRow().isVisible());
    EXPECT_EQ(compact.menu().width(), compact.menu().sizeHint().width());

    compact.menu().activated(compact.menu().findData(u"de"_s));
    EXPECT_EQ(model->language(), u"de"_s);
    EXPECT_TRUE(compact.restartRow().isVisible());
    show(GeneralModel::languagePresence);
    EXPECT_EQ(page->languagePicker().menu().currentData().toString(), u"de"_s);
    EXPECT_TRUE(page->languagePicker().restartRow().isVisible());
    EXPECT_TRUE(readsCleanly(compact, u"general/compact-language"_s));

    // The total of 1 proves two things: the button restarts, and picking German did not, since
    // that would have made it 2.
    QTest::mouseClick(&compact.restartButton(), Qt::LeftButton);
    EXPECT_EQ(relaunched, 1);
}

TEST_F(GeneralPageTest, TheSearchLandsOnTheBackupSectionOfItsStage)
{
    // Starts on another stage, so that ending on the backups proves that the search moved the
    // page.
    show(GeneralModel::personalisation);
    QTest::mouseClick(&frame->searchButton(), Qt::LeftButton);
    SettingsSearchSheet* search = frame->searchSheet();
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(&search->field(), u"sauvegarde"_s);
    ASSERT_EQ(search->resultButtons().size(), 3);
    EXPECT_EQ(search->resultButtons()[0]->text(), u"Général › Sauvegarde"_s);
    // Return in the field takes the first result, which is why the text at index 0 is checked
    // above.
    QTest::keyClick(&search->field(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->searchSheet() == nullptr; }));
    EXPECT_EQ(page->flow().stages().currentIndex(), GeneralModel::backups);
    // The target is a one-time request that goes empty once it has been dealt with. The position
    // on screen is checked only after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->searchTarget(); }));
    EXPECT_TRUE(page->backupSection().isVisible());
    // `isVisible` stays true for a section scrolled out of view. The visible region is clipped by
    // the parents, so a height above zero shows that part of the section is really on screen.
    EXPECT_TRUE(page->backupSection().visibleRegion().boundingRect().height() > 0);

    // A later visit from the list starts on the first stage again.
    ASSERT_NE(open<QWidget>(Page::today), nullptr);
    ASSERT_EQ(open<GeneralPage>(Page::general), page);
    EXPECT_EQ(page->flow().stages().currentIndex(), 0);
}

TEST_F(GeneralPageTest, AnImportOpensThePreviewWhoseConfirmationRestores)
{
    // Hour 6 goes into the file and hour 9 is then set in the config, so the two directions cannot
    // be confused: confirming must give 6, and going back must propose 9.
    configure([](Config& c) { c.resetHour = 6; });
    const QString path = root.path() + u"/r.json"_s;
    SettingsTransfer::exportTo(*context, path);
    configure([](Config& c) { c.resetHour = 9; });
    // Skips the page's button and the file dialog. The sheet is read right after the call, so the
    // frame has to raise it during the import and not on a later event.
    SettingsTransfer::importFrom(*context, path);
    SettingsRestoreSheet* sheet = frame->restoreSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    EXPECT_FALSE(sheet->failedLine().isVisible());
    EXPECT_FALSE(sheet->engagedLine().isVisible());
    QTest::mouseClick(&sheet->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(store->config().resetHour, 6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->restoreSheet() == nullptr; }));

    // Back to what the restore replaced, through the same sheet; Escape cancels.
    show(GeneralModel::backups);
    ASSERT_TRUE(page->previousButton().isVisible());
    QTest::mouseClick(&page->previousButton(), Qt::LeftButton);
    ASSERT_NE(frame->restoreSheet(), nullptr);
    // The restore kept the config it replaced. It comes back as an ordinary proposal in the same
    // sheet, still to be confirmed.
    EXPECT_EQ(frame->restoreSheet()->preview().proposal().imported.resetHour, 9);
    QTest::keyClick(frame->restoreSheet(), Qt::Key_Escape);
    EXPECT_FALSE(model->settingsRestore());
}

TEST_F(GeneralPageTest, ClosingTheReportSheetGivesTheKeyboardBackToItsButton)
{
    show(GeneralModel::diagnostic);
    QTest::mouseClick(&page->prepareButton(), Qt::LeftButton);
    ASSERT_NE(frame->reportSheet(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->reportSheet()));
    QTest::keyClick(frame->reportSheet(), Qt::Key_Escape);
    EXPECT_FALSE(model->supportReport());
    // The request for focus is a flag on the button that drops once it has been handled. Waiting
    // for that keeps the focus check below from running too early.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->prepareButton().focusRequested(); }));
    // `hasFocus` is true only inside the active window, and closing a sheet need not activate the
    // frame, so the test activates it and waits.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    EXPECT_TRUE(page->prepareButton().hasFocus());
}

TEST_F(GeneralPageTest, ScreenshotsOfTheSheetsInLightAndDark)
{
    configure([](Config& c) { c.resetHour = 7; });
    for (const bool dark : {false, true}) {
        const QString look = dark ? u"dark"_s : u"light"_s;
        const QPalette palette = AppPalette::make(look, u"system"_s, QPalette());
        frame->setPalette(palette);

        SettingsTransfer::exportTo(*context, root.path() + u"/r.json"_s);
        SettingsTransfer::importFrom(*context, root.path() + u"/r.json"_s);
        ASSERT_NE(frame->restoreSheet(), nullptr);
        // Qt does not pass a palette down to a child that is a window of its own, so each sheet
        // gets it directly. Otherwise the dark turn would show sheets in other colours than the
        // frame.
        frame->restoreSheet()->setPalette(palette);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->restoreSheet()));
        EXPECT_TRUE(readsCleanly(*frame->restoreSheet(), u"general/restore-%1"_s.arg(look)));
        // Clearing the proposal takes the sheet down before the report sheet is raised, and lets
        // the next turn of the loop open a new one with its own palette.
        model->setSettingsRestore(std::nullopt);

        page->model().prepareReport();
        ASSERT_NE(frame->reportSheet(), nullptr);
        frame->reportSheet()->setPalette(palette);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->reportSheet()));
        EXPECT_TRUE(readsCleanly(*frame->reportSheet(), u"general/report-%1"_s.arg(look)));
        QTest::keyClick(frame->reportSheet(), Qt::Key_Escape);
        EXPECT_FALSE(model->supportReport());

        model->setSearchPresented(true);
        ASSERT_NE(frame->searchSheet(), nullptr);
        frame->searchSheet()->setPalette(palette);
        QTest::keyClicks(&frame->searchSheet()->field(), u"sauve"_s);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->searchSheet()));
        EXPECT_TRUE(readsCleanly(*frame->searchSheet(), u"general/search-%1"_s.arg(look)));
        model->setSearchPresented(false);
        // Lets the closing of the search sheet run its course before the next look begins.
        QCoreApplication::processEvents();
    }
    frame->setPalette(QPalette());
}

}  // namespace
