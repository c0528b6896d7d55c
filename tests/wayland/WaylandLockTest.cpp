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

/// Whether the compositor has answered the lock with a refusal.
bool waitRefused(WaylandLockWindowHost& host)
{
    return waitFor([&host] {
        host.settle();
        return host.status().windows == 0;
    });
}

/// Shows the lock while another program holds the session: refused, and not asked for again on the poll.
void showRefused(StandInCompositor& compositor, WaylandLockWindowHost& host, TestContent& content)
{
    ASSERT_TRUE(compositor.lockByAnother());
    host.show(content.factory());
    ASSERT_TRUE(waitRefused(host));
    const int asked = compositor.lockRequests();
    for (int poll = 0; poll < 3; ++poll) {
        host.raiseAll();
        host.settle();
    }
    EXPECT_EQ(compositor.lockRequests(), asked);
}

TEST(WaylandLockAnotherLockerTest, ARefusedLockIsAskedForAtOnceOnAnUnlockAndAgainEveryFewSecondsWithout)
{
    StandInCompositor compositor({{QSize(640, 480), 1}});
    WaylandLockWindowHost host(compositor.socket());
    TestContent content;

    // The session's unlock is seen: the lock comes at once, and is this program's own.
    showRefused(compositor, host, content);
    compositor.anotherUnlocks();
    const int asked = compositor.lockRequests();
    host.sessionResumed(true);
    host.settle();
    EXPECT_EQ(compositor.lockRequests(), asked + 1);
    ASSERT_TRUE(waitHeld(host));
    EXPECT_FALSE(host.liftNeedsPassword());
    host.hide();
    EXPECT_FALSE(compositor.locked());

    // A screen locker that unlocks tells nobody but the compositor: the lock is asked for again by itself.
    // Nothing tells that locker from one that died, so lifting needs the account's password.
    showRefused(compositor, host, content);
    compositor.anotherUnlocks();
    ASSERT_TRUE(waitHeld(host));
    EXPECT_TRUE(host.liftNeedsPassword());
    host.passwordConfirmed();
    EXPECT_FALSE(host.liftNeedsPassword());
    host.hide();
    EXPECT_FALSE(compositor.locked());
    EXPECT_FALSE(compositor.abandoned());
    EXPECT_EQ(compositor.protocolErrors(), QStringList());
}

