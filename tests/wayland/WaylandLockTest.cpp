// The lock on a Wayland compositor that offers a session lock: against a stand-in compositor that speaks the
// protocol (two outputs at different scales, its own keyboard and pointer), and against sway on its headless
// backend where the installed sway offers the lock, with keys from a virtual keyboard.

#include <memory>
#include <utility>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "OrdinaryWindow.h"
#include "StandInCompositor.h"
#include "SwayHeadless.h"
#include "app/composition/LockAssembly.h"
#include "app/composition/ProgramAssembly.h"
#include "app/composition/ProgramBackends.h"
#include "app/lock/LockController.h"
#include "core/Paths.h"
#include "core/policy/Emergency.h"
#include "core/store/Store.h"
#include "platform/fake/FakeHttpClient.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakePlatform.h"
#include "platform/fake/FakeSystemFacts.h"
#include "platform/linux/LockBackend.h"
#include "platform/linux/WaylandLockWindowHost.h"
#include "support/FakeDialogs.h"

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

/// Whether another program asking the compositor at `display` for the lock now gets it; it gives the lock
/// back at once.
bool anotherLockerGetsTheLock(const QByteArray& display)
{
    WaylandLockWindowHost other(display);
    other.show([](int) { return new QWidget; });
    const bool answered = QTest::qWaitFor(
        [&other] {
            other.settle();
            return other.status().keyboardGrabbed || other.status().windows == 0;
        },
        SwayHeadless::patienceMs);
    const bool locked = answered && other.status().keyboardGrabbed;
    other.hide();
    return locked;
}

bool waitHeld(const WaylandLockWindowHost& host)
{
    return QTest::qWaitFor([&host] { return host.status().allExposed && host.status().keyboardGrabbed; },
                           SwayHeadless::patienceMs);
}

bool waitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, SwayHeadless::patienceMs);
}

/// The lock's first window with a field and a button, the others a plain coloured backdrop.
struct TestContent
{
    static constexpr QRgb backdrop = 0xff0ac81e;

    LockWindowHost::ContentFactory factory()
    {
        return [this](int index) -> QWidget* {
            auto* content = new QWidget;
            if (index > 0) {
                content->setAutoFillBackground(true);
                QPalette palette = content->palette();
                palette.setColor(QPalette::Window, QColor::fromRgb(backdrop));
                content->setPalette(palette);
                return content;
            }
            auto* layout = new QVBoxLayout(content);
            field = new QLineEdit;
            button = new QPushButton(u"Valider"_s);
            layout->addWidget(field);
            layout->addWidget(button);
            QObject::connect(button, &QPushButton::clicked, content, [this] { ++clicks; });
            field->setFocus();
            return content;
        };
    }

    QPointer<QLineEdit> field;
    QPointer<QPushButton> button;
    int clicks = 0;
};

class WaylandLockTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(compositor.socket().isEmpty()); }

    /// A wide output, and a smaller one at twice the scale.
    StandInCompositor compositor{{{QSize(1280, 720), 1}, {QSize(800, 600), 2}}};
};

