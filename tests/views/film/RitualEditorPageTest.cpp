/*
 * Exercises the ritual editor page in a shown window: the list of folders, the staged flow of one
 * folder, its advanced form, and the icon and application pickers. Tests act through clicks and
 * keys or by setting the navigation and editor models, let the event loop run with settle(), then
 * compare the widgets with the draft and the store. Widgets may be replaced when the models
 * change, so many are looked up again after a change, and a QPointer is held where the test
 * demands that the same widget survives. The clock stands at noon on Monday 9 March 2026, which
 * the pending block schedules rely on.
 */
#include "app/views/film/editor/RitualEditorPage.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/theme/AppPalette.h"
#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/pages/editor/FolderEditorModel.h"
#include "app/viewmodels/pages/editor/StepListEditing.h"
#include "app/viewmodels/pages/editor/StepRowsModel.h"
#include "app/views/film/FilmDashboard.h"
#include "app/views/kit/FilmStyle.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/symbols/SymbolView.h"
#include "app/views/shared/IconPicker.h"
#include "app/views/shared/RitualPageFlow.h"
#include "app/views/shared/StepBadges.h"
#include "app/views/shared/editor/ApplicationPicker.h"
#include "app/views/shared/editor/ComposerCards.h"
#include "app/views/window/SettingsSearchSheet.h"
#include "core/policy/Rituals.h"
#include "core/records/RitualLength.h"
#include "core/store/Store.h"
#include "support/DarkPalette.h"
#include "support/ReadableText.h"
#include "support/ViewState.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

// The clickable face whose accessible name is `name`, under `root`.
QAbstractButton* face(QWidget& root, const QString& name)
{
    for (QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
        // isVisible() is also false when a parent is hidden, so a face of the same name on a stage
        // that is not showing is passed over. The first match wins, which matters when two folders
        // share a name.
        if (button->accessibleName() == name && button->isVisible()) {
            return button;
        }
    }
    return nullptr;
}

class RitualEditorPageTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Monday 9 March 2026, noon in Paris.
        at(QDateTime(QDate(2026, 3, 9), QTime(12, 0)));
        configure([](Config& c) {
            c.emergencySalt = u"SEL"_s;
            // The hash is computed from the salt, so the salt has to be set first.
            c.emergencyCodeHash = quickHash(u"123456"_s, c.emergencySalt);
        });
        page = open<RitualEditorPage>(Page::ritual);
        ASSERT_NE(page, nullptr);
    }

    // Lets queued changes reach the widgets. Work queued during the first turn can be left for the
    // next one, so two turns are made before a test reads the page.
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    RitualEditorPage* page = nullptr;
};

