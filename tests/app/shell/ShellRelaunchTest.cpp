/*
 * Checks that a relaunch asked for starts the new process only when the RelaunchAtExit object is
 * destroyed, and that one never asked for starts nothing. The start function is passed in and only
 * records, so no process is launched.
 */
#include <QStringList>

#include <gtest/gtest.h>

#include "app/shell/ShellExit.h"

using namespace Qt::StringLiterals;

namespace {

TEST(ShellRelaunchTest, TheLastSavesComeFirstAndTheNewProcessStartsOnlyOnceTheOldOneLetsGo)
{
    QStringList events;
    {
        // The braces stand for the life of the old process: leaving them runs the destructor,
        // which makes the start.
        RelaunchAtExit relaunch(u"/opt/zelmar/bin/zelmar"_s,
                                [&events](const QString& program, const QStringList& arguments) {
                                    events << u"start %1 [%2]"_s.arg(program, arguments.join(u' '));
                                    return true;
                                });
        // The given function runs within ask() itself, which puts the saves ahead of the start.
        relaunch.ask([&events] { events << u"saves and end of the loop"_s; });
        EXPECT_TRUE(relaunch.asked());
        // Still in the old process: nothing started yet.
        EXPECT_EQ(events, QStringList{u"saves and end of the loop"_s});
    }
    // The path as it is, no shell and no arguments.
    EXPECT_EQ(events, (QStringList{u"saves and end of the loop"_s, u"start /opt/zelmar/bin/zelmar []"_s}));

    int started = 0;
    {
        const RelaunchAtExit unasked(u"/opt/zelmar/bin/zelmar"_s,
                                     [&started](const QString&, const QStringList&) {
                                         ++started;
                                         return true;
                                     });
    }
    EXPECT_EQ(started, 0);
}

}  // namespace
