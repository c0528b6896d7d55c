/*
 * Types, tabs and clicks through the rows that edit one step, and checks both the step that
 * results and the widgets that remain. The fixture keeps the step itself; a StepRowsModel reads
 * and replaces it through two callbacks, and a StepRowsView over that model sits in a window of
 * its own. Much of what is tested is continuity: rows may change after a keystroke, yet the field
 * in use must keep its focus and its text. Tests set the step, call show(), act, let events
 * settle, then read the step back. Those that show rows repeatedly drop the window in between.
 */
#include "app/views/film/editor/StepRowsView.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "app/viewmodels/pages/editor/StepRowsModel.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/shared/editor/ApplicationPicker.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;

namespace {

/// The accessible name of the focused widget or of the nearest ancestor that has one (a spin box's inner
/// line holds the focus for it).
QString focusedRowName()
{
    // Climbs from the focused widget through its parents. With no focus, or no name on the way up,
    // the result is an empty string, which matches none of the names the tests look for.
    for (QWidget* widget = QApplication::focusWidget(); widget != nullptr; widget = widget->parentWidget()) {
        if (!widget->accessibleName().isEmpty()) {
            return widget->accessibleName();
        }
    }
    return {};
}

// Handling one event can queue another, so a single pass might leave the rows half updated. The
// four passes are a fixed allowance and wait for no condition; slower changes are awaited with
// qWaitFor() instead.
void settleRows()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
    }
}