TEST(WaylandLockAnotherLockerTest, TheSessionOfALockerThatDiedIsTakenButStaysLockedWithoutThePassword)
{
    StandInCompositor compositor({{QSize(640, 480), 1}});
    WaylandLockWindowHost host(compositor.socket());
    TestContent content;
    showRefused(compositor, host, content);
    // The other program dies and leaves its session locked: the lock takes it over on its next request.
    compositor.anotherDies();
    EXPECT_TRUE(compositor.abandoned());
    ASSERT_TRUE(waitHeld(host));
    EXPECT_TRUE(host.liftNeedsPassword());
    compositor.type(u"ok"_s);
    EXPECT_TRUE(waitFor([&content] { return content.field != nullptr && content.field->text() == u"ok"_s; }));
    host.hide();
    EXPECT_EQ(host.status().windows, 0);
    EXPECT_TRUE(waitFor([&compositor] { return compositor.abandoned(); }));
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

/// Opens the emergency field at the lock (Ctrl+Shift+E) and types the code "secours" into it.
void typeEmergencyCode(StandInCompositor& compositor, const WaylandLockWindowHost& host)
{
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
}

/// The program's lock session as its assembly builds it, on the compositor's lock: a morning of one writing
/// step of two words, the emergency code "secours", the account password "motdepasse", French lock screens.
class MorningLock
{
public:
    explicit MorningLock(const QByteArray& display)
        : m_world(AssemblyBackends{m_paths,
                                   m_fake->clock(),
                                   m_fake->preferences(),
                                   m_keychain,
                                   m_zone,
                                   m_dialogs,
                                   &m_fake->accessibility(),
                                   &m_http},
                  options(m_root))
        , m_host(display)
        , m_lock(ProgramBackends{m_paths, m_fake->platform(), m_zone, m_host, m_facts, m_http},
                 m_world,
                 m_zone,
                 nullptr)
    {
        Step write = Step::make(StepKind::write, u"Intention du jour"_s);
        write.minWords = 2;
        const Result<QString, Emergency::HashError> hash = Emergency::hash(u"secours"_s, u"S"_s, 1);
        Config config = store().config();
        config.enabled = true;
        config.steps = {write};
        config.emergencyCodeHash = hash.value_or(QString());
        config.emergencySalt = u"S"_s;
        EXPECT_TRUE(hash.has_value() && store().update(config));
        m_fake->idle().setIdleSeconds(300);
        m_fake->password().setPassword(u"motdepasse"_s);
    }

    Store& store() { return m_world.store(); }

    LockController& controller() { return m_lock.controller(); }

    FakePlatform& fake() { return *m_fake; }

    WaylandLockWindowHost& host() { return m_host; }

    /// The widget with the keyboard's focus on the lock, once `accepts` takes it; null when none comes.
    template <typename Widget = QWidget>
    Widget* waitFocused(const std::function<bool(Widget*)>& accepts = [](Widget*) { return true; })
    {
        Widget* focused = nullptr;
        const bool found = QTest::qWaitFor(
            [&] {
                m_fake->clock().advance(100ms);  // the delayed focus requests
                focused = m_host.windows().empty()
                              ? nullptr
                              : qobject_cast<Widget*>(m_host.windows().front()->focusWidget());
                return focused != nullptr && accepts(focused);
            },
            SwayHeadless::patienceMs);
        return found ? focused : nullptr;
    }

    /// The step's field, once it has the focus.
    QPlainTextEdit* stepField() { return waitFocused<QPlainTextEdit>(); }

    /// The password prompt's field, once it has the focus.
    QLineEdit* passwordField()
    {
        return waitFocused<QLineEdit>([](QLineEdit* field) { return field->objectName() == u"password"_s; });
    }

    /// Moves the program's clock on until the session is over.
    bool waitUnlocked()
    {
        return QTest::qWaitFor(
            [this] {
                m_fake->clock().advance(1s);
                return !controller().isLocked();
            },
            SwayHeadless::patienceMs);
    }

private:
    static AssemblyOptions options(const QTemporaryDir& root)
    {
        AssemblyOptions options;
        options.storeDirectory = root.path() + u"/store"_s;
        return options;
    }

    struct FrenchLocale
    {
        FrenchLocale() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

        ~FrenchLocale() { QLocale::setDefault(previous); }

        FrenchLocale(const FrenchLocale&) = delete;
        FrenchLocale& operator=(const FrenchLocale&) = delete;
        // The language the program starts in, which the lock screens are drawn in.
        const QLocale previous;
    };

    QTemporaryDir m_root;
    std::unique_ptr<FakePlatform> m_fake = makeFakePlatform();
    QTimeZone m_zone{"Europe/Paris"};
    FakeKeychain m_keychain;
    FakeDialogs m_dialogs;
    FakeHttpClient m_http;
    FakeSystemFacts m_facts;
    FrenchLocale m_locale;
    Paths m_paths = Paths::under(m_root.path());
    ProgramAssembly m_world;
    WaylandLockWindowHost m_host;
    LockAssembly m_lock;
};

TEST_F(WaylandLockTest, AMorningHoldsUntilItsStepIsDoneAndTheEmergencyCodeLetsOut)
{
    MorningLock morning(compositor.socket());
    LockController& controller = morning.controller();
    WaylandLockWindowHost& host = morning.host();

    controller.checkAndLock();
    ASSERT_TRUE(controller.isLocked());
    ASSERT_TRUE(waitHeld(host));
    ASSERT_NE(morning.stepField(), nullptr);

    // One word is not the two the step asks: Ctrl+Return leaves the step, and the session, locked.
    compositor.type(u"Finir"_s);
    compositor.key("Return", true);
    const QPlainTextEdit* editor = morning.stepField();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([editor] { return editor->toPlainText() == u"Finir"_s; }, SwayHeadless::patienceMs));
    morning.fake().clock().advance(3s);
    QTest::qWait(0);
    EXPECT_TRUE(controller.isLocked());
    EXPECT_FALSE(anotherLockerGetsTheLock(compositor.socket()));

    compositor.type(u" le chapitre"_s);
    compositor.key("Return", true);
    EXPECT_TRUE(morning.waitUnlocked());
    EXPECT_FALSE(host.status().keyboardGrabbed);
    EXPECT_TRUE(anotherLockerGetsTheLock(compositor.socket()));
    EXPECT_TRUE(morning.store().state().completedDays.contains(controller.todayKey()));

    // The next morning the emergency code, typed at the lock, lets the user out.
    morning.fake().clock().advance(24h);
    controller.checkAndLock();
    ASSERT_TRUE(controller.isLocked());
    ASSERT_TRUE(waitHeld(host));
    typeEmergencyCode(compositor, host);
    EXPECT_TRUE(QTest::qWaitFor([&controller] { return !controller.isLocked(); }, 60000));
    ASSERT_EQ(morning.store().state().history.size(), 2U);
    EXPECT_TRUE(morning.store().state().history.back().emergency);
    EXPECT_TRUE(anotherLockerGetsTheLock(compositor.socket()));
}