TEST_F(RitualEditorPageTest, FromANewStoreAMorningOfThreeStepsAndANightBlock)
{
    EXPECT_EQ(frame->detail().currentWidget(), page);
    // Stage 1 of the list is where new folders are made from templates; the existing folders are
    // on stage 0.
    model->navigation().setPageFlow(Page::ritual, 1);
    settle();
    QAbstractButton* block = face(*page, u"Blocage de nuit"_s);
    ASSERT_NE(block, nullptr);
    QTest::mouseClick(block, Qt::LeftButton);
    settle();
    ASSERT_EQ(store->config().programs.size(), 1U);
    EXPECT_TRUE(store->config().programs[0].isBlock());
    ASSERT_NE(page->editorFlow(), nullptr) << "the new block opens in the editor";

    // Finishing the flow brings the list back, with the morning folder and the block.
    model->ritualEditor().setFolderFlowStep(3);
    settle();
    // On step 3, the last one, the forward button ends the flow instead of advancing it, and the
    // model no longer names a folder.
    QTest::mouseClick(&page->editorFlow()->forward(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(model->ritualEditor().folderID());
    QAbstractButton* morning = face(*page, u"Matin"_s);
    ASSERT_NE(morning, nullptr);
    QTest::mouseClick(morning, Qt::LeftButton);
    settle();
    // The morning is known by this fixed word, while the programs are known by their UUID.
    EXPECT_EQ(model->ritualEditor().folderID(), u"matin"_s);

    StepListEditing& steps = page->model().stepList();
    // The list is emptied first, so the count of three below comes from the appended steps alone.
    steps.setSteps({});
    static_cast<void>(steps.append(StepKind::write));
    static_cast<void>(steps.append(StepKind::checklist));
    static_cast<void>(steps.append(StepKind::timer));
    settle();
    ASSERT_EQ(store->config().steps.size(), 3U);
    model->ritualEditor().setFolderFlowStep(1);
    settle();
    ASSERT_EQ(page->editorFlow()->stages().currentIndex(), 1);
    const QList<ComposerStepCard*> cards = page->findChildren<ComposerStepCard*>();
    // Cards that are hidden can still be among the page's children, so the visible ones are
    // counted.
    EXPECT_EQ(
        std::count_if(cards.cbegin(), cards.cend(), [](ComposerStepCard* card) { return card->isVisible(); }),
        3)
        << "one card per step";
}

TEST_F(RitualEditorPageTest, AFolderCardKeepsTheKeyboardAsTheGridFollowsItsSwitchAndAMove)
{
    configure([](Config& c) {
        // With the morning's card in front, the grid reads Matin, Lecture, Sport, Blocage, which
        // puts Sport at index 2.
        c.programs = {Rituals::make(u"lecture"_s), Rituals::make(u"sport"_s), Rituals::make(u"blocage"_s)};
    });
    settle();
    frame->activateWindow();
    // Keyboard focus is reported by QApplication for the active window, so the focus checks below
    // need this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    const auto switchOf = [this](const QString& name) -> SwitchButton* {
        QAbstractButton* card = face(*page, name);
        // The switch is not inside the clickable face but beside it on the same card, so the
        // search starts from the face's parent.
        return card == nullptr ? nullptr : card->parentWidget()->findChild<SwitchButton*>();
    };
    const auto cardAt = [this](int index) -> QWidget* {
        QAbstractButton* first = face(*page, u"Matin"_s);
        // Two levels up from the face: first its card, then the grid that lays the cards out.
        auto* grid = qobject_cast<AdaptiveGrid*>(first->parentWidget()->parentWidget());
        // The cards in their shown order: top to bottom, then left to right.
        std::vector<QWidget*> cards;
        // Direct children are the cards themselves; a deeper search would add the widgets inside
        // them to the order.
        for (QWidget* card : grid->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (card->isVisible()) {
                cards.push_back(card);
            }
        }
        std::sort(cards.begin(), cards.end(), [](QWidget* a, QWidget* b) {
            // Pairs compare y first and x next: cards at x 0 and 300 in the first row come before
            // a card at x 0 in the second. The order of creation plays no part, so a moved card is
            // found where it is drawn.
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        return index < static_cast<int>(cards.size()) ? cards[static_cast<std::size_t>(index)] : nullptr;
    };
    // A QPointer turns null when its widget is destroyed, so a card rebuilt after a change is
    // noticed instead of leaving a dangling pointer.
    QPointer<SwitchButton> toggle = switchOf(u"Sport"_s);
    ASSERT_TRUE(toggle);
    QPointer<QWidget> sport = toggle->parentWidget();
    // The focus is given as by the Tab key, and the Space key then works the switch without the
    // mouse.
    toggle->setFocus(Qt::TabFocusReason);

    // Switched off from the keyboard: the same switch keeps the focus, and the card its place.
    QTest::keyClick(toggle.data(), Qt::Key_Space);
    settle();
    // Index 1 in the programs is the same folder as index 2 in the grid, as the morning is not
    // part of the programs.
    EXPECT_FALSE(store->config().programs[1].enabled);
    ASSERT_TRUE(toggle) << "the card was rebuilt";
    EXPECT_EQ(QApplication::focusWidget(), toggle.data());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(cardAt(2), sport.data());

    // Another folder moved: the card takes its new place with the focus still in it.
    page->model().move(store->config().programs[0].id.toString(QUuid::WithoutBraces).toUpper(), 1);
    settle();
    ASSERT_TRUE(toggle);
    EXPECT_EQ(QApplication::focusWidget(), toggle.data());
    // Lecture moved one place down, so the programs read Sport, Lecture, Blocage and Sport's card
    // goes from index 2 to 1.
    EXPECT_EQ(cardAt(1), sport.data());
    QWidget* third = cardAt(2);
    ASSERT_NE(third, nullptr);
    EXPECT_NE(face(*third, u"Lecture"_s), nullptr);
}

TEST_F(RitualEditorPageTest, AFolderCardShowsItsFirstStepsItsLengthItsStateAndItsOverlap)
{
    configure([](Config& c) {
        // The default steps are removed so that the card's summary is worked out from the five
        // titles below.
        c.steps.clear();
        for (const QString& title : {u"Écrire"_s, u"Ranger"_s, u"Respirer"_s, u"Lire"_s, u"Marcher"_s}) {
            Step step = Step::make(StepKind::timer);
            step.title = title;
            c.steps.push_back(step);
        }
        // The same hours twice: each overlaps the other.
        c.programs = {Rituals::make(u"lecture"_s), Rituals::make(u"lecture"_s)};
    });
    settle();
    const auto shown = [](QWidget& card) {
        QStringList texts;
        for (QLabel* label : card.findChildren<QLabel*>()) {
            // Visibility is judged relative to the card, so the result does not depend on the card
            // itself being on screen.
            if (label->isVisibleTo(&card) && !label->text().isEmpty()) {
                texts << label->text();
            }
        }
        return texts;
    };
    QAbstractButton* morning = face(*page, u"Matin"_s);
    ASSERT_NE(morning, nullptr);
    const QStringList texts = shown(*morning);
    // Of five steps the card names three, and the line after them counts the rest: 5 - 3 = 2.
    for (const QString& expected : {u"Écrire"_s,
                                    u"Ranger"_s,
                                    u"Respirer"_s,
                                    u"Et 2 autres étapes"_s,
                                    RitualLength::label(store->config().steps),
                                    u"Modifier"_s}) {
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    }
    // The fourth title is covered by the count, so it must not be shown by name.
    EXPECT_FALSE(texts.contains(u"Lire"_s));
    const FolderStateLabel* state = morning->findChild<FolderStateLabel*>();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->isVisibleTo(morning));

    QAbstractButton* reading = face(*page, u"Lecture"_s);
    ASSERT_NE(reading, nullptr);
    // Both programs have the same name, so the face found is the first of the two, and the folder
    // named in its warning is the other one.
    EXPECT_TRUE(shown(*reading).contains(u"Chevauche « Lecture »"_s));
    const QList<SymbolView*> symbols = reading->findChildren<SymbolView*>();
    EXPECT_TRUE(std::any_of(symbols.cbegin(), symbols.cend(), [&](SymbolView* symbol) {
        // The symbol is required to be visible and not just present, as a card may hold symbols it
        // keeps hidden.
        return symbol->isVisibleTo(reading) && symbol->symbol() == u"exclamationmark.triangle.fill"_s;
    }));
}

TEST_F(RitualEditorPageTest, ScreenshotsInLightAndDark)
{
    configure([](Config& c) {
        Step lines = Step::make(StepKind::checklist, u"Préparer la journée"_s);
        lines.items = {u"Eau"_s, u"Agenda"_s};
        Step app = Step::make(StepKind::openApp, u"Notes"_s);
        app.bundleID = u"org.gnome.TextEditor"_s;
        app.appName = u"Éditeur de texte"_s;
        c.steps = {Step::defaultWrite(), lines, app};
        c.relockAfterMinutes = 90;
        Program block = Rituals::make(u"blocage"_s);
        block.pending = BlockSchedule{22, 30, 6, 0, {2, 3, 4, 5, 6}, true, false};
        // This is the day after the fixture's date, so the new schedule is still waiting when the
        // page is drawn.
        block.pendingFrom = u"2026-03-10"_s;
        c.programs = {Rituals::make(u"lecture"_s), block};
    });
    // The models take a program's identifier as upper case text without braces; QUuid writes lower
    // case with braces by default, so it is converted.
    const QString blockID = store->config().programs[1].id.toString(QUuid::WithoutBraces).toUpper();

    struct Shot
    {
        const char* name;
        std::function<void()> show;
    };

    // The order matters, as a shot sets just what differs from the one before: "morning-1" relies
    // on the folder opened by "morning-0". The first shot clears the folder, so the list can be
    // started again for the next palette and size.
    const std::vector<Shot> shots = {
        {"list-0",
         [&] {
             model->ritualEditor().setFolderID(std::nullopt);
             model->navigation().setPageFlow(Page::ritual, 0);
         }},
        {"list-1",
         [&] {
             model->navigation().setPageFlow(Page::ritual, 1);
         }},
        {"morning-0",
         [&] {
             model->ritualEditor().setFolderID(u"matin"_s);
         }},
        {"morning-1",
         [&] {
             model->ritualEditor().setFolderFlowStep(1);
         }},
        {"morning-2",
         [&] {
             model->ritualEditor().setFolderFlowStep(2);
         }},
        {"morning-3",
         [&] {
             model->ritualEditor().setFolderFlowStep(3);
         }},
        {"advanced-0",
         [&] {
             model->ritualEditor().setComposerAdvanced(true);
         }},
        {"advanced-1",
         [&] {
             model->ritualEditor().setFolderOptionsStep(1);
         }},
        {"advanced-2",
         [&] {
             model->ritualEditor().setFolderOptionsStep(2);
         }},
        {"block-rules",
         [&] {
             // The folder changes from the morning to the block here, so the advanced form and its
             // stage are set again along with it.
             model->ritualEditor().setFolderID(blockID);
             model->ritualEditor().setComposerAdvanced(true);
             model->ritualEditor().setFolderOptionsStep(1);
         }},
        {"block-manage",
         [&] {
             model->ritualEditor().setFolderOptionsStep(2);
         }},
    };
    for (const QSize& size : windowSizes(1600)) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            frame->setPalette(dark ? darkPalette() : QPalette());
            // Eleven shots in two palettes make 22 checks for each window size. The name carries
            // the shot, the palette and the size, which tells a failure apart from the others.
            for (const Shot& shot : shots) {
                shot.show();
                settle();
                const QString name =
                    u"editor/%1-%2"_s.arg(QString::fromLatin1(shot.name), dark ? u"dark"_s : u"light"_s);
                EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
            }
        }
    }
}

