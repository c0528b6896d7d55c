/*
 * Drives the step editor's rows with key presses and clicks and checks what reaches the step. The
 * fixture holds one Step, which the rows' model reads and writes through two lambdas, so a number
 * typed in a field can be compared with the one stored. An edit makes the view replace its fields,
 * so tests look a field up by its accessible name each time instead of keeping a pointer.
 */
#include "app/views/pages/editor/StepRowsView.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "app/viewmodels/pages/editor/StepRowsModel.h"
#include "app/views/pages/Disclosure.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;

namespace {

class StepRowsViewTest : public PageFixture
{
protected:
    /// The rows over `step`, shown, in the content or the options mode.
    std::unique_ptr<StepRowsView> rowsOf(StepKind kind, bool optionsOnly)
    {
        step = Step::make(kind);
        // Replacing the model destroys the one from an earlier call, so a view made by that call
        // must be gone by now. The lambdas capture the fixture, so edits land in its `step`.
        rows = std::make_unique<StepRowsModel>(*context,
                                               StepRowsModel::Binding{[this] { return step; },
                                                                      [this](const Step& s) {
                                                                          step = s;
                                                                      }});
        auto view = std::make_unique<StepRowsView>(*rows, optionsOnly);
        view->show();
        return view;
    }

    template <typename Widget>
    static Widget* named(QWidget& root, const QString& name)
    {
        for (Widget* widget : root.findChildren<Widget*>()) {
            // Hidden widgets are passed over, so null means either absent or not on show; the
            // tests use this to tell that a closed group hides its field.
            if (widget->accessibleName() == name && widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }

    /// Types `text` over the field named `name` and leaves it with Return; the rows then rebuild.
    static void type(QWidget& view, const QString& name, const QString& text)
    {
        QLineEdit* field = named<QLineEdit>(view, name);
        ASSERT_NE(field, nullptr) << name.toStdString();
        // With everything selected, the first key replaces the old value instead of adding to it.
        field->selectAll();
        QTest::keyClicks(field, text);
        EXPECT_EQ(field->text(), text) << "the typing is taken as it comes";
        QTest::keyClick(field, Qt::Key_Return);
        // The rows are built again after the edit, and their new fields shown a turn later.
        const QPointer<QLineEdit> typed(field);
        // Both halves are needed: until the old field is destroyed, the lookup could find it and
        // the wait would end too early.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return typed.isNull() && named<QLineEdit>(view, name) != nullptr; }));
    }

    Step step;
    std::unique_ptr<StepRowsModel> rows;
};

TEST_F(StepRowsViewTest, AWrittenStepsOptionsHoldTheMinimumAndTheRotatingQuestions)
{
    {
        // Each view goes before the rows' model it shows.
        std::unique_ptr<StepRowsView> content = rowsOf(StepKind::write, false);
        EXPECT_EQ(named<QWidget>(*content, u"Alterner les questions chaque jour"_s), nullptr);
        EXPECT_EQ(named<QLineEdit>(*content, u"Mots minimum"_s), nullptr);
    }

    std::unique_ptr<StepRowsView> options = rowsOf(StepKind::write, true);
    ASSERT_NE(options->findChild<Disclosure*>(), nullptr);
    EXPECT_EQ(options->findChild<Disclosure*>()->header().accessibleName(),
              u"Alterner les questions chaque jour"_s);

    struct Case
    {
        QString typed;
        qint64 stored;
    };

    // The minimum is held between 1 and 1000: 5000 is stored as 1000, 0 as 1, and 40 is kept.
    for (const Case& test : {Case{u"5000"_s, 1000}, Case{u"0"_s, 1}, Case{u"40"_s, 40}}) {
        SCOPED_TRACE(test.typed.toStdString());
        type(*options, u"Mots minimum"_s, test.typed);
        EXPECT_EQ(step.minWords, test.stored);
        // The field is looked up again because the one typed in no longer exists; the new one
        // shows the stored number, "1000" after typing "5000".
        EXPECT_EQ(named<QLineEdit>(*options, u"Mots minimum"_s)->text(), QString::number(test.stored));
    }
}

TEST_F(StepRowsViewTest, TheCustomDurationOpensOnRequestAndBringsTypedMinutesIntoTheKindsRange)
{
    struct Case
    {
        StepKind kind;
        QString typed;
        qint64 stored;
    };

    // The upper limit depends on the kind: 90 fits openApp but becomes 60 on a timer, and 500 on
    // openURL becomes 120.
    const Case cases[] = {
        {StepKind::openApp, u"90"_s, 90},
        {StepKind::openURL, u"500"_s, 120},
        {StepKind::timer, u"90"_s, 60},
        {StepKind::timer, u"0"_s, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(StepKinds::id(test.kind).toStdString() + " " + test.typed.toStdString());
        // The view ends with each turn of the loop, before the next call replaces its model.
        std::unique_ptr<StepRowsView> view = rowsOf(test.kind, false);
        auto* custom = view->findChild<Disclosure*>();
        ASSERT_NE(custom, nullptr);
        EXPECT_EQ(custom->header().accessibleName(), u"Durée personnalisée"_s);
        EXPECT_FALSE(custom->expanded());
        EXPECT_EQ(named<QLineEdit>(*view, u"Minutes"_s), nullptr);
        QTest::mouseClick(&custom->header(), Qt::LeftButton);
        type(*view, u"Minutes"_s, test.typed);
        EXPECT_EQ(step.minutes, test.stored);
        // The rows rebuilt after the edit keep the group open.
        EXPECT_NE(named<QLineEdit>(*view, u"Minutes"_s), nullptr);
    }
}

}  // namespace