TEST_F(WaylandLockTest, EveryOutputIsCoveredAtItsScaleAndTheInputGoesToTheLockUntilItIsLifted)
{
    EXPECT_EQ(chooseLockBackend({QString::fromLocal8Bit(compositor.socket()),
                                 WaylandLockWindowHost::sessionOffersLock(compositor.socket()),
                                 u"sway"_s}),
              LockBackend::sessionLock);

    // Another program's window has the keyboard before the lock.
    OrdinaryWindow other(compositor.socket());
    ASSERT_TRUE(other.ready());
    compositor.type(u"ab"_s);
    ASSERT_TRUE(waitFor([&other] { return other.keys() == 2; }));

    WaylandLockWindowHost host(compositor.socket());
    ASSERT_TRUE(host.available());
    TestContent content;
    host.show(content.factory());
    ASSERT_TRUE(waitHeld(host));
    ASSERT_TRUE(waitFor([&other] { return !other.focused(); }));
    // The compositor answers the lock at once; the pictures it shows arrive after.
    ASSERT_TRUE(waitFor([this] { return !compositor.shown(0).isNull() && !compositor.shown(1).isNull(); }));
    EXPECT_TRUE(compositor.locked());
    EXPECT_EQ(host.status().windows, 2);
    EXPECT_TRUE(host.status().guaranteed);
    EXPECT_EQ(compositor.lockSurfaces(), 2);
    EXPECT_EQ(compositor.shown(0).size(), QSize(1280, 720));
    const QImage second = compositor.shown(1);
    EXPECT_EQ(second.size(), QSize(1600, 1200));
    EXPECT_EQ(compositor.shownScale(1), 2);
    EXPECT_EQ(second.pixel(800, 600) | 0xff000000U, TestContent::backdrop);
    EXPECT_FALSE(anotherLockerGetsTheLock(compositor.socket()));

    const QImage before = compositor.shown(0);
    compositor.type(u"Bonjour"_s);
    compositor.key("BackSpace");
    compositor.key("r", false, true);
    ASSERT_NE(content.field, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&content] { return content.field->text() == u"BonjouR"_s; },
                                SwayHeadless::patienceMs))
        << content.field->text().toStdString();
    // What was typed shows on the output, not only in the widget.
    EXPECT_TRUE(QTest::qWaitFor([&] { return compositor.shown(0) != before; }, SwayHeadless::patienceMs));

    const QPoint middle = content.button->mapTo(content.button->window(), content.button->rect().center());
    compositor.click(0, middle);
    EXPECT_TRUE(QTest::qWaitFor([&content] { return content.clicks == 1; }, SwayHeadless::patienceMs));
    // A change that no input caused (a timer, the model) is drawn too.
    const QImage clicked = compositor.shown(0);
    content.field->setText(u"Changé par le programme"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return compositor.shown(0) != clicked; }, SwayHeadless::patienceMs));
    EXPECT_EQ(other.keys(), 2);

    host.hide();
    EXPECT_EQ(host.status().windows, 0);
    EXPECT_FALSE(host.status().keyboardGrabbed);
    EXPECT_FALSE(compositor.locked());
    EXPECT_TRUE(anotherLockerGetsTheLock(compositor.socket()));
    // The other program has the keys again.
    compositor.type(u"c"_s);
    EXPECT_TRUE(waitFor([&other] { return other.keys() == 3; }));
    EXPECT_EQ(compositor.protocolErrors(), QStringList());
}

TEST(WaylandLockAnswerTest, ALockLetGoBeforeTheCompositorAnswersIsUnlockedOnceItAnswers)
{
    // A compositor may lock at once, or only once every output shows a lock surface.
    for (const bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "locked at once" : "locked once shown");
        StandInCompositor compositor({{QSize(640, 480), 1}, {QSize(400, 300), 2}}, {"us", atOnce});
        WaylandLockWindowHost host(compositor.socket());
        TestContent content;
        // Shown then lifted in one turn of the event loop: the compositor has not answered yet.
        host.show(content.factory());
        host.hide();
        EXPECT_EQ(host.status().windows, 0);
        EXPECT_TRUE(waitFor([&] { return !compositor.locked() && compositor.lockSurfaces() == 0; }));
        EXPECT_FALSE(compositor.abandoned());
        EXPECT_TRUE(anotherLockerGetsTheLock(compositor.socket()));

        // Lifted and wanted again before the answer: the lock holds, with the new content.
        host.show([](int) { return new QWidget; });
        host.hide();
        host.show(content.factory());
        ASSERT_TRUE(waitHeld(host));
        compositor.type(u"ok"_s);
        EXPECT_TRUE(
            waitFor([&content] { return content.field != nullptr && content.field->text() == u"ok"_s; }));
        host.hide();
        EXPECT_FALSE(compositor.locked());
        EXPECT_EQ(compositor.protocolErrors(), QStringList());
    }
}