class StepRowsViewTest : public PageFixture
{
protected:
    /// Rows over `step` in a window of their own, shown and active.
    void show(bool optionsOnly)
    {
        // The first callback returns a copy of the step and the second overwrites it whole, so
        // `step` is where a test sees what the model has written.
        rows = std::make_unique<StepRowsModel>(*context,
                                               StepRowsModel::Binding{[this] { return step; },
                                                                      [this](const Step& s) {
                                                                          step = s;
                                                                      }});
        window = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(window.get());
        column->addWidget(new StepRowsView(*rows, optionsOnly, window.get()));
        window->resize(600, 700);
        window->show();
        window->activateWindow();
        // Key presses and focus checks need this window to be the active one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Declared before the model, whose callbacks read and write it.
    Step step;
    std::unique_ptr<StepRowsModel> rows;

    // Finds a visible widget by its accessible name. One inside a folded group counts as absent,
    // so tests also use a null result to prove that a field is not shown.
    template <typename Widget>
    Widget* named(const QString& name) const
    {
        for (Widget* widget : window->findChildren<Widget*>()) {
            if (widget->accessibleName() == name && widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }

    /// Types `text` over the field named `name` and leaves it with Return.
    void type(const QString& name, const QString& text)
    {
        QLineEdit* field = named<QLineEdit>(name);
        ASSERT_NE(field, nullptr) << name.toStdString();
        // Selecting the whole text makes the typing replace the old value instead of adding to it.
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        // Compared before Return: even a value out of range stays as typed while editing, and is
        // corrected once the field is left.
        EXPECT_EQ(field->text(), text) << "the typing is taken as it comes";
        QTest::keyClick(field, Qt::Key_Return);
        settleRows();
    }

    // Declared last so that it is destroyed first: its view refers to the model above.
    std::unique_ptr<QWidget> window;
};

// Each field is reached with Tab from the one before, as a person goes through the rows; what is typed in
// each must land in the step, however the rows change meanwhile.
TEST_F(StepRowsViewTest, TypingGoesOnThroughTabAcrossEveryFieldKind)
{
    // One field to reach with Tab and the text to type into it.
    struct Typed
    {
        QString field;
        QString text;
    };

    // prepare() sets the step up before the rows are shown, and check() reads it after the last
    // field has lost the focus. Entries in `typing` follow the tab order, because each search goes
    // on from the field before.
    struct Case
    {
        const char* name;
        StepKind kind;
        bool optionsOnly;
        std::vector<Typed> typing;
        std::function<void(Step&)> prepare;
        std::function<void(const Step&)> check;
    };

    const std::vector<Case> cases = {
        {"a written step's question",
         StepKind::write,
         false,
         {{u"Question"_s, u"Quoi faire ?"_s}},
         [](Step& s) { s.prompt.clear(); },
         [](const Step& s) {
             EXPECT_EQ(s.prompt, u"Quoi faire ?"_s);
         }},
        {"the lines of a checklist",
         StepKind::checklist,
         false,
         {{u"Case 1"_s, u"Lait"_s}, {u"Case 2"_s, u"Pain"_s}, {u"Case 3"_s, u"The"_s}},
         [](Step& s) {
             s.items = {QString(), QString(), QString()};
         },
         [](const Step& s) {
             EXPECT_EQ(s.items, (QStringList{u"Lait"_s, u"Pain"_s, u"The"_s}));
         }},
        {"a web step's address, then its minutes",
         StepKind::openURL,
         false,
         {{u"Adresse"_s, u"exemple.fr"_s}, {u"Minutes"_s, u"15"_s}},
         [](Step& s) { s.url.clear(); },
         [](const Step& s) {
             EXPECT_EQ(s.url, u"exemple.fr"_s);
             EXPECT_EQ(s.minutes, 15);
         }},
        {"a signal step's page",
         StepKind::signal,
         false,
         {{u"Page à ouvrir"_s, u"exemple.fr/jour"_s}},
         [](Step& s) { s.url.clear(); },
         [](const Step& s) {
             EXPECT_EQ(s.url, u"exemple.fr/jour"_s);
         }},
        {"a shortcut typed by name",
         StepKind::shortcut,
         false,
         {{u"Raccourci"_s, u"Matin"_s}},
         [](Step& s) { s.shortcutName.clear(); },
         [](const Step& s) {
             EXPECT_EQ(s.shortcutName, u"Matin"_s);
         }},
        {"a timer's minutes",
         StepKind::timer,
         false,
         {{u"Minutes"_s, u"12"_s}},
         [](Step&) {},
         [](const Step& s) {
             EXPECT_EQ(s.minutes, 12);
         }},
        {"a written step's minimum of words",
         StepKind::write,
         true,
         {{u"Mots minimum"_s, u"40"_s}},
         [](Step&) {},
         [](const Step& s) {
             EXPECT_EQ(s.minWords, 40);
         }},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        step = Step::make(item.kind);
        item.prepare(step);
        show(item.optionsOnly);
        // Folded groups open, as a person opens them before typing there.
        for (Disclosure* group : window->findChildren<Disclosure*>()) {
            group->setExpanded(true);
        }
        // The window's next widget in the focus chain is the first stop of its tab order.
        window->nextInFocusChain()->setFocus();
        for (const Typed& typed : item.typing) {
            // Other controls may lie between two fields, so Tab is pressed until the right name
            // has the focus. Twelve presses is the limit, which keeps a field that cannot be
            // reached from looping for ever.
            for (int tabs = 0; tabs < 12 && focusedRowName() != typed.field; ++tabs) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                settleRows();
            }
            ASSERT_EQ(focusedRowName(), typed.field);
            // Selects what the field already holds, such as the minutes a new step starts with, so
            // that "12" replaces it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            // One letter at a time with the events between: the rows follow each one.
            for (const QChar letter : typed.text) {
                // The focused widget is looked up for each letter. If the rows swapped the field
                // in the middle of a word, the letters would go elsewhere and the checks below
                // would fail.
                QTest::keyClicks(QApplication::focusWidget(), QString(letter));
                settleRows();
            }
            ASSERT_EQ(focusedRowName(), typed.field) << "the field typed in keeps the focus";
        }
        // Leaving the last field hands over what a number field holds.
        QApplication::focusWidget()->clearFocus();
        settleRows();
        item.check(step);
        // Takes the view down before the next case replaces the model under it.
        window.reset();
    }
}

TEST_F(StepRowsViewTest, AWrittenStepsQuestionFieldGrowsFromTwoToSixLines)
{
    step = Step::make(StepKind::write);
    step.prompt.clear();
    show(false);
    auto* question = named<QPlainTextEdit>(u"Question"_s);
    ASSERT_NE(question, nullptr);
    const int line = question->fontMetrics().lineSpacing();
    const auto lines = [&] {
        return question->height() / line;
    };
    EXPECT_EQ(lines(), 2);

    // A long question shows whole up to six lines, then scrolls in a field of six.
    question->setFocus();
    QString asked;
    // Stops as soon as six lines are reached, so the text may take fewer than four sentences.
    // `asked` records just what was typed.
    for (int i = 0; i < 4 && lines() < 6; ++i) {
        const QString more =
            u"Quelle est la chose la plus importante que je veux avoir faite avant midi ? "_s;
        QTest::keyClicks(question, more);
        asked += more;
        settleRows();
    }
    // Includes the space at the end, so the question is stored untrimmed while it is being
    // written.
    EXPECT_EQ(step.prompt, asked);
    EXPECT_GT(lines(), 2);
    // Six more sentences go well past the limit. The height must stay at six lines and the field
    // must keep the focus.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClicks(question, u"Et ensuite, que faire de tout le reste de la matinee ? "_s);
    }
    settleRows();
    EXPECT_EQ(lines(), 6);
    EXPECT_TRUE(question->hasFocus());
}

TEST_F(StepRowsViewTest, ListLinesAreAddedAndRemovedInPlace)
{
    step = Step::make(StepKind::bullets);
    step.items = {u"Un"_s, u"Deux"_s, u"Trois"_s};
    show(false);
    // Searches afresh on each call, since a line's name is its position and changes when an
    // earlier line is removed.
    const auto field = [this](const QString& name) {
        for (QLineEdit* line : window->findChildren<QLineEdit*>()) {
            if (line->accessibleName() == name && line->isVisible()) {
                return line;
            }
        }
        // The cast gives both returns the same type, which the lambda needs to deduce its result.
        return static_cast<QLineEdit*>(nullptr);
    };
    // Guards the first line's field: it becomes null if the rows rebuild it instead of keeping it.
    const QPointer<QLineEdit> first = field(u"Case 1"_s);
    ASSERT_NE(first, nullptr);

    QAbstractButton* removeSecond = nullptr;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->accessibleName() == u"Supprimer la case 2"_s) {
            removeSecond = button;
        }
    }
    ASSERT_NE(removeSecond, nullptr);
    QTest::mouseClick(removeSecond, Qt::LeftButton);
    settleRows();
    // The third line moves up: "Trois" is now named "Case 2", and there is no "Case 3" any more.
    EXPECT_EQ(step.items, (QStringList{u"Un"_s, u"Trois"_s}));
    ASSERT_NE(field(u"Case 2"_s), nullptr);
    EXPECT_EQ(field(u"Case 2"_s)->text(), u"Trois"_s);
    EXPECT_EQ(field(u"Case 3"_s), nullptr);
    EXPECT_EQ(first, field(u"Case 1"_s)) << "the other lines stay the same fields";

    // A line added later comes after the last one in the tab order, not at the window's end; Tab goes from
    // line to line, past the remove buttons.
    step.items.clear();
    // The list was emptied in the step itself, behind the model, so the additions must start from
    // the step as it now stands. Two empty lines result, and the first field is still in use.
    rows->addItem();
    rows->addItem();
    settleRows();
    first->setFocus();
    QTest::keyClicks(first, u"A"_s);
    QTest::keyClick(first, Qt::Key_Tab);
    // One Tab goes from the first line to the second, so the remove button between them is
    // skipped.
    EXPECT_EQ(focusedRowName(), u"Case 2"_s);
    QTest::keyClicks(QApplication::focusWidget(), u"B"_s);
    EXPECT_EQ(step.items, (QStringList{u"A"_s, u"B"_s}));
}

