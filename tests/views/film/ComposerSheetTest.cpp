#include "app/views/film/editor/ComposerSheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include "app/viewmodels/pages/editor/StepComposer.h"
#include "app/views/film/editor/RitualEditorPage.h"
#include "app/views/film/schedule/SchedulePage.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/editor/ComposerCards.h"
#include "core/policy/Rituals.h"
#include "core/store/Store.h"
#include "support/DarkPalette.h"
#include "support/ReadableText.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

template <typename Button>
Button* named(QWidget& root, const QString& name)
{
    for (Button* button : root.findChildren<Button*>()) {
        if ((button->accessibleName() == name || button->text() == name) && button->isVisible()) {
            return button;
        }
    }
    return nullptr;
}

class ComposerSheetTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Monday 9 March 2026, noon in Paris.
        at(QDateTime(QDate(2026, 3, 9), QTime(12, 0)));
        configure([](Config& c) {
            c.resetHour = 6;
            c.resetMinute = 0;
            c.steps = {Step::defaultWrite(), Step::make(StepKind::timer)};
        });
    }

    void settle()
    {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
        }
    }

    void click(QAbstractButton* button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    ComposerSheet& sheetOf(RitualEditorPage& page) { return page.composerSheet(); }
};

TEST_F(ComposerSheetTest, ARitualsHoursDaysAndStepsAreEditedInTheComposer)
{
    auto* page = open<RitualEditorPage>(Page::ritual);
    ASSERT_NE(page, nullptr);
    model->ritualEditor().setFolderID(u"matin"_s);
    settle();
    ComposerSheet& sheet = sheetOf(*page);

    // The rhythm card opens the schedule editor: 06:15 on weekdays.
    click(named<QAbstractButton>(*page, u"Ton rythme"_s));
    ASSERT_TRUE(sheet.isVisible());
    auto* schedule = qobject_cast<ScheduleEditorView*>(sheet.content());
    ASSERT_NE(schedule, nullptr);
    QLineEdit* start = schedule->field(ScheduleEditor::Field::start);
    ASSERT_NE(start, nullptr);
    start->selectAll();
    QTest::keyClicks(start, u"06:15"_s);
    QTest::keyClick(start, Qt::Key_Return);
    settle();
    click(named<RitualChoiceCard>(*schedule, u"En semaine"_s));
    click(&schedule->forward());
    EXPECT_EQ(schedule->forward().text(), u"Enregistrer"_s);
    click(&schedule->forward());
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_FALSE(model->ritualEditor().composerPanel());
    EXPECT_EQ(store->config().resetMinute, 15);
    EXPECT_EQ(store->config().activeWeekdays, (std::vector<qint64>{2, 3, 4, 5, 6}));

    // A step of each kind through the kind choice, each named in its composer.
    model->ritualEditor().setFolderFlowStep(1);
    settle();
    for (const StepKind kind : StepKinds::all) {
        click(named<QPushButton>(*page, u"Ajouter une étape"_s));
        ASSERT_EQ(sheet.shown(), ComposerModel::Panel::add);
        auto* card = sheet.content()->findChild<RitualChoiceCard*>(StepKinds::id(kind));
        click(card);
        ASSERT_EQ(sheet.shown(), ComposerModel::Panel::step) << StepKinds::id(kind).toStdString();
        auto* composer = qobject_cast<StepComposerView*>(sheet.content());
        ASSERT_NE(composer, nullptr);
        QLineEdit* name = named<QLineEdit>(*composer, u"Nom"_s);
        ASSERT_NE(name, nullptr);
        name->clear();
        QTest::keyClicks(name, u"Mon "_s + StepKinds::id(kind));
        click(&composer->forward());
        click(&composer->forward());
        click(&composer->forward());
        EXPECT_FALSE(sheet.isVisible());
        EXPECT_EQ(store->config().steps.back().kind, kind);
        EXPECT_EQ(store->config().steps.back().title, u"Mon "_s + StepKinds::id(kind));
    }
    ASSERT_EQ(store->config().steps.size(), 10U);

    // Deleting the second step, then undoing, puts it back in its place.
    const Step second = store->config().steps[1];
    // The second card's trash.
    std::vector<QToolButton*> trashes;
    for (QToolButton* button : page->findChildren<QToolButton*>()) {
        if (button->accessibleName() == u"Supprimer cette étape"_s && button->isVisible()) {
            trashes.push_back(button);
        }
    }
    ASSERT_EQ(trashes.size(), 10U);
    std::ranges::sort(trashes, {}, [page](QToolButton* b) { return b->mapTo(page, QPoint()).y(); });
    QToolButton* trash = trashes[1];
    click(trash);
    EXPECT_EQ(store->config().steps.size(), 9U);
    click(named<QPushButton>(*page, u"Annuler"_s));
    ASSERT_EQ(store->config().steps.size(), 10U);
    EXPECT_EQ(store->config().steps[1], second);
}

