/*
 * Checks that WidgetDialogs::pick() shows a dialog and calls back once, with the index of the
 * chosen option or with no value when it is dismissed. The cases share one WidgetDialogs and go
 * through the same loop: ask, wait for the dialog, answer it as a person would, and wait until it
 * is gone.
 */
#include "app/views/kit/WidgetDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Hidden dialogs are passed over, so one that is closed but not yet deleted does not count as
// open. Null means that none is showing, which the second wait in the test relies on.
QDialog* openPickDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog != nullptr && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

QPushButton* pickButton(QDialog& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace

TEST(WidgetDialogsTest, APickAnswersWithTheChosenOptionAndNothingWhenDismissed)
{
    QWidget window;
    window.show();
    WidgetDialogs dialogs([&window] { return &window; });
    const Dialogs::Pick question{
        u"Nouvelle étape"_s, u"Quel type ?"_s, {u"Écrire"_s, u"Minuteur"_s}, u"Annuler"_s};

    struct Case
    {
        const char* name;
        std::function<void(QDialog&)> answer;
        // An index into the options of the question, from 0: "Minuteur" is the second one, hence
        // 1.
        std::optional<int> expected;
    };

    const std::vector<Case> cases = {
        {"second option", [](QDialog& d) { pickButton(d, u"Minuteur"_s)->click(); }, 1},
        {"cancel", [](QDialog& d) { pickButton(d, u"Annuler"_s)->click(); }, std::nullopt},
        {"escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Collects every call, so that a missing or a second answer differs from the single one
        // expected.
        std::vector<std::optional<int>> answers;
        dialogs.pick(question, &window, [&answers](std::optional<int> chosen) { answers.push_back(chosen); });
        QDialog* dialog = nullptr;
        // The condition also stores the dialog it finds, so the pointer is set once the wait
        // succeeds.
        ASSERT_TRUE(QTest::qWaitFor([&dialog] { return (dialog = openPickDialog()) != nullptr; }));
        EXPECT_EQ(dialog->windowTitle(), question.title);
        c.answer(*dialog);
        // The dialog must be gone before the next turn, whose search would otherwise find this
        // one.
        ASSERT_TRUE(QTest::qWaitFor([] { return openPickDialog() == nullptr; }));
        EXPECT_EQ(answers, std::vector<std::optional<int>>{c.expected});
    }
}