TEST(WaylandLockAnotherLockerTest, AMorningRefusedByAnotherLockerLocksOnceItLetsGoAndOpensOnlyWithThePassword)
{
    // Neither case sends the session an unlock: the lock comes by asking again.
    for (const bool dies : {false, true}) {
        SCOPED_TRACE(dies ? "the other locker dies" : "the other locker unlocks");
        StandInCompositor compositor({{QSize(1280, 720), 1}});
        MorningLock morning(compositor.socket());
        LockController& controller = morning.controller();
        ASSERT_TRUE(compositor.lockByAnother());
        controller.checkAndLock();
        ASSERT_TRUE(controller.isLocked());
        ASSERT_TRUE(waitRefused(morning.host()));
        if (dies) {
            compositor.anotherDies();
        } else {
            compositor.anotherUnlocks();
        }
        ASSERT_TRUE(waitHeld(morning.host()));
        ASSERT_NE(morning.stepField(), nullptr);
        compositor.type(u"Finir le chapitre"_s);
        compositor.key("Return", true);

        // The step is done; the session opens only once the account's password is given.
        QLineEdit* password = morning.passwordField();
        ASSERT_NE(password, nullptr);
        EXPECT_TRUE(controller.isLocked());
        EXPECT_TRUE(compositor.locked());
        compositor.type(u"faux"_s);
        compositor.key("Return");
        EXPECT_TRUE(waitFor([&] { return controller.model().wrongPasswords() == 1; }));
        morning.fake().clock().advance(4s);  // the pause after a wrong password
        EXPECT_TRUE(controller.isLocked());
        EXPECT_TRUE(compositor.locked());
        compositor.type(u"motdepasse"_s);
        compositor.key("Return");
        EXPECT_TRUE(morning.waitUnlocked());
        EXPECT_TRUE(waitFor([&compositor] { return !compositor.locked(); }));
        EXPECT_TRUE(morning.store().state().completedDays.contains(controller.todayKey()));
        EXPECT_EQ(morning.store().state().history.size(), 1U);
        EXPECT_EQ(compositor.protocolErrors(), QStringList());
    }
}

TEST(WaylandLockAnotherLockerTest, WithNoPasswordCheckTheEmergencyCodeLeavesTheDeadLockersSessionLocked)
{
    StandInCompositor compositor({{QSize(1280, 720), 1}});
    MorningLock morning(compositor.socket());
    LockController& controller = morning.controller();
    morning.fake().password().setAvailable(false);
    ASSERT_TRUE(compositor.lockByAnother());
    controller.checkAndLock();
    ASSERT_TRUE(waitRefused(morning.host()));
    compositor.anotherDies();
    ASSERT_TRUE(waitHeld(morning.host()));

    typeEmergencyCode(compositor, morning.host());
    // The lock says why before it goes, and the session stays locked as the other program left it.
    EXPECT_TRUE(waitFor([&controller] {
        return controller.model().message().value_or(QString()).contains(u"reste verrouillée"_s);
    }));
    EXPECT_TRUE(controller.isLocked());
    EXPECT_FALSE(controller.model().askPassword());
    EXPECT_TRUE(morning.waitUnlocked());
    EXPECT_TRUE(waitFor([&compositor] { return compositor.abandoned(); }));
    ASSERT_EQ(morning.store().state().history.size(), 1U);
    EXPECT_TRUE(morning.store().state().history.back().emergency);
    EXPECT_EQ(compositor.protocolErrors(), QStringList());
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