// A person fills a checklist step from the keyboard alone: Tab goes from the name to each line and past
// the last one to the add button, where what is typed starts a new line. No key typed as the focus arrives
// presses a button: a space never adds an empty line nor removes one.
TEST_F(ComposerSheetTest, AChecklistStepIsTypedThroughWithTab)
{
    auto* page = open<RitualEditorPage>(Page::ritual);
    ASSERT_NE(page, nullptr);
    model->ritualEditor().setFolderID(u"matin"_s);
    model->ritualEditor().setFolderFlowStep(1);
    settle();
    ComposerSheet& sheet = sheetOf(*page);
    click(named<QPushButton>(*page, u"Ajouter une étape"_s));
    click(sheet.content()->findChild<RitualChoiceCard*>(StepKinds::id(StepKind::checklist)));
    auto* composer = qobject_cast<StepComposerView*>(sheet.content());
    ASSERT_NE(composer, nullptr);
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    QWindow* window = sheet.windowHandle();
    // Keys go to whatever has the focus, as from a keyboard.
    const auto type = [&](const char* text) {
        for (const char* c = text; *c != '\0'; ++c) {
            QTest::keyClick(window, *c);
            settle();
        }
    };
    const auto tab = [&] {
        QTest::keyClick(window, Qt::Key_Tab);
        settle();
    };
    // The step as the draft holds it: the last of the morning's.
    const auto items = [&] {
        return model->settingsDraft().draft().steps.back().items;
    };
    const QPointer<StepComposerView> shown(composer);

    // A new checklist comes with three lines: each is reached with Tab and typed over.
    QLineEdit* name = named<QLineEdit>(*composer, u"Nom"_s);
    ASSERT_NE(name, nullptr);
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    type("Matin calme");
    for (const char* line : {"mon texte", "lire un peu", "marcher"}) {
        tab();
        type(line);
    }
    // Past the last line: what is typed on the add button goes into a new line, spaces included.
    tab();
    type(" respirer");
    tab();
    type("boire");
    ASSERT_EQ(sheet.content(), shown) << "the composer was built again under the typing";
    EXPECT_EQ(model->settingsDraft().draft().steps.back().title, u"Matin calme"_s);
    EXPECT_EQ(items(),
              (QStringList{u"mon texte"_s, u"lire un peu"_s, u"marcher"_s, u" respirer"_s, u"boire"_s}));

    // Every line removed with the mouse: the focus stays in the name, and from there Tab and typing make
    // the first line.
    name->setFocus(Qt::MouseFocusReason);
    while (QPushButton* remove = named<QPushButton>(*composer, u"Supprimer la case 1"_s)) {
        click(remove);
        EXPECT_EQ(QApplication::focusWidget(), name) << "a remove button took the focus";
    }
    ASSERT_TRUE(items().isEmpty());
    tab();
    type("eau");
    EXPECT_EQ(items(), QStringList{u"eau"_s});
    // Shift+Tab goes back from the line to the name without pressing anything on the way.
    QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(items(), QStringList{u"eau"_s});
}