TEST(WaylandLockAnswerTest, ALockTheCompositorEndsIsUnlockedAndAskedForAgainOnlyOnASessionEvent)
{
    StandInCompositor compositor({{QSize(640, 480), 1}});
    WaylandLockWindowHost host(compositor.socket());
    TestContent content;
    host.show(content.factory());
    ASSERT_TRUE(waitHeld(host));
    compositor.endLock();
    ASSERT_TRUE(waitFor([&host] { return host.status().windows == 0; }));
    const int asked = compositor.lockRequests();
    for (int poll = 0; poll < 3; ++poll) {
        host.raiseAll();
        host.settle();
    }
    EXPECT_EQ(compositor.lockRequests(), asked);
    host.sessionResumed(false);
    EXPECT_TRUE(waitHeld(host));
    host.hide();
    EXPECT_FALSE(compositor.locked());
    EXPECT_EQ(compositor.protocolErrors(), QStringList());
}

TEST(WaylandLockAnotherLockerTest, WhileAnotherProgramHoldsTheSessionTheLockWaitsForTheSessionToBeUnlocked)
{
    StandInCompositor compositor({{QSize(640, 480), 1}});
    ASSERT_TRUE(compositor.lockByAnother());
    WaylandLockWindowHost host(compositor.socket());
    TestContent content;
    host.show(content.factory());
    host.settle();
    ASSERT_TRUE(waitFor([&host] { return host.status().windows == 0; }));
    // The poll asks nothing while the other program holds the session.
    const int asked = compositor.lockRequests();
    for (int poll = 0; poll < 3; ++poll) {
        host.raiseAll();
        host.settle();
    }
    EXPECT_EQ(compositor.lockRequests(), asked);

    compositor.anotherUnlocks();
    host.sessionResumed(true);
    ASSERT_TRUE(waitHeld(host));
    host.hide();
    EXPECT_FALSE(compositor.locked());
    EXPECT_EQ(compositor.protocolErrors(), QStringList());
}

TEST(WaylandLockAnotherLockerTest, TheSessionOfALockerThatDiedIsNeitherTakenOnThePollNorUnlockedAtTheEnd)
{
    StandInCompositor compositor({{QSize(640, 480), 1}});
    ASSERT_TRUE(compositor.lockByAnother());
    WaylandLockWindowHost host(compositor.socket());
    TestContent content;
    host.show(content.factory());
    ASSERT_TRUE(waitFor([&host] { return host.status().windows == 0; }));
    // The other program dies: its session stays locked, and the poll does not take it over.
    compositor.anotherDies();
    const int asked = compositor.lockRequests();
    for (int poll = 0; poll < 3; ++poll) {
        host.raiseAll();
        host.settle();
    }
    EXPECT_EQ(compositor.lockRequests(), asked);
    EXPECT_TRUE(compositor.abandoned());

    // A login with no unlock: the lock is granted over the other program's locked session, and its end
    // leaves that session locked.
    host.sessionResumed(false);
    ASSERT_TRUE(waitHeld(host));
    compositor.type(u"ok"_s);
    EXPECT_TRUE(waitFor([&content] { return content.field != nullptr && content.field->text() == u"ok"_s; }));
    host.hide();
    EXPECT_EQ(host.status().windows, 0);
    EXPECT_TRUE(waitFor([&compositor] { return compositor.abandoned(); }));
    EXPECT_TRUE(compositor.locked());
    EXPECT_TRUE(waitFor([&host] { return host.available(); }));

    // Once the session is unlocked, later locks are this program's own again and end unlocked.
    ASSERT_TRUE(compositor.lockByAnother());
    compositor.anotherUnlocks();
    host.sessionResumed(true);
    host.show(content.factory());
    ASSERT_TRUE(waitHeld(host));
    host.hide();
    EXPECT_FALSE(compositor.locked());
    EXPECT_EQ(compositor.protocolErrors(), QStringList());
}

