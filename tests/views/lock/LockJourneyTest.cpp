// A morning ritual done at the lock through its widgets, on the session the application composes.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "app/lock/LockController.h"
#include "app/lock/LockSession.h"
#include "app/views/lock/LockPictures.h"
#include "app/views/lock/LockScreenPieces.h"
#include "app/views/lock/LockScreenView.h"
#include "core/policy/Emergency.h"
#include "support/LockSessionFixture.h"
#include "support/Screenshots.h"

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

struct PublishedResults final : SessionOutlets
{
    std::vector<RitualResult> published;

    void publish(const RitualResult& result, const Config&) override { published.push_back(result); }
};

class LockJourneyTest : public LockSessionFixture
{
protected:
    void SetUp() override
    {
        LockSessionFixture::SetUp();
        session = std::make_unique<LockSession>(
            LockSession::Services{*controller, *store, fake->platform(), host, zone, outlets, nullptr});
        fake->idle().setIdleSeconds(300);

        inputs.model = &controller->model();
        inputs.pictures = &pictures;
        inputs.environment.clock = &fake->clock();
        inputs.environment.actions = &session->actions();
        inputs.environment.prefs = &fake->accessibility();
        inputs.environment.locale = QLocale(QLocale::French, QLocale::France);
        inputs.environment.pieces = lockScreenPieces(controller->model(), &session->actions(), [this] {
            return StepAreaContext{fake->clock(), zone, StepPalette(), false, false};
        });
        controller->setContent(makeLockContent(inputs));
    }

    /// Shows the first screen's lock view as the lock windows would, active so that its shortcuts work.
    void showLockView()
    {
        view.reset(host.factory()(0));
        ASSERT_NE(view, nullptr);
        view->resize(1440, 900);
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        settle();
    }

    /// Lets the delayed focus requests and the rebuilt step card come.
    void settle()
    {
        QApplication::processEvents();
        fake->clock().advance(400ms);
        QApplication::processEvents();
    }

    template <typename W>
    W* find(const QString& name)
    {
        W* widget = view->findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
        QApplication::processEvents();
    }

    static Step withItems(StepKind kind, const QString& title, const QStringList& items)
    {
        Step step = Step::make(kind, title);
        step.items = items;
        return step;
    }

    PublishedResults outlets;
    LockPictures pictures;
    LockContentInputs inputs;
    std::unique_ptr<LockSession> session;
    std::unique_ptr<QWidget> view;
};

TEST_F(LockJourneyTest, AMorningIsDoneWithTheKeyboardThenLeftWithTheEmergencyCode)
{
    Step write = Step::make(StepKind::write, u"Intention du jour"_s);
    write.minWords = 2;
    Step breathe = Step::make(StepKind::timer, u"Respirer"_s);
    breathe.minutes = 1;
    const Result<QString, Emergency::HashError> hash = Emergency::hash(u"secours"_s, u"S"_s, 1);
    ASSERT_TRUE(hash.has_value());
    Config config = store->config();
    config.enabled = true;
    config.steps = {write,
                    withItems(StepKind::bullets, u"Deux priorités"_s, {u"1"_s, u"2"_s}),
                    withItems(StepKind::checklist, u"Avant de commencer"_s, {u"Eau"_s, u"Fenêtre"_s}),
                    breathe};
    config.emergencyCodeHash = *hash;
    config.emergencySalt = u"S"_s;
    ASSERT_TRUE(store->update(config));
    const QString today = controller->todayKey();

    controller->checkAndLock();
    ASSERT_TRUE(controller->isLocked());
    showLockView();

    EXPECT_TRUE(view->grab().save(screenshotFolder() + u"/lock-session-1440x900.png"_s));

    // Writing: the editor has the focus; Ctrl+Return validates.
    ASSERT_EQ(QApplication::focusWidget(), find<QPlainTextEdit>(u"editor"_s));
    QTest::keyClicks(QApplication::focusWidget(), u"Finir le chapitre"_s);
    press(Qt::Key_Return, Qt::ControlModifier);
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
    press(Qt::Key_Space);
    press(Qt::Key_Return);
    settle();
    ASSERT_EQ(controller->model().index(), 3);

    // The timer: Return starts it; the celebration follows its end, then the lock lifts.
    find<QPushButton>(u"primaryAction"_s)->setFocus();
    press(Qt::Key_Return);
    fake->clock().advance(61s);
    EXPECT_TRUE(controller->model().celebrating());
    fake->clock().advance(2s);
    EXPECT_FALSE(controller->isLocked());

    const AppState state = store->state();
    EXPECT_EQ(state.completedDays, QStringList{today});
    ASSERT_EQ(outlets.published.size(), 1U);
    EXPECT_EQ(outlets.published.back().streak, 1);
    QFile journal(store->journalPath());
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(journal.readAll());
    EXPECT_TRUE(written.contains(u"Finir le chapitre"_s));
    EXPECT_TRUE(written.contains(u"- courir"_s));
    EXPECT_TRUE(written.contains(u"- [x] Fenêtre"_s));
    ASSERT_TRUE(store->morningMemory());
    EXPECT_EQ(store->morningMemory()->day, today);

    // The next morning the emergency code, typed in its field, lets the user out.
    view.reset();
    fake->clock().advance(24h);
    controller->checkAndLock();
    ASSERT_TRUE(controller->isLocked());
    showLockView();
    press(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    auto* field = find<QLineEdit>(u"emergencyField"_s);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isVisible());
    field->setFocus();
    QTest::keyClicks(field, u"secours"_s);
    press(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!controller->isLocked(), 60000);
    const AppState after = store->state();
    ASSERT_EQ(after.history.size(), 2U);
    EXPECT_TRUE(after.history.back().emergency);
}

}  // namespace
