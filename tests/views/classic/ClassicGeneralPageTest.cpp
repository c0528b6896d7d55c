/*
 * Drives the classic General page: its controls, the diagnostic, the support report, export and
 * import, and the scroll to a search result. An edit goes from the control to the settings draft
 * and from there to the store, where the tests read it back. The diagnostic's rows follow the
 * draft, the login agent's answer and the recorded anomalies. Some tests cross to the film layout
 * and back; the page they held is then gone and must be fetched again. Waits stand where the page
 * finishes its work in a later turn of the event loop.
 */
#include "app/views/classic/ClassicGeneralPage.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimeEdit>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "app/theme/AppPalette.h"
#include "app/viewmodels/pages/general/GeneralModel.h"
#include "app/views/film/general/GeneralPage.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/LanguagePicker.h"
#include "app/views/window/SupportReportSheet.h"
#include "support/ReadableText.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

class ClassicGeneralPageTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The classic page exists only in the classic layout, so the switch comes before the
        // lookup.
        layout(u"macos"_s);
        page = open<ClassicGeneralPage>(Page::general);
        ASSERT_NE(page, nullptr);
    }

    /// Switches the window to the layout stored as `style`.
    void layout(const QString& style)
    {
        Config draft = model->settingsDraft().draft();
        draft.appStyle = style;
        model->settingsDraft().setDraft(draft);
        QCoreApplication::processEvents();
    }

    /// A search result for the section `anchor` of the General page, picked now.
    void search(const QString& anchor)
    {
        // The identifier is made from the anchor: « settings-backup » gives «
        // topic.settings-backup ». The anchor also fills the last field, where a real result
        // carries a readable name.
        model->navigation().setSearchTarget(
            SettingsSearch::Target{u"topic."_s + anchor, u"general"_s, anchor, anchor});
    }

    ClassicGeneralPage* page = nullptr;
};

TEST_F(ClassicGeneralPageTest, ItsControlsEditTheDraftThatTheWindowSaves)
{
    EXPECT_EQ(frame->pageWidget(Page::general), page);
    page->advancedMode().click();
    // No events are run between the click and this check: the edit has reached the store by the
    // time click() returns.
    EXPECT_FALSE(store->config().advancedMode);

    page->reminderToggle().click();
    EXPECT_FALSE(store->config().reminderEnabled);
    EXPECT_FALSE(page->reminderTime().isEnabled());
    page->reminderToggle().click();
    // One edit of the time fills two settings, here the hour 7 and the minute 30.
    page->reminderTime().setTime(QTime(7, 30));
    EXPECT_EQ(store->config().reminderHour, 7);
    EXPECT_EQ(store->config().reminderMinute, 30);
    // The footer names the ritual's time, not the reminder's.
    EXPECT_TRUE(page->reminderNote().text().contains(u"« Demain à 00:00 : ton zelmar »"_s));

    QTest::mouseClick(page->swatches()[3], Qt::LeftButton);
    EXPECT_EQ(store->config().accent, u"foret"_s);
    EXPECT_TRUE(page->swatches()[3]->isChecked());

    // The resume copy shows only while there is one.
    EXPECT_FALSE(page->memorySection().isVisible());

    // "Pas à pas" brings the film layout back at once.
    ASSERT_EQ(page->styleChoices().size(), 2U);
    // Index 0 is the film style and index 1 the classic one, in the same order as the film page's
    // style cards.
    EXPECT_TRUE(page->styleChoices()[1]->isChecked());
    page->styleChoices()[0]->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(store->config().appStyle, u"film"_s);
    // The classic page went with its layout, so `page` must not be used from here on.
    EXPECT_NE(qobject_cast<GeneralPage*>(frame->pageWidget(Page::general)), nullptr);
}

TEST_F(ClassicGeneralPageTest, TheKeyboardQuestionCanBeAnsweredAgainWhereTheDesktopHasOne)
{
    // isHidden() speaks of the section itself, whatever the state of the widgets around it, so the
    // window need not be on screen.
    EXPECT_TRUE(page->keyboardGrabSection().isHidden());
    int asked = 0;
    context->askKeyboardGrab = [&asked] {
        ++asked;
    };
    // Assigning the hook tells the page nothing; a change of settings makes it look again. The
    // hour itself does not matter here.
    configure([](Config& c) { c.resetHour = 8; });
    ASSERT_FALSE(page->keyboardGrabSection().isHidden());
    auto* button = page->keyboardGrabSection().findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(asked, 1);
}

