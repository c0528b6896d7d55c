// A morning ritual done at the lock through its widgets, on the lock session the program's assembly builds.

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "app/composition/LockAssembly.h"
#include "app/composition/ProgramAssembly.h"
#include "app/composition/ProgramBackends.h"
#include "app/lock/LockController.h"
#include "core/policy/Emergency.h"
#include "core/store/Store.h"
#include "platform/fake/FakeHttpClient.h"
#include "platform/fake/FakeLockWindowHost.h"
#include "platform/fake/FakePlatform.h"
#include "platform/fake/FakeSystemFacts.h"
#include "support/FakeDialogs.h"
#include "support/Screenshots.h"
#include "support/StoreFixture.h"

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

/// Where the finished morning's result is posted.
const QUrl hookAddress(u"https://hooks.example.org/zelmar"_s);

/// The lock session with its content as the program's assembly builds it, over the fake platform, in the
/// language the program starts in.
class LockJourneyTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        // The default locale and the palette belong to the whole process, so both are saved before
        // being changed and TearDown() puts them back for the tests that follow.
        previousLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        // The desktop's accent, which the stored "system" accent draws the steps in.
        previousPalette = QApplication::palette();
        QPalette desktop = previousPalette;
        desktop.setColor(QPalette::Highlight, QColor(0, 122, 255));
        QApplication::setPalette(desktop);
        AssemblyOptions options;
        options.storeDirectory = otherDirectory();
        options.keychainMove = &move;
        world = std::make_unique<ProgramAssembly>(AssemblyBackends{paths,
                                                                   fake->clock(),
                                                                   fake->preferences(),
                                                                   keychain,
                                                                   zone,
                                                                   dialogs,
                                                                   &fake->accessibility(),
                                                                   &http},
                                                  std::move(options));
        store = &world->store();
        // Built after world, which it is given, and destroyed before it because lock is declared
        // later.
        lock = std::make_unique<LockAssembly>(
            ProgramBackends{paths, fake->platform(), zone, host, facts, http}, *world, zone, nullptr);
        controller = &lock->controller();
        fake->idle().setIdleSeconds(300);
    }

    void TearDown() override
    {
        // The view goes first, while the assemblies behind it still live and before the palette
        // changes back, so that it is not restyled on its way out.
        view.reset();
        QApplication::setPalette(previousPalette);
        QLocale::setDefault(previousLocale);
    }

    /// Shows the first screen's lock view as the lock windows would, active so that its shortcuts work.
    void showLockView()
    {
        // The factory hands out a bare pointer, which view takes over and deletes. The argument is
        // the index of the screen, from 0.
        view.reset(host.factory()(0));
        ASSERT_NE(view, nullptr);
        view->resize(1440, 900);
        view->show();
        view->activateWindow();
        // The keys of the journey are sent to the focused widget, and there is none until the
        // window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        settle();
    }

    /// Lets the delayed focus requests and the rebuilt step card come.
    void settle()
    {
        // Events run first so that pending work can start its timers; moving the fake clock fires
        // those due within 400 ms, and the second pass delivers what they posted. No real time is
        // spent waiting.
        QApplication::processEvents();
        fake->clock().advance(400ms);
        QApplication::processEvents();
    }

    template <typename W>
    W* find(const QString& name)
    {
        W* widget = view->findChild<W*>(name);
        // A missing widget is recorded under its name and null is returned; a fatal assertion is
        // not possible in a function that returns a value.
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The key goes to whichever widget holds the focus, as from a real keyboard, so each press
        // also depends on the focus having landed in the right place.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
        QApplication::processEvents();
    }

    static Step withItems(StepKind kind, const QString& title, const QStringList& items)
    {
        Step step = Step::make(kind, title);
        step.items = items;
        return step;
    }

    QLocale previousLocale;
    QPalette previousPalette;
    // The fakes are declared before the assemblies that run on them, so they are destroyed after
    // them.
    std::unique_ptr<FakePlatform> fake = makeFakePlatform();
    FakeLockWindowHost host;
    FakeDialogs dialogs;
    FakeHttpClient http;
    FakeSystemFacts facts;
    std::unique_ptr<ProgramAssembly> world;
    // Belongs to world; valid only as long as world lives.
    Store* store = nullptr;
    std::unique_ptr<LockAssembly> lock;
    // Belongs to lock, in the same way.
    LockController* controller = nullptr;
    std::unique_ptr<QWidget> view;
};

