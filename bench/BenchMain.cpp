/*
 * Keeps a QCoreApplication alive while the benchmarks run and report their goals.
 */
#include <QCoreApplication>

#include "GoalReporter.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    GoalReporter reporter;
    return runGoalBenchmarks(argc, argv, reporter);
}