TEST_F(ClassicGeneralPageTest, TheWheelScrollsTheFormWithoutChangingTheChoiceUnderThePointer)
{
    frame->show();
    QCoreApplication::processEvents();
    page->verticalScrollBar()->setValue(0);
    const QList<QComboBox*> lists = page->findChild<LanguagePicker*>()->findChildren<QComboBox*>();
    ASSERT_FALSE(lists.isEmpty());
    const QList<QAbstractSpinBox*> numbers = page->findChildren<QAbstractSpinBox*>();
    ASSERT_FALSE(numbers.isEmpty());
    for (QWidget* field : {static_cast<QWidget*>(lists.front()), static_cast<QWidget*>(numbers.front())}) {
        // The two kinds of field share no accessor for their text: a combo box has the property «
        // currentText », a spin box has « text ». Asking for a property that a widget lacks gives
        // an invalid value, which picks the branch.
        const QString before = field->property("currentText").isValid()
                                   ? field->property("currentText").toString()
                                   : field->property("text").toString();
        // A wheel turned over the field must not hand it the focus either.
        EXPECT_NE(field->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus) << field->metaObject()->className();
        // Read again for each field, since the first wheel has already moved the form. The form
        // needs room left below for the second one, or the final check could not hold.
        const int scrolled = page->verticalScrollBar()->value();
        const QPointF inside = QRectF(field->rect()).center();
        // A turn of -120 is one notch of an ordinary wheel, towards the user. The pixel delta
        // stays empty, as for a mouse without fine scrolling.
        QWheelEvent down(inside,
                         field->mapToGlobal(inside),
                         QPoint(),
                         QPoint(0, -120),
                         Qt::NoButton,
                         Qt::NoModifier,
                         Qt::NoScrollPhase,
                         false);
        // Sent straight to the field, so the real pointer plays no part. The form scrolls only if
        // the field lets the event go on to its parents.
        QCoreApplication::sendEvent(field, &down);
        const QString after = field->property("currentText").isValid()
                                  ? field->property("currentText").toString()
                                  : field->property("text").toString();
        EXPECT_EQ(after, before) << field->metaObject()->className();
        EXPECT_GT(page->verticalScrollBar()->value(), scrolled) << field->metaObject()->className();
    }
}

TEST_F(ClassicGeneralPageTest, TheDiagnosticCountsAnUnknownAgentAsFineAndListsTheTenNewestAnomalies)
{
    // No value means that the agent has not answered yet, which is different from the answer
    // false.
    model->systemChecks().setAgentLoaded(std::nullopt);
    // Direct children only: a row's own labels and buttons are widgets too and would spoil the
    // count.
    const QList<QWidget*> checks = page->checkRows().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(checks.size(), 9);
    // The login agent not answered yet: no fix to show.
    EXPECT_EQ(checks[2]->findChildren<QLabel*>().size(), 2);
    EXPECT_EQ(page->diagnosticNote().text(),
              u"Règle les points en orange pour que le zelmar te protège vraiment."_s);

    const QList<QLabel*> empty = page->anomalyRows().findChildren<QLabel*>();
    ASSERT_EQ(empty.size(), 2);  // the shield, then its line
    EXPECT_EQ(empty[1]->text(), u"Aucune anomalie détectée."_s);
    // Makes twelve anomalies, for 2 to 13 minutes. The number also sets the age: 2 lies twelve
    // days back, 13 only one. The ten newest therefore run from 13 down to 4, and 3 and 2 drop
    // out.
    for (int minutes = 2; minutes < 14; ++minutes) {
        progress([&](AppState& s) {
            s.anomalies.push_back(
                {fakeClock.now().addDays(minutes - 14), Anomaly::Kind::clockBack, minutes, false});
        });
    }
    // Collected after the loop, since the list now holds anomalies in place of the two labels of
    // its empty state.
    const QList<QWidget*> anomalies = page->anomalyRows().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(anomalies.size(), 10);
    // The sentence is the row's second label, as in the empty state above.
    const auto firstText = [](QWidget* row) {
        return row->findChildren<QLabel*>().at(1)->text();
    };
    EXPECT_EQ(firstText(anomalies.front()), u"Heure de l'ordinateur reculée de 13 minutes"_s);
    EXPECT_EQ(firstText(anomalies.back()), u"Heure de l'ordinateur reculée de 4 minutes"_s);

    // A failing check with a page links to it.
    auto* link = checks[3]->findChild<QPushButton*>();
    // `checks` was collected before the twelve anomalies came in, so this relies on the page
    // keeping its rows when it reads the diagnostic again.
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), u"Choisir mon code"_s);
    link->click();
    EXPECT_EQ(model->navigation().page(), Page::emergency);
}