TEST_F(RitualEditorPageTest, TheReasonIsKeptAsTypedAndTheHeaderFollowsARename)
{
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    model->ritualEditor().setFolderID(u"matin"_s);
    settle();
    FolderEditorModel* morning = page->model().editor();
    ASSERT_NE(morning, nullptr);
    // Stage 1 of the advanced form holds the rules, and the field for the reason is among them.
    morning->openAdvanced(1);
    settle();
    // The field is looked up anew at each call, because an edit may rebuild the editor and an
    // earlier pointer would then be stale.
    const auto reasonField = [this] {
        for (QPlainTextEdit* field : page->findChildren<QPlainTextEdit*>()) {
            if (field->accessibleName() == u"Ta raison"_s && field->isVisible()) {
                return field;
            }
        }
        // The cast gives the null the same type as the pointer returned above; the lambda's return
        // type could not be deduced from a bare nullptr.
        return static_cast<QPlainTextEdit*>(nullptr);
    };
    QPlainTextEdit* reason = reasonField();
    ASSERT_NE(reason, nullptr);
    for (QPushButton* button : page->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isVisible() && button->text() == u"Enregistrer"_s)
            << "the reason has no save button of its own";
    }
    // The default reason is cleared so that the final text has to be exactly what is typed.
    reason->clear();
    reason->setFocus();
    settle();

    // Each letter reaches the draft; the rebuilt editor keeps the focus in the field, so typing goes on.
    for (const QChar letter : u"Pour moi"_s) {
        // The letter goes to whichever widget has the focus, as it would for a user. If the focus
        // left the field between two letters, the text would come out incomplete.
        QTest::keyClicks(QApplication::focusWidget(), QString(letter));
        settle();
    }
    // The draft and the store are both read: typing is enough to save, with no button in between.
    EXPECT_EQ(model->settingsDraft().draft().why, u"Pour moi"_s);
    EXPECT_EQ(store->config().why, u"Pour moi"_s);
    ASSERT_NE(reasonField(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), reasonField());

    // Another edit of the draft (a relock delay, then "Terminer") keeps what was typed.
    morning->setRelockAfter(90);
    settle();
    ASSERT_NE(reasonField(), nullptr);
    // The draft was changed by something other than the field, and the text shown must still be
    // the typed one, not an earlier value.
    EXPECT_EQ(reasonField()->toPlainText(), u"Pour moi"_s);

    // A rename shows in the header at once, in the advanced form and in the flow.
    morning->setName(u"Aube"_s);
    settle();
    ASSERT_NE(page->editorFlow(), nullptr);
    EXPECT_EQ(page->editorFlow()->header().context().text(), u"Aube"_s);
    // Closing the advanced form brings back the staged flow, so the header is fetched again from
    // editorFlow() instead of being kept.
    morning->closeAdvanced();
    settle();
    ASSERT_NE(page->editorFlow(), nullptr);
    EXPECT_EQ(page->editorFlow()->header().context().text(), u"Aube"_s);
}