TEST(WaylandLockEndTest, AnExitUnlocksAndReleasesTheInputAndAStartAfterACrashLiftsTheLockLeft)
{
    StandInCompositor compositor({{QSize(640, 480), 1}});
    QTemporaryDir runtime;
    const QString marker = runtime.filePath(u"zelmar-lock"_s);
    {
        WaylandLockWindowHost host(compositor.socket());
        host.setHeldMarker(marker);
        TestContent content;
        host.show(content.factory());
        ASSERT_TRUE(waitHeld(host));
        EXPECT_TRUE(QFile::exists(marker));
    }
    EXPECT_FALSE(compositor.locked());
    EXPECT_FALSE(QFile::exists(marker));
    // Its keyboard and pointer, of a seat of version 5, were released, not dropped.
    EXPECT_EQ(compositor.inputReleases(), 2);

    // A crash while locked leaves the session locked, and the marker.
    ASSERT_TRUE(compositor.lockByAnother());
    compositor.anotherDies();
    QFile left(marker);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    WaylandLockWindowHost restarted(compositor.socket());
    restarted.setHeldMarker(marker);
    restarted.releaseLeftLock();
    EXPECT_TRUE(waitFor([&compositor] { return !compositor.locked(); }));
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_FALSE(restarted.status().keyboardGrabbed);
    EXPECT_EQ(compositor.protocolErrors(), QStringList());
}

TEST_F(WaylandLockTest, OutputsAddedRemovedAndRescaledWhileLockedStayCoveredAndABusyBufferIsNotDrawnInto)
{
    WaylandLockWindowHost host(compositor.socket());
    TestContent content;
    host.show(content.factory());
    ASSERT_TRUE(waitHeld(host));

    const int third = compositor.addOutput({QSize(320, 200), 1});
    ASSERT_TRUE(waitFor([&] { return compositor.shown(third).size() == QSize(320, 200); }));
    EXPECT_EQ(host.status().windows, 3);
    compositor.changeOutput(0, {QSize(1280, 720), 2});
    EXPECT_TRUE(waitFor([&] { return compositor.shown(0).size() == QSize(2560, 1440); }));
    EXPECT_EQ(compositor.shownScale(0), 2);
    compositor.changeOutput(1, {QSize(1024, 768), 1});
    EXPECT_TRUE(waitFor([&] { return compositor.shown(1).size() == QSize(1024, 768); }));
    compositor.removeOutput(third);
    EXPECT_TRUE(waitFor([&] { return compositor.lockSurfaces() == 2 && host.status().windows == 2; }));
    EXPECT_TRUE(compositor.locked());

    // The compositor keeps reading what it was given: the keys are drawn once it gives the buffers back.
    compositor.holdBuffers(true);
    compositor.type(u"abc"_s);
    ASSERT_TRUE(waitFor([&content] { return content.field->text() == u"abc"_s; }));
    const QImage typed = compositor.shown(0);
    compositor.type(u"d"_s);
    ASSERT_TRUE(waitFor([&content] { return content.field->text() == u"abcd"_s; }));
    compositor.holdBuffers(false);
    EXPECT_TRUE(waitFor([&] {
        QCoreApplication::processEvents();
        return compositor.shown(0) != typed;
    }));
    host.hide();
    EXPECT_FALSE(compositor.locked());
    EXPECT_EQ(compositor.protocolErrors(), QStringList());
}