TEST_F(ClassicGeneralPageTest, AFixLinkKeepsTheKeyboardWhileTheDiagnosticIsReadAgain)
{
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    // Starts from an unanswered agent, so that the answer given further down is a real change.
    model->systemChecks().setAgentLoaded(std::nullopt);
    // Becomes null if the page deletes the button, which the check after the three updates relies
    // on.
    QPointer<QPushButton> link;
    for (QPushButton* button : page->checkRows().findChildren<QPushButton*>()) {
        if (button->text() == u"Choisir mon code"_s) {
            link = button;
        }
    }
    ASSERT_TRUE(link);
    link->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(link->hasFocus());

    // A draft edit, the login agent's answer and a new anomaly each read the diagnostic again.
    Config draft = model->settingsDraft().draft();
    draft.why = u"Pour moi"_s;
    model->settingsDraft().setDraft(draft);
    QCoreApplication::processEvents();
    // The events run after each change let the page finish one reading before the next begins, so
    // the link has to survive three separate ones.
    model->systemChecks().setAgentLoaded(true);
    QCoreApplication::processEvents();
    progress([&](AppState& s) {
        s.anomalies.push_back({fakeClock.now().addDays(-1), Anomaly::Kind::clockBack, 12, false});
    });
    QCoreApplication::processEvents();
    ASSERT_TRUE(link) << "the row kept its link";
    EXPECT_EQ(QApplication::focusWidget(), link.data());
    // The key goes to whatever holds the focus, not to `link` by name, so it follows the path of a
    // real key press.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(model->navigation().page(), Page::emergency);
}

TEST_F(ClassicGeneralPageTest, ClosingTheReportSheetGivesTheKeyboardBackToItsButton)
{
    page->prepareButton().click();
    ASSERT_NE(frame->reportSheet(), nullptr);
    // The sheet must be on screen before it is sent a key.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->reportSheet()));
    QTest::keyClick(frame->reportSheet(), Qt::Key_Escape);
    EXPECT_FALSE(model->support().supportReport());
    // The button asks for the focus and may get it only later; the wait ends once that request is
    // settled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->prepareButton().focusRequested(); }));
    // hasFocus() needs an active window, and closing the sheet does not guarantee that the main
    // one is active again.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    EXPECT_TRUE(page->prepareButton().hasFocus());
}

TEST_F(ClassicGeneralPageTest, ASettingsFileGoesFromOneLayoutToTheOtherButNeverIntoTheDataFolder)
{
    configure([](Config& c) { c.resetHour = 6; });
    const QString classicFile = root.path() + u"/classique.json"_s;
    // The fake dialogs answer with this path when the page asks for a file.
    dialogs.fileNow = classicFile;
    page->exportButton().click();
    EXPECT_EQ(page->backupMessage().text(), u"Réglages exportés : classique.json"_s);

    // The film page imports it...
    layout(u"film"_s);
    auto* film = open<GeneralPage>(Page::general);
    ASSERT_NE(film, nullptr);
    // The current hour must differ from the 6 in the file, or the check below could not tell an
    // import from the settings already there.
    configure([](Config& c) { c.resetHour = 9; });
    film->importButton().click();
    // An import ends later and leaves a restore waiting in the model; what the file held is read
    // from `imported`.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->backup().settingsRestore().has_value(); }));
    EXPECT_EQ(model->backup().settingsRestore()->imported.resetHour, 6);
    // Cleared so that the second wait cannot end at once on this first restore.
    model->backup().setSettingsRestore(std::nullopt);

    // ...and the classic page imports what the film page wrote.
    const QString filmFile = root.path() + u"/film.json"_s;
    dialogs.fileNow = filmFile;
    film->exportButton().click();
    layout(u"macos"_s);
    page = open<ClassicGeneralPage>(Page::general);
    ASSERT_NE(page, nullptr);
    // The film page exported 9, so the setting moves to 5 before that file is read back.
    configure([](Config& c) { c.resetHour = 5; });
    page->importButton().click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->backup().settingsRestore().has_value(); }));
    EXPECT_EQ(model->backup().settingsRestore()->imported.resetHour, 9);
    model->backup().setSettingsRestore(std::nullopt);

    // A link that leads into the data folder is refused like the folder itself.
    const QString link = root.path() + u"/vers-les-donnees"_s;
    // The path chosen next does not contain the data folder's name; only following the link shows
    // where it leads.
    ASSERT_TRUE(QFile::link(store->directory(), link));
    dialogs.fileNow = link + u"/r.json"_s;
    page->exportButton().click();
    EXPECT_EQ(page->backupMessage().text(), u"Choisis un dossier en dehors des données de Zelmar."_s);
    // Refusing with a message is not enough: the file must not have been written either.
    EXPECT_FALSE(QFile::exists(store->directory() + u"/r.json"_s));
}

