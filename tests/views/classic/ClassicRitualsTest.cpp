/*
 * Drives the classic rituals page as a person would, through menus, drops, clicks and typed keys,
 * and checks what reaches the store, the settings draft and the page. Tests set up the stored
 * programs and the clock, open the page, pick a folder by click or through the editor model, act,
 * and let the window settle before reading results. The settling matters because the list and the
 * form follow the draft through queued events. Further tests cover failed saves, night blocks
 * whose changes wait a day, commitments that freeze choices, and equality with the film pages.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "app/viewmodels/pages/editor/RitualEditorModel.h"
#include "app/viewmodels/shared/SettingsSaveFailure.h"
#include "app/views/classic/ClassicFolderEditor.h"
#include "app/views/classic/ClassicFolderList.h"
#include "app/views/classic/ClassicRitualsPage.h"
#include "app/views/classic/ClassicStepList.h"
#include "app/views/classic/ClassicTemplatesPage.h"
#include "app/views/classic/WeekdayChips.h"
#include "app/views/film/editor/RitualEditorPage.h"
#include "app/views/film/templates/TemplatesPage.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/shared/RitualPageFlow.h"
#include "app/views/shared/StepIconSheet.h"
#include "core/policy/RitualConflicts.h"
#include "core/policy/Rituals.h"
#include "core/store/Store.h"
#include "support/DarkPalette.h"
#include "support/ReadableText.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

// The written form of a program's id that the editor model uses for its folder, capitals and no
// braces, so that the two can be compared as strings. The morning folder has no such id and goes
// by "matin".
QString classicIdOf(const Program& program)
{
    return program.id.toString(QUuid::WithoutBraces).toUpper();
}

/// The visible widget of type `T` under `root` whose accessible name, or else button text, is `name`.
template <typename T>
T* classicShown(const QWidget& root, const QString& name)
{
    // The first visible match in child order wins and null means none, so a caller has to choose a
    // name that is unique among the widgets on show. The cast lets T be any widget: the button
    // text is considered only where the widget is a button.
    for (T* widget : root.findChildren<T*>()) {
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        const bool named = widget->accessibleName() == name || (button != nullptr && button->text() == name);
        if (named && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

/// The texts of every notice line on show under `root`.
QStringList classicNotices(const QWidget& root)
{
    QStringList texts;
    for (const ClassicNoticeLine* line : root.findChildren<ClassicNoticeLine*>()) {
        if (line->isVisible()) {
            texts << line->label().text();
        }
    }
    return texts;
}

// Matches the full text and returns null when the menu lacks it. The action belongs to the menu,
// so the menu has to outlive its use.
QAction* classicAction(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

// Shares a fixed clock, a known emergency code and the helpers that find rows, drop them and read
// the stored order. Tests that need programs configure them before opening the page.
class ClassicRitualsTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Monday 9 March 2026, noon in Paris.
        at(QDateTime(QDate(2026, 3, 9), QTime(12, 0)));
        // The salt is set first because the hash on the next line is computed from the field.
        configure([](Config& c) {
            c.emergencySalt = u"SEL"_s;
            c.emergencyCodeHash = quickHash(u"123456"_s, c.emergencySalt);
        });
    }

    // Switches the layout before asking for the page, as the cast to the classic page would
    // otherwise not find it. The result can be null, which tests check before relying on it.
    ClassicRitualsPage* openClassic()
    {
        configure([](Config& c) { c.appStyle = u"macos"_s; });
        auto* page = open<ClassicRitualsPage>(Page::ritual);
        settle();
        return page;
    }

    // One pass may handle an event that posts another, for instance a draft change that then
    // updates the form. Several passes give such follow-ups their turn without waiting on a timer.
    void settle()
    {
        for (int pass = 0; pass < 4; ++pass) {
            QCoreApplication::processEvents();
        }
    }

    // Finds a row by its folder's name among those the list holds now. Null when no row has that
    // name, and with two of the same name the first is returned.
    ClassicFolderRow* row(ClassicRitualsPage& page, const QString& name) const
    {
        for (ClassicFolderRow* shown : page.list().rows()) {
            if (shown->accessibleName() == name) {
                return shown;
            }
        }
        return nullptr;
    }

    // Plays a drag without a mouse: the enter event has to be accepted before the drop is sent, as
    // in a real drag. The payload is the dragged folder's id, not its name, and it lives on the
    // stack, which is enough because both events are delivered at once.
    void dropOn(ClassicFolderRow& target, const QString& dragged)
    {
        QMimeData data;
        data.setData(QString::fromLatin1(ClassicFolderRow::mimeType), dragged.toUtf8());
        QDragEnterEvent enter(QPoint(4, 4), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(4, 4), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &drop);
        settle();
    }

    // Reads the order from the store rather than from the rows, so a move that only changed the
    // display would be noticed.
    std::vector<QString> storedNames() const
    {
        std::vector<QString> names;
        for (const Program& program : store->config().programs) {
            names.push_back(program.name);
        }
        return names;
    }
};

TEST_F(ClassicRitualsTest, TheListOpensMovesAndReordersFolders)
{
    configure([](Config& c) {
        c.programs = {Rituals::make(u"lecture"_s), Rituals::make(u"sport"_s), Rituals::make(u"blocage"_s)};
    });
    ClassicRitualsPage* page = openClassic();
    ASSERT_NE(page, nullptr) << "the classic layout shows its own rituals page";
    // Three programs plus the morning folder, which comes first. A program at index i in the store
    // is therefore at row i + 1.
    ASSERT_EQ(page->list().rows().size(), 4U);
    EXPECT_EQ(page->list().rows()[0]->folderID(), u"matin"_s);

    // The morning folder can only be opened; the programs move within their own list.
    ClassicFolderRow* morning = page->list().rows()[0];
    EXPECT_EQ(morning->menu()->actions().size(), 1);
    std::unique_ptr<QMenu> first = row(*page, u"Lecture"_s)->menu();
    // Lecture is on the second row but first among the programs, so it cannot go up: the limit is
    // that of its own list, not of the rows.
    EXPECT_FALSE(classicAction(*first, u"Monter"_s)->isEnabled());
    EXPECT_TRUE(classicAction(*first, u"Descendre"_s)->isEnabled());
    // The menu here is a temporary that lives until the end of the statement, long enough for the
    // check. The menu triggered below is kept in a variable because several statements use it.
    EXPECT_FALSE(classicAction(*row(*page, u"Blocage de nuit"_s)->menu(), u"Descendre"_s)->isEnabled());
    classicAction(*first, u"Descendre"_s)->trigger();
    settle();
    EXPECT_EQ(storedNames(), (std::vector<QString>{u"Sport"_s, u"Lecture"_s, u"Blocage de nuit"_s}));
    EXPECT_EQ(page->list().rows()[1]->accessibleName(), u"Sport"_s) << "the list follows at once";

    // A row dropped on a row further down lands after it.
    dropOn(*row(*page, u"Blocage de nuit"_s), page->list().rows()[1]->folderID());
    EXPECT_EQ(storedNames(), (std::vector<QString>{u"Lecture"_s, u"Blocage de nuit"_s, u"Sport"_s}));

    // A click opens the editor; its back button brings the list again.
    QTest::mouseClick(row(*page, u"Sport"_s), Qt::LeftButton, {}, QPoint(20, 10));
    settle();
    EXPECT_FALSE(page->showsList());
    // After the drop Sport is the third program, hence index 2 here and in the switch check below.
    EXPECT_EQ(model->ritualEditor().folderID(), classicIdOf(store->config().programs[2]));
    QPushButton* back = classicShown<QPushButton>(*page, u"Mes zelmars"_s);
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    settle();
    EXPECT_TRUE(page->showsList());
    EXPECT_FALSE(model->ritualEditor().folderID());

    // A switch off takes a timed ritual out at once.
    row(*page, u"Sport"_s)->activation().click();
    settle();
    EXPECT_FALSE(store->config().programs[2].enabled);
}

TEST_F(ClassicRitualsTest, ARowKeepsTheKeyboardAsTheListFollowsItsSwitchAndAMove)
{
    configure([](Config& c) {
        c.programs = {Rituals::make(u"lecture"_s), Rituals::make(u"sport"_s), Rituals::make(u"blocage"_s)};
    });
    ClassicRitualsPage* page = openClassic();
    ASSERT_NE(page, nullptr);
    // Keyboard focus is only reported in an active window, so without this wait the focus checks
    // would say nothing about the page.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    // Guarded pointers become null when their widget is destroyed. That is how the test tells a
    // row that was kept from one that was built again with the same name.
    QPointer<ClassicFolderRow> sport = row(*page, u"Sport"_s);
    ASSERT_TRUE(sport);
    QPointer<QCheckBox> toggle = &sport->activation();
    toggle->setFocus(Qt::TabFocusReason);

    // Switched off from the keyboard: the same switch keeps the focus, and the row its place.
    QTest::keyClick(toggle.data(), Qt::Key_Space);
    settle();
    EXPECT_FALSE(store->config().programs[1].enabled);
    ASSERT_TRUE(toggle) << "the row was rebuilt";
    EXPECT_EQ(QApplication::focusWidget(), toggle.data());
    EXPECT_FALSE(toggle->isChecked());
    // Row 0 is the morning and row 1 Lecture, so Sport stays on row 2.
    EXPECT_EQ(page->list().rows()[2], sport.data());

    // Another folder moved from its menu: the row goes to its new place with the focus still in it.
    classicAction(*row(*page, u"Lecture"_s)->menu(), u"Descendre"_s)->trigger();
    settle();
    ASSERT_TRUE(toggle);
    EXPECT_EQ(QApplication::focusWidget(), toggle.data());
    const std::vector<ClassicFolderRow*> rows = page->list().rows();
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[1], sport.data());
    EXPECT_EQ(rows[2]->accessibleName(), u"Lecture"_s);

    // A folder deleted goes with its row alone.
    QPointer<ClassicFolderRow> night = row(*page, u"Blocage de nuit"_s);
    // The removal goes through the draft, as an edit from elsewhere would. Blocage de nuit is
    // still last after the move, so pop_back takes that one.
    Config draft = model->settingsDraft().draft();
    draft.programs.pop_back();
    model->settingsDraft().setDraft(draft);
    settle();
    EXPECT_EQ(page->list().rows().size(), 3U);
    // The row may be deleted later rather than at once. qWaitFor also delivers deferred deletions,
    // which plain event processing need not do here.
    EXPECT_TRUE(QTest::qWaitFor([&] { return night.isNull(); }));
    EXPECT_EQ(QApplication::focusWidget(), toggle.data());
}

TEST_F(ClassicRitualsTest, TheEditorsWriteTheMorningAndProgramSchedulesThroughTheFolderRules)
{
    configure([](Config& c) {
        // On from Tuesday: the morning ritual is not due on this Monday, so its schedule takes changes.
        c.enabled = true;
        c.activeWeekdays = {3, 4, 5, 6};
        c.programs = {Rituals::make(u"lecture"_s)};
    });
    ClassicRitualsPage* page = openClassic();
    model->ritualEditor().setFolderID(u"matin"_s);
    settle();

    auto* time = classicShown<ClassicTimeField>(*page, u"Heure du zelmar"_s);
    ASSERT_NE(time, nullptr);
    time->setTime(QTime(7, 15));
    // Setting the time from code does not count as finishing an edit, so the signal that commits
    // the value is emitted by hand, as Return or leaving the field would do.
    emit time->editingFinished();
    settle();
    EXPECT_EQ(store->config().resetHour, 7);
    EXPECT_EQ(store->config().resetMinute, 15);

    // A day switched on joins the end of the list, as typed.
    auto* chips = page->findChild<WeekdayChips*>();
    ASSERT_NE(chips, nullptr);
    QTest::mouseClick(chips->chip(1), Qt::LeftButton);
    settle();
    EXPECT_EQ(store->config().activeWeekdays, (std::vector<qint64>{3, 4, 5, 6, 1}));

    // A morning inside the reading hours is refused and says with which ritual.
    time = classicShown<ClassicTimeField>(*page, u"Heure du zelmar"_s);
    time->setTime(QTime(21, 30));
    emit time->editingFinished();
    settle();
    // 21:30 falls within Lecture's hours, so the stored hour stays 7, and the field goes back to
    // 07:15 instead of keeping the refused time.
    EXPECT_EQ(store->config().resetHour, 7);
    EXPECT_TRUE(classicNotices(*page).contains(Rituals::conflictMessage(u"Lecture"_s)));
    EXPECT_EQ(classicShown<ClassicTimeField>(*page, u"Heure du zelmar"_s)->time(), QTime(7, 15));

    // A window that ends where it starts is refused; the draft keeps its hours.
    const Program reading = store->config().programs[0];
    model->ritualEditor().setFolderID(classicIdOf(reading));
    settle();
    auto* end = classicShown<ClassicTimeField>(*page, u"à"_s);
    ASSERT_NE(end, nullptr);
    // The end is set to exactly the start, which would make a window of no length. The whole
    // program is compared afterwards, so a partial write would show as well.
    end->setTime(QTime(static_cast<int>(reading.startHour), static_cast<int>(reading.startMinute)));
    emit end->editingFinished();
    settle();
    EXPECT_EQ(store->config().programs[0], reading);
    EXPECT_TRUE(classicNotices(*page).contains(u"Le début et la fin doivent être différents."_s));

    // Deleting asks first, then the list comes back without it.
    dialogs.answerNow = true;
    QTest::mouseClick(classicShown<QPushButton>(*page, u"Supprimer ce zelmar"_s), Qt::LeftButton);
    settle();
    EXPECT_TRUE(store->config().programs.empty());
    EXPECT_TRUE(page->showsList());
}

TEST_F(ClassicRitualsTest, KeysTypedInAStepStayInThatStepAsTheFormFollowsEachOne)
{
    // Two steps of each kind, so that fields with the same name, such as Nom or Case 2, exist in
    // several sections. A key landing in the wrong one then alters a text that is checked below.
    Step firstWrite = Step::make(StepKind::write, u"Un"_s);
    firstWrite.prompt = u"Q1"_s;
    Step secondWrite = Step::make(StepKind::write, u"Deux"_s);
    secondWrite.prompt = u"Q2"_s;
    Step firstList = Step::make(StepKind::checklist, u"Liste A"_s);
    firstList.items = {u"a1"_s, u"a2"_s};
    Step secondList = Step::make(StepKind::checklist, u"Liste B"_s);
    secondList.items = {u"b1"_s, u"b2"_s};
    configure([&](Config& c) { c.steps = {firstWrite, secondWrite, firstList, secondList}; });
    ClassicRitualsPage* page = openClassic();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    model->ritualEditor().setFolderID(u"matin"_s);
    settle();
    auto* editor = page->findChild<ClassicFolderEditor*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->steps(), nullptr);

    // Each key goes where the focus is, and the form follows the draft between two keys, as it does when
    // a person types at a normal pace.
    const auto typeInto = [&](const QUuid& step, const QString& field) {
        // The section is found by the step's id and the field only within it. Looking on the whole
        // page would return the first field of that name, whichever step it belongs to.
        ClassicStepSection* section = editor->steps()->section(step);
        ASSERT_NE(section, nullptr);
        QWidget* target = classicShown<QWidget>(*section, field);
        ASSERT_NE(target, nullptr) << field.toStdString();
        target->setFocus(Qt::MouseFocusReason);
        settle();
        // From here the keys go to whatever holds the focus, not to the field found above: if an
        // update moved the focus, the rest of the text would land elsewhere and the stored texts
        // would differ. End puts the cursor after the present text, so "Un" becomes "UnXYZ".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        for (const QChar key : u"XYZ"_s) {
            QTest::keyClicks(QApplication::focusWidget(), QString(key));
            settle();
        }
    };
    // The later step is typed into first, so a form that fell back to its first field after an
    // update would be caught at once.
    for (const Step* step : {&secondWrite, &firstWrite}) {
        typeInto(step->id, u"Nom"_s);
        typeInto(step->id, u"Question"_s);
    }
    for (const Step* step : {&secondList, &firstList}) {
        typeInto(step->id, u"Nom"_s);
        typeInto(step->id, u"Case 2"_s);
    }
    const std::vector<Step>& stored = store->config().steps;
    ASSERT_EQ(stored.size(), 4U);
    EXPECT_EQ(stored[0].title, u"UnXYZ"_s);
    EXPECT_EQ(stored[0].prompt, u"Q1XYZ"_s);
    EXPECT_EQ(stored[1].title, u"DeuxXYZ"_s);
    EXPECT_EQ(stored[1].prompt, u"Q2XYZ"_s);
    EXPECT_EQ(stored[2].title, u"Liste AXYZ"_s);
    // Only the second line was typed into: "a2" becomes "a2XYZ" and "a1" has to stay as it was.
    EXPECT_EQ(stored[2].items, (QStringList{u"a1"_s, u"a2XYZ"_s}));
    EXPECT_EQ(stored[3].title, u"Liste BXYZ"_s);
    EXPECT_EQ(stored[3].items, (QStringList{u"b1"_s, u"b2XYZ"_s}));
}

TEST_F(ClassicRitualsTest, ANightBlockKeepsItsPlaceOnThePageWhenItsDifficultyChanges)
{
    configure([](Config& c) { c.programs = {Rituals::make(u"blocage"_s)}; });
    ClassicRitualsPage* page = openClassic();
    model->ritualEditor().setFolderID(classicIdOf(store->config().programs[0]));
    settle();
    auto* editor = page->findChild<ClassicFolderEditor*>();
    ASSERT_NE(editor, nullptr);
    // The form on show each time: a form built again would be a new one, scrolled from its top.
    const auto scroll = [&] {
        return editor->form()->verticalScrollBar();
    };
    // Without room to scroll the position would be 0 before and after, and the comparison below
    // would prove nothing.
    ASSERT_GT(scroll()->maximum(), 0) << "the window is short enough for the editor to scroll";
    for (const QString& difficulty : {u"Souple"_s, u"Sans issue"_s}) {
        scroll()->setValue(scroll()->maximum());
        auto* segment = classicShown<QPushButton>(*editor->form(), difficulty);
        ASSERT_NE(segment, nullptr);
        editor->form()->ensureWidgetVisible(segment);
        // Recorded after the segment has been brought into view, since that may itself scroll the
        // form. Taken earlier, the value would include the test's own scrolling and not only the
        // effect of the click.
        const int shown = scroll()->value();
        ASSERT_GT(shown, 0);
        QTest::mouseClick(segment, Qt::LeftButton);
        settle();
        EXPECT_EQ(scroll()->value(), shown) << difficulty.toStdString();
    }
}

TEST_F(ClassicRitualsTest, AFailedSaveIsSaidOnceAndTheNextSaveThatWorksTakesItAway)
{
    ClassicRitualsPage* page = openClassic();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    model->ritualEditor().setFolderID(u"matin"_s);
    settle();
    auto* name = classicShown<QLineEdit>(*page, u"Nom du zelmar"_s);
    ASSERT_NE(name, nullptr);
    name->setFocus(Qt::MouseFocusReason);
    settle();
    // Writes fail only from here, after the page has opened and the field has the focus, so the
    // failure comes from the key typed next.
    blockWrites();
    QTest::keyClicks(QApplication::focusWidget(), u"A"_s);
    settle();
    EXPECT_EQ(model->settingsDraft().notice(), SettingsSaveFailure::text());
    EXPECT_FALSE(model->settingsDraft().saveError())
        << "the other layout's banner has no place in this window";
    EXPECT_FALSE(model->ritualEditor().folderMessage());
    EXPECT_FALSE(classicNotices(*page).contains(SettingsSaveFailure::text()));

    unblockWrites();
    QTest::keyClicks(QApplication::focusWidget(), u"B"_s);
    settle();
    // The whole draft is compared with the store, not just the name, so anything the failed save
    // left unsaved would show.
    EXPECT_EQ(model->settingsDraft().draft(), store->config()) << "the draft is stored";
    EXPECT_FALSE(model->settingsDraft().notice()) << "a failure that is over is no longer said";
    EXPECT_FALSE(model->ritualEditor().folderMessage());
    EXPECT_TRUE(frame->windowTitle().contains(u"Enregistré à "_s));
}

TEST_F(ClassicRitualsTest, TheUnlockRulesComeRightAfterTheStepsSummary)
{
    configure([](Config& c) {
        c.relockAfterMinutes = 90;
        c.steps = {Step::defaultWrite()};
    });
    ClassicRitualsPage* page = openClassic();
    model->ritualEditor().setFolderID(u"matin"_s);
    settle();
    auto* editor = page->findChild<ClassicFolderEditor*>();
    ASSERT_NE(editor, nullptr);
    // Gives the height of a visible group box by its title, measured in the form's content so that
    // scrolling plays no part. A box not found gives -1, which makes the checks below fail: the
    // steps box must be at 0 or more, the unlock box lower than that, and the add box lower still.
    const auto top = [&](const QString& title) {
        for (const QGroupBox* box : editor->form()->widget()->findChildren<QGroupBox*>()) {
            if (box->title() == title && box->isVisible()) {
                return box->mapTo(editor->form()->widget(), QPoint(0, 0)).y();
            }
        }
        return -1;
    };
    ASSERT_GE(top(u"Étapes"_s), 0);
    EXPECT_GT(top(u"Pour débloquer"_s), top(u"Étapes"_s));
    EXPECT_LT(top(u"Pour débloquer"_s), top(u"Ajouter une étape"_s));
    const QList<ClassicStepSection*> steps = editor->form()->widget()->findChildren<ClassicStepSection*>();
    // One step was configured, so there is one section, and it has to start below the unlock
    // rules. The steps summary therefore stands apart from the steps themselves.
    ASSERT_EQ(steps.size(), 1);
    EXPECT_GT(steps.front()->mapTo(editor->form()->widget(), QPoint(0, 0)).y(), top(u"Pour débloquer"_s));
}

TEST_F(ClassicRitualsTest, ANightBlockIsNewOnlyOnItsCreationDay)
{
    QStringList opened;
    // Opened addresses are recorded instead of being handed to the system. The list is a local
    // captured by reference, so it has to stay alive while the page is in use.
    context->openAddress = [&opened](const QString& address) {
        opened << address;
    };
    ClassicRitualsPage* page = openClassic();
    // No program is stored yet, so this name can only belong to the control that adds a block and
    // not to a row.
    auto* add = classicShown<QAbstractButton>(*page, u"Blocage de nuit"_s);
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    settle();
    ASSERT_EQ(store->config().programs.size(), 1U);
    EXPECT_FALSE(page->showsList()) << "the new block opens in its editor";

    // The night screen's test goes through the program's own address.
    QTest::mouseClick(classicShown<QPushButton>(*page, u"Essayer l'écran de nuit (2 min)"_s), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{u"zelmar://essai-blocage"_s});

    // On its first day every change holds at once.
    const auto setEnd = [&](int hour) {
        auto* end = classicShown<ClassicTimeField>(*page, u"à"_s);
        ASSERT_NE(end, nullptr);
        end->setTime(QTime(hour, 0));
        emit end->editingFinished();
        settle();
    };
    setEnd(7);
    EXPECT_EQ(store->config().programs[0].endHour, 7);
    EXPECT_FALSE(store->config().programs[0].pending);
    EXPECT_FALSE(model->ritualEditor().folderMessage());

    // From the next day on, a schedule change waits until the day after.
    at(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    setEnd(8);
    // The hour in force stays 7 while the requested 8 waits in the pending schedule. The notice
    // and the picker show the waiting value, so the store and the form differ on purpose.
    EXPECT_EQ(store->config().programs[0].endHour, 7);
    ASSERT_TRUE(store->config().programs[0].pending);
    EXPECT_EQ(store->config().programs[0].pendingFrom, u"2026-03-11"_s);
    EXPECT_TRUE(model->ritualEditor().folderMessage()->startsWith(
        u"Changement enregistré : il s'appliquera à partir de demain ("_s));
    const QStringList notices = classicNotices(*page);
    EXPECT_TRUE(std::any_of(notices.cbegin(), notices.cend(), [](const QString& text) {
        return text.startsWith(u"À partir du "_s) && text.contains(u"23:00 – 08:00"_s);
    }));
    EXPECT_EQ(classicShown<ClassicTimeField>(*page, u"à"_s)->time(), QTime(8, 0))
        << "the pickers show what comes";

    // Keeping the present hours drops the waiting change, which also leaves no pending schedule
    // behind for the deletion that follows.
    QTest::mouseClick(classicShown<QPushButton>(*page, u"Garder les horaires actuels"_s), Qt::LeftButton);
    settle();
    EXPECT_FALSE(store->config().programs[0].pending);

    // Deleting it now ends it from tomorrow; it stays listed until then.
    dialogs.answerNow = true;
    QTest::mouseClick(classicShown<QPushButton>(*page, u"Supprimer ce zelmar"_s), Qt::LeftButton);
    settle();
    ASSERT_EQ(store->config().programs.size(), 1U);
    // The deletion is stored as a pending change marked for removal, so the program count stays at
    // one until that change takes effect.
    ASSERT_TRUE(store->config().programs[0].pending);
    EXPECT_TRUE(store->config().programs[0].pending->remove);
    EXPECT_EQ(model->ritualEditor().folderMessage(),
              u"Suppression enregistrée : le blocage s'arrête à partir de demain."_s);
}

TEST_F(ClassicRitualsTest, DuringACommitmentOnlyStricterChoicesAreOffered)
{
    configure([](Config& c) {
        // Five steps of which three are required, and a relock after 120 minutes. These values are
        // the limits against which the choices offered further down are judged.
        c.steps.clear();
        for (int i = 0; i < 5; ++i) {
            c.steps.push_back(Step::make(StepKind::write, u"Étape %1"_s.arg(i + 1)));
        }
        c.requiredSteps = 3;
        c.relockAfterMinutes = 120;
        c.programs = {Rituals::make(u"lecture"_s), Rituals::make(u"blocage"_s)};
    });
    // It began yesterday and ends in twenty days, so the fixture's clock falls inside it.
    Engagement engagement;
    engagement.since = fakeClock.now().addDays(-1);
    engagement.until = fakeClock.now().addDays(20);
    engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    commit(engagement);
    // Given to the view model as well as to the commit helper, and before the page opens, so that
    // the page is built with the commitment already running.
    model->commitment().setEngagement(engagement);
    ClassicRitualsPage* page = openClassic();

    // The morning row is included: no folder can be switched on or off here.
    for (ClassicFolderRow* shown : page->list().rows()) {
        EXPECT_FALSE(shown->activation().isEnabled()) << shown->accessibleName().toStdString();
    }
    EXPECT_FALSE(classicAction(*row(*page, u"Lecture"_s)->menu(), u"Supprimer"_s)->isEnabled());

    model->ritualEditor().setFolderID(classicIdOf(store->config().programs[0]));
    settle();
    EXPECT_FALSE(classicShown<ClassicTimeField>(*page, u"De"_s)->isEnabled());
    EXPECT_FALSE(classicShown<ClassicTimeField>(*page, u"à"_s)->isEnabled());
    EXPECT_FALSE(page->findChild<WeekdayChips*>()->isEnabled());
    EXPECT_FALSE(classicShown<SwitchButton>(*page, u"Zelmar activé"_s)->isEnabled());
    EXPECT_FALSE(classicShown<QPushButton>(*page, u"Supprimer ce zelmar"_s)->isEnabled());
    EXPECT_TRUE(classicNotices(*page).contains(u"Engagé : les horaires des zelmars sont figés."_s));

    // A night block may only get stricter.
    model->ritualEditor().setFolderID(classicIdOf(store->config().programs[1]));
    settle();
    // Only the softer level is blocked. Stricte and Sans issue stay available, while the hours
    // below are frozen as they are for a timed ritual.
    EXPECT_FALSE(classicShown<QPushButton>(*page, u"Souple"_s)->isEnabled());
    EXPECT_TRUE(classicShown<QPushButton>(*page, u"Stricte"_s)->isEnabled());
    EXPECT_TRUE(classicShown<QPushButton>(*page, u"Sans issue"_s)->isEnabled());
    EXPECT_FALSE(classicShown<ClassicTimeField>(*page, u"De"_s)->isEnabled());

    model->ritualEditor().setFolderID(u"matin"_s);
    settle();
    // Reads the numbers behind the entries rather than their labels, so the comparison is about
    // the values offered and not their wording.
    const auto values = [](const QComboBox* box) {
        std::vector<qint64> found;
        for (int i = 0; i < box->count(); ++i) {
            found.push_back(box->itemData(i).toLongLong());
        }
        return found;
    };
    const auto* steps = classicShown<QComboBox>(*page, u"Étapes à faire"_s);
    ASSERT_NE(steps, nullptr);
    // With three steps required, 1 and 2 would ask for less and are left out. The entry at index 1
    // is therefore the value 3, which its label gives as "3 sur 5".
    EXPECT_EQ(values(steps), (std::vector<qint64>{0, 3, 4}));
    EXPECT_EQ(steps->itemText(1), u"3 sur 5"_s);
    const auto* relock = classicShown<QComboBox>(*page, u"Se reverrouille après…"_s);
    ASSERT_NE(relock, nullptr);
    // The present 120 minutes is the longest choice left: a longer delay would loosen the rule, a
    // shorter one tightens it.
    EXPECT_EQ(values(relock), (std::vector<qint64>{30, 60, 120}));
    EXPECT_TRUE(classicNotices(*page).contains(
        u"Engagé : tu peux demander plus d'étapes ou un reverrouillage plus court, pas l'inverse."_s));
}

TEST_F(ClassicRitualsTest, DuringACommitmentTheMorningTimesStayOpenAndTheStoredOnesApply)
{
    configure([](Config& c) {
        c.resetHour = 6;
        c.activeWeekdays = {1, 2, 3, 4, 5};
    });
    // Done this morning: only the commitment can freeze its schedule.
    progress([](AppState& s) {
        s.lastUnlockedDay = u"2026-03-09"_s;
        s.completedDays = {u"2026-03-09"_s};
    });
    Engagement engagement;
    // The clock is inside this commitment too, and its weekdays match the configured ones, so the
    // stored schedule and the committed one agree from the start.
    engagement.since = fakeClock.now().addDays(-1);
    engagement.until = fakeClock.now().addDays(20);
    engagement.activeWeekdays = {1, 2, 3, 4, 5};
    commit(engagement);
    model->commitment().setEngagement(engagement);
    ClassicRitualsPage* page = openClassic();
    model->ritualEditor().setFolderID(u"matin"_s);
    settle();

    auto* time = classicShown<ClassicTimeField>(*page, u"Heure du zelmar"_s);
    ASSERT_NE(time, nullptr);
    auto* chips = page->findChild<WeekdayChips*>();
    ASSERT_NE(chips, nullptr);
    // Unlike the program editor, which disables its fields during a commitment, the morning form
    // leaves them open and explains in a notice which times apply.
    EXPECT_TRUE(time->isEnabled());
    EXPECT_TRUE(chips->isEnabled());
    const QStringList notices = classicNotices(*page);
    EXPECT_TRUE(notices.contains(
        u"Horaires figés pendant l'engagement : ceux enregistrés au moment où tu t'es engagé s'appliquent."_s))
        << notices.join(u" | "_s).toStdString();
    EXPECT_FALSE(notices.contains(u"Engagé : les horaires des zelmars sont figés."_s));

    // A time typed is taken, then the save keeps the stored one and the field shows it again.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    // The typed digits have to start with the hours, so the field is entered as the Tab key would
    // enter it. The assert after the typing makes sure that 07:30 was really read before anything
    // is concluded from the save.
    time->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(time, u"07:30"_s);
    ASSERT_EQ(time->time(), QTime(7, 30));
    // Created after the typing and before Return, so it counts only the draft changes caused by
    // committing the time: one to 07:30 and one back to 06:00. A field that ignored the input
    // would end at the same time but give no count.
    QSignalSpy drafts(&model->settingsDraft(), &SettingsDraft::draftChanged);
    QTest::keyClick(time, Qt::Key_Return);
    settle();
    EXPECT_GE(drafts.count(), 2) << "taken into the draft, then back to the stored time";
    EXPECT_EQ(store->config().resetHour, 6);
    EXPECT_EQ(model->settingsDraft().draft().resetHour, 6);
    EXPECT_EQ(model->settingsDraft().draft().resetMinute, 0);
    EXPECT_EQ(time->time(), QTime(6, 0));

    // So does a day switched on.
    drafts.clear();
    QTest::mouseClick(chips->chip(6), Qt::LeftButton);
    settle();
    EXPECT_GE(drafts.count(), 2);
    EXPECT_EQ(store->config().activeWeekdays, (std::vector<qint64>{1, 2, 3, 4, 5}));
    EXPECT_EQ(model->settingsDraft().draft().activeWeekdays, (std::vector<qint64>{1, 2, 3, 4, 5}));
    EXPECT_EQ(chips->days(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(time->isEnabled());
}

TEST_F(ClassicRitualsTest, TheIconSheetOfAStepOpensOverTheClassicPageAndClosesItsRequest)
{
    ClassicRitualsPage* page = openClassic();
    model->ritualEditor().setFolderID(u"matin"_s);
    // Kept as a copy, so the id stays usable whatever happens to the stored steps afterwards.
    const Step first = store->config().steps.at(0);
    // The sheet is opened by a request in the model, not by a call on the page. Closing it has to
    // clear the request, or the model would go on asking for a sheet the person has dismissed.
    model->ritualEditor().setIconStepID(first.id);
    settle();
    ASSERT_NE(page->editor().steps(), nullptr);
    auto* sheet = qobject_cast<QDialog*>(page->editor().steps()->iconSheet());
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    // Dismisses the dialog without a choice, as Escape does. The request is gone once events have
    // run, while the sheet itself may take longer to disappear, hence the wait at the end.
    sheet->reject();
    settle();
    EXPECT_FALSE(model->ritualEditor().iconStepID());
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->editor().steps()->iconSheet() == nullptr; }));
}

// Every program and step gets fresh ids: the settings compare without them, and without the layout.
Config classicComparable(Config config)
{
    // The argument is a copy, so the stored settings stay untouched. Ids are cleared at three
    // places, the morning steps, the programs and the steps inside each program; one left out
    // would make two equal results compare as different.
    config.appStyle.clear();
    for (Step& step : config.steps) {
        step.id = QUuid();
    }
    for (Program& program : config.programs) {
        program.id = QUuid();
        for (Step& step : program.steps) {
            step.id = QUuid();
        }
    }
    return config;
}

TEST_F(ClassicRitualsTest, TheSameEditsOnTheFilmAndTheClassicPagesStoreTheSameSettings)
{
    // A copy taken before the first edit. The second run is put back to it, so both layouts start
    // from identical settings.
    const Config initial = store->config();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));

    // Film: a reading ritual renamed, a night block made stricter and moved up, a template for the morning.
    auto* film = open<RitualEditorPage>(Page::ritual);
    ASSERT_NE(film, nullptr);
    model->navigation().setPageFlow(Page::ritual, 1);
    settle();
    QTest::mouseClick(classicShown<QAbstractButton>(*film, u"Lecture"_s), Qt::LeftButton);
    settle();
    auto* filmName = classicShown<QLineEdit>(*film, u"Nom du zelmar"_s);
    ASSERT_NE(filmName, nullptr);
    // Written as typed.
    filmName->selectAll();
    QTest::keyClicks(filmName, u"Livre"_s);
    settle();
    // Leaves the folder just renamed, so that the second stage offers the rituals to add again and
    // not that folder's editor.
    model->ritualEditor().setFolderID(std::nullopt);
    model->navigation().setPageFlow(Page::ritual, 1);
    settle();
    QTest::mouseClick(classicShown<QAbstractButton>(*film, u"Blocage de nuit"_s), Qt::LeftButton);
    settle();
    // The difficulty choices are picked out below only if visible, so the advanced view and the
    // options step that shows them are selected first.
    model->ritualEditor().setComposerAdvanced(true);
    model->ritualEditor().setFolderOptionsStep(1);
    settle();
    std::vector<QAbstractButton*> difficulties;
    // The choices are found by the prefix of their accessible names and used by position. Index 2
    // has to be the one the classic run picks by its name, Sans issue, or the final comparison
    // fails.
    for (QAbstractButton* segment : film->findChildren<QAbstractButton*>()) {
        if (segment->isVisible() && segment->accessibleName().startsWith(u"Difficulté : "_s)) {
            difficulties.push_back(segment);
        }
    }
    ASSERT_GT(difficulties.size(), 2U);
    QTest::mouseClick(difficulties[2], Qt::LeftButton);
    settle();
    // The block was added after the reading ritual, so one place up puts it first, the same move
    // as Monter in the classic menu.
    film->model().move(*model->ritualEditor().folderID(), -1);
    model->ritualEditor().setComposerAdvanced(false);
    auto* filmTemplates = open<TemplatesPage>(Page::templates);
    ASSERT_NE(filmTemplates, nullptr);
    for (RitualChoiceCard* card : filmTemplates->findChildren<RitualChoiceCard*>()) {
        if (card->property("templateID").toString() == u"respirer"_s) {
            QTest::mouseClick(card, Qt::LeftButton);
        }
    }
    // Three presses lead from the chosen card through the remaining stages to the question that is
    // answered below.
    for (int stage = 0; stage < 3; ++stage) {
        QTest::mouseClick(&filmTemplates->flow().forward(), Qt::LeftButton);
        settle();
    }
    // The question may come later than the click, so it is awaited before being answered with its
    // first choice. Only then can the app turn to the rituals page, which shows that the template
    // has been applied.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.picks.empty(); }));
    dialogs.answerPick(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->navigation().page() == Page::ritual; }));
    // Taken before the store is reset, already stripped of its ids and style, so it can be
    // compared directly with the second result.
    const Config fromFilm = classicComparable(store->config());
    ASSERT_EQ(fromFilm.programs.size(), 2U);

    // Classic: the same edits from the same start.
    ASSERT_TRUE(store->update(initial));
    // The store alone is not enough: a draft, an open folder or a recorded question left over from
    // the film run would carry into the classic one. An old entry in picks would also end the
    // later wait at once, before the classic page had asked anything.
    model->settingsDraft().setDraft(initial);
    model->ritualEditor().setFolderID(std::nullopt);
    dialogs.picks.clear();
    ClassicRitualsPage* classic = openClassic();
    ASSERT_NE(classic, nullptr);
    QTest::mouseClick(classicShown<QAbstractButton>(*classic, u"Lecture"_s), Qt::LeftButton);
    settle();
    auto* classicName = classicShown<QLineEdit>(*classic, u"Nom du zelmar"_s);
    ASSERT_NE(classicName, nullptr);
    classicName->setFocus();
    classicName->selectAll();
    // The first letter replaces the selected name and the others follow it. Each goes to the
    // widget in focus after the form has caught up, so a lost focus would leave the name
    // incomplete.
    for (const QChar letter : u"Livre"_s) {
        QTest::keyClicks(QApplication::focusWidget(), QString(letter));
        settle();
    }
    QTest::mouseClick(classicShown<QPushButton>(*classic, u"Mes zelmars"_s), Qt::LeftButton);
    settle();
    QTest::mouseClick(classicShown<QAbstractButton>(*classic, u"Blocage de nuit"_s), Qt::LeftButton);
    settle();
    QTest::mouseClick(classicShown<QPushButton>(*classic, u"Sans issue"_s), Qt::LeftButton);
    settle();
    QTest::mouseClick(classicShown<QPushButton>(*classic, u"Mes zelmars"_s), Qt::LeftButton);
    settle();
    classicAction(*row(*classic, u"Blocage de nuit"_s)->menu(), u"Monter"_s)->trigger();
    settle();
    auto* classicTemplates = open<ClassicTemplatesPage>(Page::templates);
    ASSERT_NE(classicTemplates, nullptr);
    for (ClassicTemplateCard* card : classicTemplates->cards()) {
        if (card->templateID() == u"respirer"_s) {
            QTest::mouseClick(&card->useButton(), Qt::LeftButton);
        }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.picks.empty(); }));
    dialogs.answerPick(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->navigation().page() == Page::ritual; }));

    EXPECT_EQ(classicComparable(store->config()), fromFilm);
    // Equal settings could still be wrong in the same way on both sides, so the order, the
    // difficulty and the new name are also checked against fixed values.
    EXPECT_EQ(store->config().programs[0].name, u"Blocage de nuit"_s);
    EXPECT_EQ(store->config().programs[0].difficulty, u"sansissue"_s);
    EXPECT_EQ(store->config().programs[1].name, u"Livre"_s);
}

TEST_F(ClassicRitualsTest, ScreenshotsOfTheListAndOfEachEditorInLightAndDark)
{
    configure([](Config& c) {
        Step lines = Step::make(StepKind::checklist, u"Préparer la journée"_s);
        lines.items = {u"Eau"_s, u"Agenda"_s};
        c.steps = {Step::defaultWrite(), lines};
        c.relockAfterMinutes = 90;
        Program block = Rituals::make(u"blocage"_s);
        // The pending schedule starts on 10 March, the day after the fixture's clock, so it is
        // still waiting and the editor has its notice to show in the picture.
        block.pending = BlockSchedule{22, 30, 6, 0, {2, 3, 4, 5, 6}, true, false};
        block.pendingFrom = u"2026-03-10"_s;
        c.programs = {Rituals::make(u"lecture"_s), block};
    });
    ClassicRitualsPage* page = openClassic();
    ASSERT_NE(page, nullptr);
    // Each picture pairs a name with the folder to open, nullopt standing for the list. The
    // program ids come from the store, so this table has to be built after the programs are
    // configured.
    const std::vector<std::pair<const char*, std::optional<QString>>> shots = {
        {"list", std::nullopt},
        {"morning", u"matin"_s},
        {"timed", classicIdOf(store->config().programs[0])},
        {"block-pending", classicIdOf(store->config().programs[1])},
    };
    for (const QSize& size : windowSizes(1600)) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            frame->setPalette(dark ? darkPalette() : QPalette());
            for (const auto& [name, folder] : shots) {
                // The same page is reused for all the pictures. Setting the folder switches
                // between list and editor, and the events have to run before the picture, which
                // would otherwise show the previous folder.
                model->ritualEditor().setFolderID(folder);
                settle();
                const QString shot =
                    u"classic/rituals-%1-%2"_s.arg(QString::fromLatin1(name), dark ? u"dark"_s : u"light"_s);
                EXPECT_TRUE(readsCleanly(*page, atSize(size, shot))) << shot.toStdString();
            }
        }
    }
}

}  // namespace