TEST_F(RitualEditorPageTest, TheNameAndTheReasonAreWrittenAsTypedInTheFieldsOnShow)
{
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    // The window is made low on purpose, so that the rules stage has to scroll. The scroll
    // position checked further down would mean nothing on a stage that fits.
    resizeWindow(QSize(980, 560));
    model->ritualEditor().setFolderID(u"matin"_s);
    settle();
    // The first parameter carries nothing but the type to look for, so callers pass a typed null
    // pointer. The same search then serves the line edit and the plain text field.
    const auto field = [this]<typename Field>(Field*, const QString& name) {
        for (Field* shown : page->findChildren<Field*>()) {
            if (shown->accessibleName() == name && shown->isVisible()) {
                return shown;
            }
        }
        return static_cast<Field*>(nullptr);
    };

    // The name, on the first stage: each letter reaches the draft while the field keeps the focus.
    const QPointer<QLineEdit> name = field(static_cast<QLineEdit*>(nullptr), u"Nom du zelmar"_s);
    ASSERT_FALSE(name.isNull());
    name->setFocus();
    // With the old name selected, the first letter replaces it and the next ones add to it.
    name->selectAll();
    for (const QChar letter : u"Aube"_s) {
        // The keys go to the widget first found, not to the current focus, since here the field
        // itself must outlive the change that each letter makes.
        QTest::keyClicks(name.data(), QString(letter));
        settle();
        ASSERT_FALSE(name.isNull()) << "the field typed in stays as it is";
        // The draft is compared after each letter: it holds "A", then "Au", "Aub" and "Aube", so a
        // save that waits for the end of the edit would fail at the first one.
        EXPECT_EQ(model->settingsDraft().draft().morningName, name->text());
    }
    EXPECT_EQ(store->config().morningName, u"Aube"_s);
    EXPECT_EQ(page->editorFlow()->header().context().text(), u"Aube"_s);

    // The reason, low on the rules stage of a short window: the stage keeps its place and Ctrl+Z undoes.
    page->model().editor()->openAdvanced(1);
    settle();
    const QPointer<QPlainTextEdit> reason = field(static_cast<QPlainTextEdit*>(nullptr), u"Ta raison"_s);
    ASSERT_FALSE(reason.isNull());
    // The stage's own widget is the scroll area, so the cast succeeds without searching inside it.
    auto* scroll = qobject_cast<QScrollArea*>(page->editorFlow()->stages().currentWidget());
    ASSERT_NE(scroll, nullptr);
    reason->setFocus();
    // The cursor is put at the end of the text so that the typed word follows the existing reason,
    // which is kept here.
    QTest::keyClick(reason.data(), Qt::Key_End, Qt::ControlModifier);
    // Scrolling comes after the focus and the cursor, as both may move the view. The position is
    // then read once the layout has settled.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    settle();
    const int scrolled = scroll->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0) << "the stage is taller than the window";
    for (const QChar letter : u" ici"_s) {
        QTest::keyClicks(reason.data(), QString(letter));
        settle();
        ASSERT_FALSE(reason.isNull()) << "the field typed in stays as it is";
        // A stage rebuilt or scrolled on each letter would jump away under the user, so the
        // position is checked inside the loop and not just at its end.
        EXPECT_EQ(scroll->verticalScrollBar()->value(), scrolled) << "the stage keeps its place";
    }
    const QString typed = reason->toPlainText();
    EXPECT_TRUE(typed.endsWith(u" ici"_s));
    EXPECT_EQ(model->settingsDraft().draft().why, typed);
    EXPECT_EQ(QApplication::focusWidget(), reason.data());
    // The undo history belongs to the field's document, and setting the whole text anew would
    // erase it. A working Ctrl+Z thus shows that the draft is not written back over the field.
    QTest::keyClick(reason.data(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_NE(reason->toPlainText(), typed) << "Ctrl+Z undoes what was typed";
    // The undo is an edit like any other and has to reach the draft too, or the draft would keep
    // text that the field no longer shows.
    EXPECT_EQ(model->settingsDraft().draft().why, reason->toPlainText());
}

TEST_F(RitualEditorPageTest, APageResultIsForgottenOnceItsPageShows)
{
    // "Statistiques" chosen in the search while its page was left on its third stage.
    model->navigation().setPageFlow(Page::stats, 2);
    QTest::mouseClick(&frame->searchButton(), Qt::LeftButton);
    SettingsSearchSheet* search = frame->searchSheet();
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(&search->field(), u"statistiques"_s);
    QTest::keyClick(&search->field(), Qt::Key_Return);
    // The sheet goes away some time after Return, and the page is read once it has gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->searchSheet() == nullptr; }));
    ASSERT_EQ(model->navigation().page(), Page::stats);
    EXPECT_EQ(model->navigation().pageFlow(Page::stats), 2) << "the jump keeps the stage";
    // The target is dropped after the page has shown, not during the jump, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model->navigation().searchTarget(); }));

    // The morning opens on its own flow, and a later visit of the statistics starts at their first stage.
    ASSERT_EQ(open<RitualEditorPage>(Page::ritual), page);
    model->ritualEditor().setFolderID(u"matin"_s);
    settle();
    ASSERT_NE(page->model().editor(), nullptr);
    // A target still held at this point could send the folder into its advanced form.
    EXPECT_FALSE(page->model().editor()->showsAdvanced());
    ASSERT_NE(open<QWidget>(Page::stats), nullptr);
    // An ordinary visit starts at stage 0, whereas the jump from the search kept stage 2.
    EXPECT_EQ(model->navigation().pageFlow(Page::stats), 0);
}

TEST_F(RitualEditorPageTest, ARitualResultLeadsIntoTheAdvancedEditorUntilLeftThere)
{
    // An ASSERT inside this lambda leaves the lambda and not the test, so the callers make their
    // own checks on the model or the editor right after it.
    const auto search = [&](const QString& words) {
        QTest::mouseClick(&frame->searchButton(), Qt::LeftButton);
        SettingsSearchSheet* sheet = frame->searchSheet();
        ASSERT_NE(sheet, nullptr);
        QTest::keyClicks(&sheet->field(), words);
        QTest::keyClick(&sheet->field(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame->searchSheet() == nullptr; }));
        ASSERT_EQ(model->navigation().page(), Page::ritual);
        settle();
        // The jump to the page and the opening of the advanced form may follow each other, so the
        // loop is given extra turns.
        settle();
    };
    // Finds the way back to the staged flow if it is showing. Null is a valid answer, used at the
    // end to prove that the advanced form is closed.
    const auto backButton = [&]() -> QPushButton* {
        for (QPushButton* button : page->findChildren<QPushButton*>()) {
            if (button->text() == u"Revenir au composeur"_s && button->isVisible()) {
                return button;
            }
        }
        return nullptr;
    };

    // Chosen from Today, then a folder opened from the list: the advanced editor, with its way back.
    model->navigation().setPage(std::nullopt);
    settle();
    // No folder is open at this point, so the result cannot lead into an editor yet and its target
    // has to wait for one to be chosen.
    search(u"personnaliser"_s);
    ASSERT_TRUE(model->navigation().searchTarget()) << "kept while the folder list shows";
    QAbstractButton* morning = face(*page, u"Matin"_s);
    ASSERT_NE(morning, nullptr);
    QTest::mouseClick(morning, Qt::LeftButton);
    settle();
    settle();
    ASSERT_NE(page->model().editor(), nullptr);
    EXPECT_TRUE(page->model().editor()->showsAdvanced());
    QPushButton* back = backButton();
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    settle();
    settle();
    // Going back both closes the advanced form and drops the target; if the target stayed, the
    // form could open again on the next change.
    EXPECT_FALSE(model->navigation().searchTarget());
    EXPECT_FALSE(page->model().editor()->showsAdvanced());

    // Chosen with the folder open: the advanced editor stays over later turns, and "Terminer" leaves it.
    search(u"etapes"_s);
    ASSERT_NE(page->model().editor(), nullptr);
    EXPECT_TRUE(page->model().editor()->showsAdvanced());
    ASSERT_NE(backButton(), nullptr);
    // Stage 2 is the last of the advanced form, so the forward button there closes it. The stage
    // change itself must not drop the form.
    model->ritualEditor().setFolderOptionsStep(2);
    settle();
    QTest::mouseClick(&page->editorFlow()->forward(), Qt::LeftButton);
    settle();
    settle();
    EXPECT_FALSE(model->navigation().searchTarget());
    EXPECT_FALSE(page->model().editor()->showsAdvanced());

    // Leaving the page forgets it: the next visit opens folders on their staged flow.
    search(u"etapes"_s);
    // The form is still open when the page is left, so it is the departure and not a button that
    // clears the target.
    ASSERT_NE(open<QWidget>(Page::stats), nullptr);
    settle();
    EXPECT_FALSE(model->navigation().searchTarget());
    ASSERT_EQ(open<RitualEditorPage>(Page::ritual), page);
    model->ritualEditor().setFolderID(u"matin"_s);
    settle();
    ASSERT_NE(page->model().editor(), nullptr);
    EXPECT_FALSE(page->model().editor()->showsAdvanced());
    EXPECT_EQ(backButton(), nullptr);
}

