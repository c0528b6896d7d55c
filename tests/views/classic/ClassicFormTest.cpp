#include "app/views/classic/ClassicForm.h"

#include <memory>

#include <QApplication>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

// The forms' guard on the application's events goes with the last form: a window let go with its pages
// leaves nothing that sees every event of the lock and the tray.
TEST(ClassicForm, TheLastFormGoneLeavesNothingOnTheApplication)
{
    // What Qt itself makes once with the first scroll area and keeps for the run.
    std::make_unique<QScrollArea>().reset();
    const QObjectList before = QCoreApplication::instance()->children();
    auto first = std::make_unique<ClassicForm>();
    const QObjectList withForms = QCoreApplication::instance()->children();
    EXPECT_GT(withForms.size(), before.size());
    auto second = std::make_unique<ClassicForm>();
    first.reset();
    EXPECT_EQ(QCoreApplication::instance()->children(), withForms) << "one form still stands";
    second.reset();
    EXPECT_EQ(QCoreApplication::instance()->children(), before);
}

}  // namespace