TEST_F(LockJourneyTest, AMorningIsDoneWithTheKeyboardThenLeftWithTheEmergencyCode)
{
    Step write = Step::make(StepKind::write, u"Intention du jour"_s);
    // The text typed later, "Finir le chapitre", has three words and so meets this minimum.
    write.minWords = 2;
    Step breathe = Step::make(StepKind::timer, u"Respirer"_s);
    breathe.minutes = 1;
    // The salt used here must be the one stored in emergencySalt below, and "secours" the code
    // typed at the end, or the code would not match its hash.
    const Result<QString, Emergency::HashError> hash = Emergency::hash(u"secours"_s, u"S"_s, 1);
    ASSERT_TRUE(hash.has_value());
    Config config = store->config();
    config.enabled = true;
    // The order fixes the indexes asserted on the way: writing is 0, the list 1, the checklist 2
    // and the timer 3.
    config.steps = {write,
                    withItems(StepKind::bullets, u"Deux priorités"_s, {u"1"_s, u"2"_s}),
                    withItems(StepKind::checklist, u"Avant de commencer"_s, {u"Eau"_s, u"Fenêtre"_s}),
                    breathe};
    config.emergencyCodeHash = *hash;
    config.emergencySalt = u"S"_s;
    config.webhookURL = hookAddress.toString();
    // The configuration has to be stored before checkAndLock(), which finds the ritual enabled and
    // the steps through it.
    ASSERT_TRUE(store->update(config));
    // Kept from the first morning, since the clock moves on before the test ends.
    const QString today = controller->todayKey();

    controller->checkAndLock();
    ASSERT_TRUE(controller->isLocked());
    showLockView();

    EXPECT_TRUE(view->grab().save(screenshotFolder() + u"/lock-session-1440x900.png"_s));

    // Writing: the editor has the focus; Ctrl+Return validates.
    ASSERT_EQ(QApplication::focusWidget(), find<QPlainTextEdit>(u"editor"_s));
    QTest::keyClicks(QApplication::focusWidget(), u"Finir le chapitre"_s);
    press(Qt::Key_Return, Qt::ControlModifier);
    // The next step's card and its focus come with a delay, so the index and the focused widget
    // are read only after this.
    settle();
    ASSERT_EQ(controller->model().index(), 1);

    // The list: Return moves to the next line, Ctrl+Return validates.
    ASSERT_EQ(QApplication::focusWidget(), find<QLineEdit>(u"line0"_s));
    QTest::keyClicks(QApplication::focusWidget(), u"lire"_s);
    press(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), u"courir"_s);
    press(Qt::Key_Return, Qt::ControlModifier);
    settle();
    ASSERT_EQ(controller->model().index(), 2);

    // The checklist: Space ticks, the down arrow moves, Return validates.
    find<QCheckBox>(u"item0"_s)->setFocus();
    press(Qt::Key_Space);
    press(Qt::Key_Down);
    // Both items are now ticked; the second, "Fenêtre", is the one looked for in the journal.
    press(Qt::Key_Space);
    press(Qt::Key_Return);
    settle();
    ASSERT_EQ(controller->model().index(), 3);

    // The timer: Return starts it; the celebration follows its end, then the lock lifts.
    find<QPushButton>(u"primaryAction"_s)->setFocus();
    press(Qt::Key_Return);
    // The step lasts one minute, so 61 s pass its end by a second and land within the celebration;
    // the 2 s that follow carry the clock beyond it.
    fake->clock().advance(61s);
    EXPECT_TRUE(controller->model().celebrating());
    fake->clock().advance(2s);
    EXPECT_FALSE(controller->isLocked());

    const AppState state = store->state();
    EXPECT_EQ(state.completedDays, QStringList{today});
    // The result went out through the program's own outlets.
    std::vector<FakeHttpClient::Sent> posts;
    // Only requests to the hook's host are kept, so that anything else sent through the same
    // client does not disturb the count.
    std::copy_if(http.sent().cbegin(), http.sent().cend(), std::back_inserter(posts), [](const auto& sent) {
        return sent.origin.host() == hookAddress.host();
    });
    ASSERT_EQ(posts.size(), 1U);
    // One finished morning makes a streak of 1.
    EXPECT_EQ(QJsonDocument::fromJson(posts.front().request.body).object().value(u"streak"_s).toInt(), 1);
    QFile journal(store->journalPath());
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    // The journal must hold what was typed and ticked in the widgets, which shows that the answers
    // went from the view through the session to the file.
    const QString written = QString::fromUtf8(journal.readAll());
    EXPECT_TRUE(written.contains(u"Finir le chapitre"_s));
    EXPECT_TRUE(written.contains(u"- courir"_s));
    EXPECT_TRUE(written.contains(u"- [x] Fenêtre"_s));
    ASSERT_TRUE(store->morningMemory());
    EXPECT_EQ(store->morningMemory()->day, today);

    // The next morning the emergency code, typed in its field, lets the user out.
    view.reset();
    // A full day brings the clock to the same hour on the next date, where the first morning's
    // completion no longer keeps the lock away.
    fake->clock().advance(24h);
    controller->checkAndLock();
    ASSERT_TRUE(controller->isLocked());
    // Builds a new view for the new lock, as the first one was deleted above.
    showLockView();
    press(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    auto* field = find<QLineEdit>(u"emergencyField"_s);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isVisible());
    field->setFocus();
    QTest::keyClicks(field, u"secours"_s);
    press(Qt::Key_Return);
    // Waits in real time and not on the fake clock: events run until the lock lifts, for at most
    // 60 seconds, and the test goes on as soon as it does.
    QTRY_VERIFY_WITH_TIMEOUT(!controller->isLocked(), 60000);
    const AppState after = store->state();
    // One entry for the finished morning and one for the emergency exit, the latest being last.
    ASSERT_EQ(after.history.size(), 2U);
    EXPECT_TRUE(after.history.back().emergency);
}

}  // namespace
