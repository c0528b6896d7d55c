#pragma once

#include <memory>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "app/lock/LockController.h"
#include "app/viewmodels/lock/LockActions.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/views/lock/steps/StepArea.h"
#include "platform/fake/FakePlatform.h"
#include "support/Screenshots.h"

/// A lock-screen action target that writes down what it was asked.
class RecordingActions final : public LockActions
{
public:
    void startCurrent() override { calls << QStringLiteral("startCurrent"); }

    void submitWriting() override { calls << QStringLiteral("submitWriting"); }

    void submitBullets() override { calls << QStringLiteral("submitBullets"); }

    void submitChecklist() override { calls << QStringLiteral("submitChecklist"); }

    void skipCurrent() override { calls << QStringLiteral("skipCurrent"); }

    void submitEmergency() override { calls << QStringLiteral("submitEmergency"); }

    void endTestRun() override { calls << QStringLiteral("endTestRun"); }

    void shutDown() override { calls << QStringLiteral("shutDown"); }

    bool checklistKey(const LockKey& key) override
    {
        keys.push_back(key.key);
        return takesKeys;
    }

    QStringList calls;
    std::vector<int> keys;
    bool takesKeys = true;
};

/// A lock model on the fake clock, a recording target and a window to host the widgets under test.
class StepFixture : public ::testing::Test
{
protected:
    StepFixture()
        : zone(QByteArrayLiteral("Pacific/Chatham"))
        , model(platform.clock(), zone, QStringLiteral("Camille"))
    {
        window.resize(900, 1000);
        new QVBoxLayout(&window);
    }

    StepAreaContext context()
    {
        return StepAreaContext{platform.clock(), zone, palette, reduceMotion, false};
    }

    /// Shows `widget` in the window, active, so that window shortcuts fire.
    template <typename W>
    W* host(W* widget)
    {
        window.layout()->addWidget(widget);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // A widget added to a window already shown appears on the next turn of the event loop.
        QApplication::processEvents();
        return widget;
    }

    /// Lets the delayed focus requests run.
    void settle(std::chrono::milliseconds span = std::chrono::milliseconds(400))
    {
        platform.clock().advance(span);
        QApplication::processEvents();
    }

    void setSteps(std::vector<Step> steps, int index = 0, int required = -1)
    {
        const int count = static_cast<int>(steps.size());
        model.setSteps(std::move(steps));
        model.setRequired(required < 0 ? count : required);
        model.setIndex(index);
    }

    /// The folder for screenshots: "screenshots" in the build folder above the test program.

    template <typename W>
    W* find(const QString& name)
    {
        return window.findChild<W*>(name);
    }

    FakePlatform platform;
    QTimeZone zone;
    LockModel model;
    RecordingActions actions;
    StepPalette palette;
    bool reduceMotion = false;
    QWidget window;
};