TEST_F(StepRowsViewTest, TheApplicationListClosesWhenItsRowsGo)
{
    // Replaces the lookup of installed applications with a fixed list of one, so the test does not
    // depend on the machine.
    context->applications = [] {
        return std::vector<InstalledApplication>{{u"firefox"_s, u"Firefox"_s, {}}};
    };
    step = Step::make(StepKind::openApp);
    show(false);
    QAbstractButton* choose = nullptr;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->text() == u"Choisir…"_s) {
            choose = button;
        }
    }
    ASSERT_NE(choose, nullptr);
    QTest::mouseClick(choose, Qt::LeftButton);
    // Tracks the list without owning it, as the test expects it to be deleted.
    QPointer<ApplicationPicker> picker = window->findChild<ApplicationPicker*>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));

    // The composer's content replaced under the open list: its rows are gone.
    rows.reset();
    // Either outcome will do here: the list may already be deleted, or be hidden and still waiting
    // for its deletion.
    EXPECT_TRUE(QTest::qWaitFor([&] { return picker.isNull() || !picker->isVisible(); }));
    // If the hidden list still exists, typing in its search must do no harm although the model
    // behind the rows is gone.
    if (picker) {
        QTest::keyClicks(&picker->search(), u"fi"_s);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return picker.isNull(); })) << "the closed list is deleted";
}