TEST_F(RitualEditorPageTest, TheAdvancedEditorNamesItsColoursAndItsRulesOpenTheScheduleEditor)
{
    configure([](Config& c) {
        Program block = Rituals::make(u"blocage"_s);
        // The pending schedule gives the rhythm card its hours, 22:30 to 06:00, and its start on
        // 10 March is tomorrow for the fixture's clock.
        block.pending = BlockSchedule{22, 30, 6, 0, {2, 3, 4, 5, 6}, true, false};
        block.pendingFrom = u"2026-03-10"_s;
        c.programs = {block};
    });
    const Program block = store->config().programs[0];
    const QString blockID = block.id.toString(QUuid::WithoutBraces).toUpper();
    model->ritualEditor().setFolderID(blockID);
    model->ritualEditor().setComposerAdvanced(true);
    model->ritualEditor().setFolderOptionsStep(0);
    settle();

    // The colour grid is the folder palette, read out in French; the folder's own colour is the checked one.
    const QList<FolderColorSwatch*> swatches = page->findChildren<FolderColorSwatch*>();
    // The count is compared with the palette's keys, so a colour added there has to gain a swatch
    // here.
    ASSERT_EQ(swatches.size(), Rituals::colorKeys().size());
    QStringList names;
    for (FolderColorSwatch* swatch : swatches) {
        names << swatch->accessibleName();
        // Compared in both directions: the block's colour must be checked and the others must not
        // be.
        EXPECT_EQ(swatch->isChecked(), swatch->accessibleName() == folderColorName(block.color));
    }
    EXPECT_TRUE(names.contains(u"Sarcelle"_s));
    EXPECT_FALSE(names.contains(u"teal"_s));
    QAbstractButton* sarcelle = face(*page, u"Sarcelle"_s);
    ASSERT_NE(sarcelle, nullptr);
    QTest::mouseClick(sarcelle, Qt::LeftButton);
    settle();
    // The swatch is read out in French, but the draft keeps the key of the colour and not its
    // spoken name.
    EXPECT_EQ(model->settingsDraft().draft().programs[0].color, u"teal"_s);

    // "Règles": the rhythm card shows the hours to come and, in orange, today's; a click opens its editor.
    model->ritualEditor().setFolderOptionsStep(1);
    settle();
    QAbstractButton* rhythm = face(*page, u"Ton rythme"_s);
    ASSERT_NE(rhythm, nullptr);
    // Looks for a label whose whole text matches, hidden ones included; part of a longer text does
    // not count.
    const auto shows = [&](const QString& text) {
        const QList<QLabel*> labels = rhythm->findChildren<QLabel*>();
        return std::any_of(
            labels.cbegin(), labels.cend(), [&](QLabel* label) { return label->text() == text; });
    };
    EXPECT_TRUE(shows(u"22:30 — 06:00"_s));
    EXPECT_TRUE(shows(u"Changement prévu pour demain"_s));
    // Its labels paint in their own tones, not in the colour of the button they sit in.
    const auto painted = [&](const QString& text) {
        for (QLabel* label : rhythm->findChildren<QLabel*>()) {
            if (label->text() == text) {
                // The colour is taken through the label's foreground role, the one its text is
                // drawn with, so a label that uses another role than the default is read
                // correctly.
                return label->palette().color(label->foregroundRole());
            }
        }
        // An invalid colour stands for a missing label and differs from the expected tones, so the
        // comparison fails.
        return QColor();
    };
    const FilmLook look = FilmLook::of(*rhythm, nullptr);
    EXPECT_EQ(painted(u"Changement prévu pour demain"_s),
              PageKit::ink(PageKit::Ink::warning, look.appearance));
    EXPECT_EQ(painted(u"Modifier"_s), look.tone(FilmTone::muted));

    // A click on the card's edge, outside its texts, opens the editor as well.
    auto* card = qobject_cast<QWidget*>(rhythm->parent());
    ASSERT_NE(card, nullptr);
    const QPoint corner(4, 4);
    // Near the corner there may be a child or just the card itself. The click goes to whichever
    // lies there, as the mouse would have it.
    QWidget* under = card->childAt(corner) != nullptr ? card->childAt(corner) : card;
    // The point is given in the card's coordinates and has to be converted to those of the widget
    // that gets the click.
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(card, corner));
    // The panel is asserted before it is read on the next line, since reading an empty optional is
    // undefined.
    ASSERT_TRUE(model->ritualEditor().composerPanel().has_value());
    EXPECT_EQ(*model->ritualEditor().composerPanel(), RitualComposerPanel::schedule(blockID));
}