TEST(WaylandLockKeysTest, DeadKeysOfAnAzertyKeymapTypeAccentedLettersWhateverTheLocaleEncoding)
{
    const QByteArray previous = qgetenv("LC_ALL");
    const bool hadPrevious = qEnvironmentVariableIsSet("LC_ALL");
    const auto restore = qScopeGuard([&] {
        if (hadPrevious) {
            qputenv("LC_ALL", previous);
        } else {
            qunsetenv("LC_ALL");
        }
    });
    // Locales of another encoding than UTF-8 have no compose table xkb can read.
    for (const char* locale : {"fr_FR.UTF-8", "fr_FR@euro", "fr_FR"}) {
        SCOPED_TRACE(locale);
        qputenv("LC_ALL", locale);
        StandInCompositor compositor({{QSize(640, 480), 1}}, {"fr", true});
        WaylandLockWindowHost host(compositor.socket());
        TestContent content;
        host.show(content.factory());
        ASSERT_TRUE(waitHeld(host));
        compositor.key("dead_circumflex");
        compositor.type(u"etre "_s);
        compositor.type(u"No"_s);
        compositor.key("dead_diaeresis");
        compositor.type(u"el"_s);
        EXPECT_TRUE(waitFor([&content] { return content.field->text() == u"être Noël"_s; }))
            << content.field->text().toStdString();
        host.hide();
        EXPECT_EQ(compositor.protocolErrors(), QStringList());
    }
}

TEST_F(WaylandLockTest, AKeyRedrawsAndDamagesOnlyWhatChangedAndTheOutputMatchesAWholeRedraw)
{
    // A steady caret, so that the picture only changes with the keys.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    WaylandLockWindowHost host(compositor.socket());
    TestContent content;
    host.show(content.factory());
    ASSERT_TRUE(waitHeld(host));
    ASSERT_NE(content.field, nullptr);
    for (const char* key : {"a", "b", "BackSpace"}) {
        const QImage before = compositor.shown(0);
        compositor.key(key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return compositor.shown(0) != before; }, SwayHeadless::patienceMs))
            << key;
        const QRect damaged = compositor.lastDamage(0).boundingRect();
        EXPECT_FALSE(damaged.isEmpty()) << key;
        EXPECT_LT(damaged.width() * damaged.height(), 1280 * 720 / 4) << key;
    }
    // The pieces the output took add up to the picture a whole redraw gives (grabbing draws the window anew,
    // so it is compared once).
    QCoreApplication::processEvents();
    const QImage whole = content.field->window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(compositor.shown(0) == whole);
    EXPECT_EQ(content.field->text(), u"a"_s);
    host.hide();
    QApplication::setCursorFlashTime(flashTime);
    EXPECT_EQ(compositor.protocolErrors(), QStringList());
}