TEST_F(StepRowsViewTest, AWrittenStepsOptionsHoldTheMinimumAndTheRotatingQuestions)
{
    step = Step::make(StepKind::write);
    show(false);
    // The ordinary rows leave both settings out. They appear when the view is asked for options
    // alone.
    EXPECT_EQ(named<QWidget>(u"Alterner les questions chaque jour"_s), nullptr);
    EXPECT_EQ(named<QLineEdit>(u"Mots minimum"_s), nullptr);
    // Dropped before the second show(), which replaces the model.
    window.reset();

    show(true);
    ASSERT_NE(window->findChild<Disclosure*>(), nullptr);
    EXPECT_EQ(window->findChild<Disclosure*>()->header().accessibleName(),
              u"Alterner les questions chaque jour"_s);

    // The count is held between 1 and 1000: 5000 is stored as 1000, 0 as 1, and 40 stays as it is.
    struct Case
    {
        QString typed;
        qint64 stored;
    };

    // Any count is taken as typed, then brought into the range the step allows.
    for (const Case& test : {Case{u"5000"_s, 1000}, Case{u"0"_s, 1}, Case{u"40"_s, 40}}) {
        SCOPED_TRACE(test.typed.toStdString());
        type(u"Mots minimum"_s, test.typed);
        EXPECT_EQ(step.minWords, test.stored);
        // The field must display the corrected number, not the one typed.
        EXPECT_EQ(named<QLineEdit>(u"Mots minimum"_s)->text(), QString::number(test.stored));
    }
}

TEST_F(StepRowsViewTest, TheCustomDurationOpensOnRequestAndBringsTypedMinutesIntoTheKindsRange)
{
    // The range depends on the kind of step: 90 minutes stands for an application but becomes 60
    // for a timer, 500 becomes 120 for a web address, and 0 becomes 1 for a timer.
    struct Case
    {
        StepKind kind;
        QString typed;
        qint64 stored;
    };

    const Case cases[] = {
        {StepKind::openApp, u"90"_s, 90},
        {StepKind::openURL, u"500"_s, 120},
        {StepKind::timer, u"90"_s, 60},
        {StepKind::timer, u"0"_s, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(StepKinds::id(test.kind).toStdString() + " " + test.typed.toStdString());
        step = Step::make(test.kind);
        show(false);
        auto* custom = window->findChild<Disclosure*>();
        ASSERT_NE(custom, nullptr);
        EXPECT_EQ(custom->header().accessibleName(), u"Durée personnalisée"_s);
        // Folded at first, so the minutes field inside it is not visible and named() finds
        // nothing.
        EXPECT_FALSE(custom->expanded());
        EXPECT_EQ(named<QLineEdit>(u"Minutes"_s), nullptr);
        // Opened with a click on its header, as a person would, so that type() can then find the
        // field.
        QTest::mouseClick(&custom->header(), Qt::LeftButton);
        type(u"Minutes"_s, test.typed);
        EXPECT_EQ(step.minutes, test.stored);
        ASSERT_NE(named<QLineEdit>(u"Minutes"_s), nullptr);
        EXPECT_EQ(named<QLineEdit>(u"Minutes"_s)->text(), QString::number(test.stored));
        // Storing the minutes updates the rows, and that update must not fold the group or rebuild
        // it closed.
        EXPECT_TRUE(custom->expanded()) << "the group stays open after the edit";
        window.reset();
    }
}

// Without a shortcuts program nothing a shortcut step names can run: the rows say so, and what the lock does.
TEST_F(StepRowsViewTest, AShortcutStepSaysWhenNoShortcutCanRunHere)
{
    step = Step::make(StepKind::shortcut);
    // Both answers are tried, so the notice must also stay away when shortcuts can run.
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing);
        // Set before the rows are built, so they show the right state from the start.
        model->ritualEditor().setShortcutsMissing(missing);
        show(false);
        const QList<QLabel*> labels = window->findChildren<QLabel*>();
        // Matches the start and the end of the sentence on the same visible label: the first says
        // nothing can run, the second that the step is replaced by a written one. The wording
        // between them is left free.
        const bool said = std::any_of(labels.cbegin(), labels.cend(), [](const QLabel* label) {
            return label->isVisible() && label->text().startsWith(u"Aucun raccourci ne peut être lancé"_s)
                   && label->text().endsWith(u"remplacée par une écriture."_s);
        });
        EXPECT_EQ(said, missing);
        window.reset();
    }
}

}  // namespace