TEST_F(RitualEditorPageTest, TheCreateStageOpensWithTheIntroAndOffersEachTemplateOnItsColouredTile)
{
    model->navigation().setPageFlow(Page::ritual, 1);
    settle();
    // The search is limited to the stage on show, so the intro and tiles of another stage do not
    // enter the counts.
    QWidget* stage = page->listFlow().stages().currentWidget();
    ASSERT_NE(stage, nullptr);
    const QList<FilmDashboardIntro*> intros = stage->findChildren<FilmDashboardIntro*>();
    ASSERT_EQ(intros.size(), 1);
    EXPECT_TRUE(intros.first()->isVisible());

    // Each template: its folder tile on a card, the whole card a button.
    const std::vector<RitualEditorModel::TemplateCard> templates = page->model().templates();
    const QList<FolderTile*> tiles = stage->findChildren<FolderTile*>();
    // One tile for each template, so a template without a tile, or a tile too many, is caught
    // before the loop.
    ASSERT_EQ(static_cast<std::size_t>(tiles.size()), templates.size());
    for (FolderTile* tile : tiles) {
        // The clickable face is the tile's parent and the card is the parent of that face. This
        // name hides the face() function until the loop body ends.
        auto* face = qobject_cast<QAbstractButton*>(tile->parentWidget());
        ASSERT_NE(face, nullptr);
        ASSERT_NE(qobject_cast<FilmCard*>(face->parentWidget()), nullptr);
        // Equal sizes mean that the button covers its card, with no dead margin around it.
        EXPECT_EQ(face->size(), face->parentWidget()->size());
    }

    QAbstractButton* block = face(*page, u"Blocage de nuit"_s);
    ASSERT_NE(block, nullptr);
    // The click lands near the corner instead of the centre, away from the tile and the texts, and
    // must still make the block.
    QTest::mouseClick(block, Qt::LeftButton, {}, QPoint(4, 4));
    settle();
    ASSERT_EQ(store->config().programs.size(), 1U);
    EXPECT_TRUE(store->config().programs[0].isBlock());
}