TEST_F(ComposerSheetTest, TheSchedulePageOpensTheMorningScheduleEditor)
{
    auto* page = open<SchedulePage>(Page::schedule);
    ASSERT_NE(page, nullptr);
    click(&page->chooseTimeButton());
    ComposerSheet& sheet = page->composerSheet();
    ASSERT_TRUE(sheet.isVisible());
    auto* schedule = qobject_cast<ScheduleEditorView*>(sheet.content());
    ASSERT_NE(schedule, nullptr);
    EXPECT_FALSE(schedule->editor().hasEnd());
    EXPECT_EQ(schedule->field(ScheduleEditor::Field::end), nullptr);
    EXPECT_EQ(schedule->field(ScheduleEditor::Field::start)->text(), u"06:00"_s);
    QTest::keyClick(schedule->field(ScheduleEditor::Field::start), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_FALSE(model->ritualEditor().composerPanel()) << "Escape closes the composer";
}

TEST_F(ComposerSheetTest, ScreenshotsOfEachStageInLightAndDark)
{
    configure([](Config& c) {
        Program ritual = Rituals::make(u"lecture"_s);
        ritual.pending = BlockSchedule{21, 30, 22, 15, {2, 4}, true, false};
        ritual.pendingFrom = u"2026-03-10"_s;
        Step app = Step::make(StepKind::openApp, QString());
        ritual.steps = {app};
        c.programs = {ritual};
    });
    const QString timed = Rituals::folders(store->config()).back().id;
    auto* page = open<RitualEditorPage>(Page::ritual);
    ASSERT_NE(page, nullptr);
    ComposerSheet& sheet = sheetOf(*page);
    const QUuid first = store->config().steps[0].id;

    struct Shot
    {
        const char* name;
        std::function<void()> show;
    };

    const auto stage = [&](std::optional<int> step) {
        sheet.setCaptureStep(step);
    };
    const std::vector<Shot> shots = {
        {"schedule-morning-0",
         [&] {
             model->ritualEditor().setFolderID(u"matin"_s);
             model->ritualEditor().setComposerPanel(RitualComposerPanel::schedule(u"matin"_s));
             settle();
             stage(0);
         }},
        {"schedule-morning-1",
         [&] {
             stage(1);
         }},
        {"schedule-morning-2",
         [&] {
             stage(2);
         }},
        {"schedule-timed-0",
         [&] {
             model->ritualEditor().setFolderID(timed);
             model->ritualEditor().setComposerPanel(RitualComposerPanel::schedule(timed));
             settle();
             stage(0);
         }},
        {"schedule-timed-1",
         [&] {
             stage(1);
         }},
        {"schedule-timed-2",
         [&] {
             stage(2);
         }},
        {"step-0",
         [&] {
             model->ritualEditor().setFolderID(u"matin"_s);
             model->ritualEditor().setComposerPanel(RitualComposerPanel::step(u"matin"_s, first));
             settle();
             stage(0);
         }},
        {"step-1",
         [&] {
             stage(1);
         }},
        {"step-2",
         [&] {
             stage(2);
         }},
        {"step-issue",
         [&] {
             model->ritualEditor().setFolderID(timed);
             model->ritualEditor().setComposerPanel(
                 RitualComposerPanel::step(timed, store->config().programs[0].steps[0].id));
             settle();
             stage(0);
         }},
        {"add",
         [&] {
             stage(std::nullopt);
             model->ritualEditor().setComposerPanel(RitualComposerPanel::add(timed));
         }},
    };
    for (const bool dark : {false, true}) {
        frame->setPalette(dark ? darkPalette() : QPalette());
        sheet.setPalette(dark ? darkPalette() : QPalette());
        for (const Shot& shot : shots) {
            shot.show();
            settle();
            ASSERT_TRUE(sheet.isVisible()) << shot.name;
            const QString name =
                u"composer/%1-%2"_s.arg(QString::fromLatin1(shot.name), dark ? u"dark"_s : u"light"_s);
            EXPECT_TRUE(readsCleanly(sheet, name)) << name.toStdString();
        }
        model->ritualEditor().setComposerPanel(std::nullopt);
        settle();
    }
}

}  // namespace