TEST_F(ClassicGeneralPageTest, ChoosingTheClassicStyleOnTheFilmPageLandsOnTheClassicStyleChoice)
{
    layout(u"film"_s);
    auto* film = open<GeneralPage>(Page::general);
    ASSERT_NE(film, nullptr);
    QAbstractButton* classic = film->styleCards()[1];
    classic->setFocus();
    QTest::mouseClick(classic, Qt::LeftButton);
    // Run twice, because the switch may post work of its own that only the next turn handles.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The page from SetUp() was lost with the switch to film, so the new one is fetched, without
    // open(), to keep the view as the switch left it.
    page = qobject_cast<ClassicGeneralPage*>(frame->pageWidget(Page::general));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->isVisible(); }));
    // Leaves time for scrolling and focus to settle before they are checked.
    QTest::qWait(50);
    // The choice just made is in view, the keyboard on it, as it was on the film page.
    QPushButton* chosen = page->styleChoices()[1];
    EXPECT_TRUE(chosen->isChecked());
    // Comparing sizes asks for the whole button: one cut by the edge of the view has a smaller
    // visible region.
    EXPECT_EQ(chosen->visibleRegion().boundingRect().size(), chosen->size());
    EXPECT_TRUE(chosen->hasFocus());
}

TEST_F(ClassicGeneralPageTest, ASearchResultScrollsToItsSectionOnceAndIsForgotten)
{
    ASSERT_EQ(page->verticalScrollBar()->value(), 0);
    search(u"settings-backup"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->navigation().searchTarget(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->verticalScrollBar()->value() > 0; }));
    EXPECT_FALSE(page->backupSection().visibleRegion().isEmpty());
    // A section near the end cannot reach the top, because the form stops at its maximum. The
    // exact position is therefore checked only when there was room to scroll further.
    if (page->verticalScrollBar()->value() < page->verticalScrollBar()->maximum()) {
        EXPECT_EQ(page->backupSection().mapTo(page->viewport(), QPoint(0, 0)).y(), 0)
            << "the section starts at the top of the visible area";
    }

    // A result for this page that names no section is left for the window.
    model->navigation().setSearchTarget(
        SettingsSearch::Target{u"topic.general"_s, u"general"_s, std::nullopt, u"Général"_s});
    // Two turns give the page the chance to take the result, so its survival means that the page
    // left it alone.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(model->navigation().searchTarget());

    // A result for another page waits for it untouched.
    model->navigation().setSearchTarget(
        SettingsSearch::Target{u"topic.webhook"_s, u"connections"_s, u"webhook"_s, u"Webhook"_s});
    QCoreApplication::processEvents();
    EXPECT_TRUE(model->navigation().searchTarget());
}

TEST_F(ClassicGeneralPageTest, ScreenshotsInSimpleAndAdvancedModeAndAtASearchTargetInLightAndDark)
{
    configure([](Config& c) { c.resetHour = 7; });
    progress([&](AppState& s) {
        s.anomalies.push_back({fakeClock.now().addDays(-2), Anomaly::Kind::clockBack, 14, true});
        s.anomalies.push_back({fakeClock.now().addDays(-1), Anomaly::Kind::missedLaunch, 0, false});
    });
    model->backup().setBackupMessage(u"Réglages exportés : Réglages Zelmar.json"_s);
    // A failed check adds its fix to the diagnostic, so the pictures include a row that needs
    // attention.
    model->systemChecks().setAgentLoaded(false);
    for (const QSize& size : windowSizes()) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            const QString look = dark ? u"dark"_s : u"light"_s;
            frame->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
            for (const bool advanced : {false, true}) {
                Config draft = model->settingsDraft().draft();
                draft.advancedMode = advanced;
                model->settingsDraft().setDraft(draft);
                // The search at the end of the previous palette left the form scrolled down, so
                // these pictures start from the top again.
                page->verticalScrollBar()->setValue(0);
                QCoreApplication::processEvents();
                const QString name =
                    u"classic-general/%1-%2"_s.arg(advanced ? u"advanced"_s : u"simple"_s, look);
                EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
            }
            // Runs after both modes have been drawn, so the form is still in advanced mode for
            // this picture.
            search(u"settings-backup"_s);
            // The target is forgotten once used and the section is then in view; a picture taken
            // sooner could show the form before it scrolled.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !model->navigation().searchTarget(); }));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !page->backupSection().visibleRegion().isEmpty(); }));
            const QString name = u"classic-general/search-%1"_s.arg(look);
            EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
        }
    }
    frame->setPalette(QPalette());
}

}  // namespace