TEST_F(RitualEditorPageTest, ABlocksDifficultyIsATitledRowOfSegments)
{
    // A block made today: its changes hold at once.
    model->navigation().setPageFlow(Page::ritual, 1);
    settle();
    QAbstractButton* made = face(*page, u"Blocage de nuit"_s);
    ASSERT_NE(made, nullptr);
    QTest::mouseClick(made, Qt::LeftButton);
    settle();
    model->ritualEditor().setComposerAdvanced(true);
    model->ritualEditor().setFolderOptionsStep(1);
    settle();

    // A titled row of segments, the block's own chosen; another choice is the block's.
    const auto segments = [&] {
        // Collects the visible segments by the start of their accessible name, since other chips
        // may be on the page. The order is that of the widget tree, and the loop below relies on
        // it matching difficultyLabels().
        std::vector<ToggleChip*> found;
        for (ToggleChip* chip : page->findChildren<ToggleChip*>()) {
            if (chip->isVisible() && chip->accessibleName().startsWith(u"Difficulté : "_s)) {
                found.push_back(chip);
            }
        }
        return found;
    };
    const QList<QLabel*> titles = page->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(titles.cbegin(), titles.cend(), [](QLabel* label) {
        return label->isVisible() && label->text() == u"Difficulté"_s;
    }));
    FolderEditorModel* folder = page->model().editor();
    ASSERT_NE(folder, nullptr);
    std::vector<ToggleChip*> shown = segments();
    ASSERT_EQ(static_cast<int>(shown.size()), folder->difficultyLabels().size());
    // The index is kept from before the click, to check afterwards that the former segment has
    // been released.
    const int kept = folder->difficultyIndex();
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        EXPECT_EQ(shown[static_cast<std::size_t>(i)]->isChecked(), i == kept);
    }
    // Picks a neighbour that differs from the current one: 1 when the first is chosen, otherwise
    // 0.
    const int other = kept == 0 ? 1 : 0;
    QTest::mouseClick(shown[static_cast<std::size_t>(other)], Qt::LeftButton);
    settle();
    EXPECT_EQ(folder->difficultyIndex(), other);
    // The segments are gathered again, because the change of the draft may have replaced them and
    // the earlier pointers could be stale.
    shown = segments();
    ASSERT_EQ(static_cast<int>(shown.size()), folder->difficultyLabels().size());
    EXPECT_TRUE(shown[static_cast<std::size_t>(other)]->isChecked());
    EXPECT_FALSE(shown[static_cast<std::size_t>(kept)]->isChecked());
}