TEST_F(WaylandLockTest, AMorningHoldsUntilItsStepIsDoneAndTheEmergencyCodeLetsOut)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const std::unique_ptr<FakePlatform> fake = makeFakePlatform();
    QTimeZone zone("Europe/Paris");
    FakeKeychain keychain;
    FakeDialogs dialogs;
    FakeHttpClient http;
    FakeSystemFacts facts;
    // The language the program starts in, which the lock screens are drawn in.
    const QLocale previousLocale;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const auto restoreLocale = qScopeGuard([&previousLocale] { QLocale::setDefault(previousLocale); });
    const Paths paths = Paths::under(root.path());
    AssemblyOptions options;
    options.storeDirectory = root.path() + u"/store"_s;
    ProgramAssembly world(AssemblyBackends{paths,
                                           fake->clock(),
                                           fake->preferences(),
                                           keychain,
                                           zone,
                                           dialogs,
                                           &fake->accessibility(),
                                           &http},
                          std::move(options));
    Store& store = world.store();
    Step write = Step::make(StepKind::write, u"Intention du jour"_s);
    write.minWords = 2;
    const Result<QString, Emergency::HashError> hash = Emergency::hash(u"secours"_s, u"S"_s, 1);
    ASSERT_TRUE(hash.has_value());
    Config config = store.config();
    config.enabled = true;
    config.steps = {write};
    config.emergencyCodeHash = *hash;
    config.emergencySalt = u"S"_s;
    ASSERT_TRUE(store.update(config));

    // The lock session with its content as the program's assembly builds it, on the compositor's lock.
    WaylandLockWindowHost host(compositor.socket());
    LockAssembly lock(
        ProgramBackends{paths, fake->platform(), zone, host, facts, http}, world, zone, nullptr);
    LockController& controller = lock.controller();
    fake->idle().setIdleSeconds(300);
    const auto focusedIn = [&host] {
        return host.windows().empty() ? nullptr : host.windows().front()->focusWidget();
    };

    controller.checkAndLock();
    ASSERT_TRUE(controller.isLocked());
    ASSERT_TRUE(waitHeld(host));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            fake->clock().advance(100ms);  // the step's delayed focus request
            return qobject_cast<QPlainTextEdit*>(focusedIn()) != nullptr;
        },
        SwayHeadless::patienceMs));

    // One word is not the two the step asks: Ctrl+Return leaves the step, and the session, locked.
    compositor.type(u"Finir"_s);
    compositor.key("Return", true);
    const auto* editor = qobject_cast<QPlainTextEdit*>(focusedIn());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([editor] { return editor->toPlainText() == u"Finir"_s; }, SwayHeadless::patienceMs));
    fake->clock().advance(3s);
    QTest::qWait(0);
    EXPECT_TRUE(controller.isLocked());
    EXPECT_FALSE(anotherLockerGetsTheLock(compositor.socket()));

    compositor.type(u" le chapitre"_s);
    compositor.key("Return", true);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            fake->clock().advance(1s);
            return !controller.isLocked();
        },
        SwayHeadless::patienceMs));
    EXPECT_FALSE(host.status().keyboardGrabbed);
    EXPECT_TRUE(anotherLockerGetsTheLock(compositor.socket()));
    EXPECT_TRUE(store.state().completedDays.contains(controller.todayKey()));

    // The next morning the emergency code, typed at the lock, lets the user out.
    fake->clock().advance(24h);
    controller.checkAndLock();
    ASSERT_TRUE(controller.isLocked());
    ASSERT_TRUE(waitHeld(host));
    compositor.key("e", true, true);
    QLineEdit* field = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            field = host.windows().empty()
                        ? nullptr
                        : host.windows().front()->findChild<QLineEdit*>(u"emergencyField"_s);
            return field != nullptr && field->isVisible();
        },
        SwayHeadless::patienceMs));
    field->setFocus();
    compositor.type(u"secours"_s);
    compositor.key("Return");
    EXPECT_TRUE(QTest::qWaitFor([&controller] { return !controller.isLocked(); }, 60000));
    ASSERT_EQ(store.state().history.size(), 2U);
    EXPECT_TRUE(store.state().history.back().emergency);
    EXPECT_TRUE(anotherLockerGetsTheLock(compositor.socket()));
}

/// The session lock appeared in sway 1.8: an older sway (Debian 12 has 1.7) has nothing to test here.
TEST(SwayLockTest, BothOutputsAreLockedAndAVirtualKeyboardTypesIntoTheLock)
{
    const QString missing = SwayHeadless::missingTool();
    if (!missing.isEmpty()) {
        GTEST_SKIP() << missing.toStdString() << " is not installed";
    }
    SwayHeadless sway;
    const QString failure = sway.start(2);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    if (!WaylandLockWindowHost::sessionOffersLock(sway.display())) {
        GTEST_SKIP() << "the installed sway offers no session lock (sway 1.8 and later do)";
    }

    WaylandLockWindowHost host(sway.display());
    TestContent content;
    host.show(content.factory());
    ASSERT_TRUE(waitHeld(host));
    EXPECT_EQ(host.status().windows, 2);
    // The keys typed next come at once: the lock must have the keyboard's focus first, which it can only
    // get once the seat has a keyboard.
    ASSERT_TRUE(sway.holdKeyboard());
    ASSERT_TRUE(waitFor([&host] { return host.hasKeyboardFocus(); }));
    EXPECT_FALSE(anotherLockerGetsTheLock(sway.display()));
    ASSERT_TRUE(sway.wtype({u"Bonjour"_s}));
    EXPECT_TRUE(QTest::qWaitFor([&content] { return content.field->text() == u"Bonjour"_s; },
                                SwayHeadless::patienceMs));
    host.hide();
    EXPECT_TRUE(anotherLockerGetsTheLock(sway.display()));
}

}  // namespace