TEST_F(RitualEditorPageTest, TheIconSheetWritesTheNamedStepAndClosesOnEscape)
{
    configure([](Config& c) { c.steps = {Step::defaultWrite(), Step::make(StepKind::timer)}; });
    // A copy is kept, as its identifier is still needed after the configuration has been edited.
    const Step target = store->config().steps[1];

    struct Case
    {
        const char* name;
        QUuid id;
        bool written;
    };

    const std::vector<Case> cases = {
        {"a morning step", target.id, true},
        {"a step the folder does not hold", QUuid::createUuid(), false},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // The steps as they stand at the start of the case. For the unknown identifier the whole
        // list must be the same afterwards, not just one icon.
        const std::vector<Step> before = model->settingsDraft().draft().steps;
        // Setting the identifier is what opens the sheet. It opens for an unknown step as well, so
        // the choice made in it is what has to be ignored.
        model->ritualEditor().setIconStepID(item.id);
        settle();
        QDialog* sheet = page->iconSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
        auto* picker = sheet->findChild<IconPicker*>();
        ASSERT_NE(picker, nullptr);
        // Checked first, as the cell at index 2 exists only when there are at least three.
        ASSERT_GT(picker->cells().size(), 2U);
        QAbstractButton* cell = picker->cells()[2];
        // The cell carries the value it writes as a property, so the test need not know which icon
        // stands in that place.
        const QString value = cell->property("value").toString();
        QTest::mouseClick(cell, Qt::LeftButton);
        settle();
        if (item.written) {
            EXPECT_EQ(model->settingsDraft().draft().steps[1].icon, value);
            EXPECT_TRUE(cell->isChecked());
        } else {
            EXPECT_EQ(model->settingsDraft().draft().steps, before);
        }
        QTest::keyClick(sheet, Qt::Key_Escape);
        // The model is cleared as soon as the key is handled, while the sheet itself may go a
        // little later, so that is waited for. The next case needs both gone.
        EXPECT_FALSE(model->ritualEditor().iconStepID().has_value());
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->iconSheet() == nullptr; }));
    }
}

TEST_F(RitualEditorPageTest, TheApplicationListNarrowsAsTheUserTypes)
{
    // The list of applications is set before the model and the picker are made, so that neither
    // sees another one.
    context->applications = [] {
        return std::vector<InstalledApplication>{{u"org.gnome.TextEditor"_s, u"Éditeur de texte"_s, {}},
                                                 {u"firefox"_s, u"Firefox"_s, {}},
                                                 {u"calc"_s, u"Calculatrice"_s, {}}};
    };
    // The model below reads and writes this step through references, so it is declared first and
    // destroyed last.
    Step step = Step::make(StepKind::openApp);
    StepRowsModel rows(*context,
                       {[&] { return step; },
                        [&](const Step& s) {
                            step = s;
                        }});
    ApplicationPicker picker(
        rows, [&](const InstalledApplication& app) { rows.chooseApp(app); }, frame.get());
    // The program's palette, as the window has it: the chosen row is drawn in its highlight.
    picker.setPalette(AppPalette::make(u"light"_s, u"system"_s, QPalette()));
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    EXPECT_EQ(picker.list().count(), 3);

    QTest::keyClicks(&picker.search(), u"zzz"_s);
    // The count is 1 and not 0, because a row with a message takes the place of the results.
    ASSERT_EQ(picker.list().count(), 1);
    EXPECT_FALSE(picker.list().item(0)->flags().testFlag(Qt::ItemIsEnabled))
        << "the empty list says so, and is no choice";
    // Return on the disabled row must leave the step as it was, with no application chosen.
    QTest::keyClick(&picker.search(), Qt::Key_Return);
    EXPECT_TRUE(step.bundleID.isEmpty());

    picker.search().clear();
    // Typed in capitals and without the accent, the word must still leave the text editor as the
    // one result.
    QTest::keyClicks(&picker.search(), u"EDIT"_s);
    ASSERT_EQ(picker.list().count(), 1);
    EXPECT_EQ(picker.list().item(0)->text(), u"Éditeur de texte"_s);
    EXPECT_TRUE(readsCleanly(picker, u"editor/application-picker"_s));
    QTest::keyClick(&picker.search(), Qt::Key_Return);
    // Choosing an application writes its identifier and also gives the untitled step the
    // application's name.
    EXPECT_EQ(step.bundleID, u"org.gnome.TextEditor"_s);
    EXPECT_EQ(step.title, u"Éditeur de texte"_s);
    EXPECT_FALSE(picker.isVisible());
}

TEST_F(RitualEditorPageTest, AListStageTheFlowComesBackToShowsWhatAFreshPageShows)
{
    // Both stages are tried; the other one is always 1 - stage, so 0 goes by way of 1 and 1 by way
    // of 0.
    for (const int stage : {0, 1}) {
        SCOPED_TRACE(stage);
        model->navigation().setPageFlow(Page::ritual, stage);
        settle();
        // Disturbs the content on show, so that a stage merely shown again as it was left would
        // differ from a fresh one.
        putAwayAText(*page->listFlow().currentContent());
        model->navigation().setPageFlow(Page::ritual, 1 - stage);
        settle();
        model->navigation().setPageFlow(Page::ritual, stage);
        settle();
        // The new page shares the context and thus the current stage, which makes it the reference
        // for how an untouched stage looks.
        RitualEditorPage fresh(*context);
        settle();
        ASSERT_EQ(fresh.listFlow().stages().currentIndex(), stage);
        // The two contents are compared by their recorded state and not by pointer, since they
        // belong to different pages.
        EXPECT_EQ(viewState(*page->listFlow().currentContent()),
                  viewState(*fresh.listFlow().currentContent()));
    }
}

}  // namespace
