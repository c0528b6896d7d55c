// The lock on a real X server: on a small primary monitor the footer with the emergency code stays inside the
// screen, and the whole lock fits its monitor from 1280×720 up.

#include <optional>
#include <vector>

#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "X11ShownLockScreen.h"
#include "app/views/lock/LockHeader.h"
#include "app/views/lock/LockRitualContent.h"
#include "app/views/lock/LockScreenView.h"
#include "app/views/lock/LockView.h"
#include "support/Screenshots.h"

namespace {

// Runs xrandr and waits for it to end. The result is 0 only on success: QProcess::execute gives -2
// when the program cannot be started and -1 when it crashes.
int xrandr(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xrandr"), arguments);
}

/// The first monitor at a smaller size for the test (1366×768 unless told), back at the size start-xorg gave
/// it afterwards.
class SmallPrimaryMonitor
{
public:
    /// `timings`: the mode line after the pixel clock's, as cvt gives it.
    explicit SmallPrimaryMonitor(const QString& name = QStringLiteral("1366x768"),
                                 const QStringList& timings = {QStringLiteral("85.25"),
                                                               QStringLiteral("1366"),
                                                               QStringLiteral("1440"),
                                                               QStringLiteral("1576"),
                                                               QStringLiteral("1784"),
                                                               QStringLiteral("768"),
                                                               QStringLiteral("771"),
                                                               QStringLiteral("781"),
                                                               QStringLiteral("798")})
    {
        // The server may know the mode from an earlier run already: only the last call must succeed.
        xrandr(QStringList{QStringLiteral("--newmode"), name} + timings
               + QStringList{QStringLiteral("-hsync"), QStringLiteral("+vsync")});
        // The order matters: a mode has to exist before it can be attached to DUMMY0, and to be
        // attached before `--mode` can choose it.
        xrandr({QStringLiteral("--addmode"), QStringLiteral("DUMMY0"), name});
        set = xrandr({QStringLiteral("--output"),
                      QStringLiteral("DUMMY0"),
                      QStringLiteral("--mode"),
                      name,
                      QStringLiteral("--pos"),
                      QStringLiteral("0x0")})
              == 0;
    }

    // Runs also when an ASSERT leaves the test early, so the next test finds the usual size.
    ~SmallPrimaryMonitor()
    {
        xrandr({QStringLiteral("--output"),
                QStringLiteral("DUMMY0"),
                QStringLiteral("--mode"),
                QStringLiteral("1920x1080"),
                QStringLiteral("--pos"),
                QStringLiteral("0x0")});
        // Qt learns of the change through events, after xrandr has ended. Width 1920 alone tells
        // the usual size from 1280 and 1366, and EXPECT is used because a fatal assertion cannot
        // stand in a destructor.
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return QGuiApplication::primaryScreen()->geometry().width() == 1920; }, 5000));
    }

    // True once the final xrandr call has succeeded. A constructor cannot hold an ASSERT, so the
    // tests check this themselves.
    bool set = false;
};

TEST(X11LockFooterTest, TheEmergencyCodeStaysInsideASmallPrimaryScreenWithFourSteps)
{
    SmallPrimaryMonitor monitor;
    ASSERT_TRUE(monitor.set);
    // xrandr's success says only that the server switched. The lock is built after Qt reports the
    // new size, or it could be laid out for the old one.
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return QGuiApplication::primaryScreen()->geometry() == QRect(0, 0, 1366, 768); }, 5000));

    LockViewFixture fixture;
    fixture.model.setSteps(
        LockViewFixture::steps({StepKind::write, StepKind::checklist, StepKind::bullets, StepKind::timer}));
    fixture.model.setRequired(4);
    fixture.model.setRemaining(3);
    fixture.model.setWhy(QStringLiteral("Commencer la journée les idées claires"));
    X11ShownLockScreen shown(fixture);
    ASSERT_TRUE(shown.waitExposed());
    QWidget* window = shown.window();
    LockScreenView* screen = shown.screen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->geometry() == QRect(0, 0, 1366, 768); }, 5000));

    auto* toggle = screen->findChild<QPushButton*>(QStringLiteral("emergencyToggle"));
    ASSERT_NE(toggle, nullptr);
    // click() works without pointer events, so neither the pointer's place nor a grab matters.
    toggle->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Looked up anew at each try: a field that does not exist yet counts as not visible
            // instead of ending the test.
            const auto* field = screen->findChild<QWidget*>(QStringLiteral("emergencyField"));
            return field != nullptr && field->isVisible();
        },
        5000));

    // Both rectangles are in the window's own coordinates, from (0, 0). On a height of 768 the
    // last row is 767, so a box at y 740 with a height of 40 reaches row 779 and fails.
    const QRect onScreen = window->rect();
    for (const char* name : {"emergencyToggle", "emergencyField", "emergencySubmit"}) {
        SCOPED_TRACE(name);
        const auto* widget = screen->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(widget, nullptr);
        const QRect box(widget->mapTo(window, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(onScreen.contains(box)) << box.y() << "+" << box.height();
    }
    // grab() has Qt paint the widgets into a picture. It does not copy the server's screen, so the
    // picture tells nothing about what lies above the window.
    EXPECT_TRUE(screen->grab().toImage().save(screenshotFolder() + QStringLiteral("/x11-lock-1366x768.png")));
}

}  // namespace

namespace {

// The lock on the real X server fits its monitor from 1280×720 up, with the emergency code open and with a
// long ritual: the clock, the step, the list of steps and the way out on screen. Only a short monitor with
// the code field open may run out of room, and then the content scrolls above the way out once the greeting
// is gone, never the way out itself.
TEST(X11LockFooterTest, TheLockFitsTheMonitorFrom1280x720WithTheCodeOpenOrALongRitual)
{
    struct Size
    {
        QString name;
        // Empty means no mode line of its own: 1366x768 then uses the defaults of
        // SmallPrimaryMonitor, and 1920x1080 leaves the monitor as it is.
        QStringList timings;
        QRect rect;
    };

    const Size sizes[] = {
        {QStringLiteral("1280x720"),
         {QStringLiteral("74.50"),
          QStringLiteral("1280"),
          QStringLiteral("1344"),
          QStringLiteral("1472"),
          QStringLiteral("1664"),
          QStringLiteral("720"),
          QStringLiteral("723"),
          QStringLiteral("728"),
          QStringLiteral("748")},
         QRect(0, 0, 1280, 720)},
        {QStringLiteral("1366x768"), {}, QRect(0, 0, 1366, 768)},
        {QStringLiteral("1920x1080"), {}, QRect(0, 0, 1920, 1080)},
    };
    std::vector<StepKind> longest;
    for (int i = 0; i < 20; ++i) {
        longest.push_back(i % 2 == 0 ? StepKind::write : StepKind::checklist);
    }
    for (const Size& size : sizes) {
        // Lives for one size: its destructor puts 1920x1080 back before the next size begins.
        // Declared ahead of the lock, it also outlives both locks shown at that size.
        std::optional<SmallPrimaryMonitor> monitor;
        if (!size.timings.isEmpty()) {
            monitor.emplace(size.name, size.timings);
            ASSERT_TRUE(monitor->set) << size.name.toStdString();
        } else if (size.name == QStringLiteral("1366x768")) {
            monitor.emplace();
            ASSERT_TRUE(monitor->set);
        }
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QGuiApplication::primaryScreen()->geometry() == size.rect; }, 5000));
        // Two separate loads, not combined: three steps with the code field open, then twenty
        // steps with it closed.
        for (const bool codeOpen : {true, false}) {
            const QString name =
                QStringLiteral("x11-lock-fit-%1-%2")
                    .arg(codeOpen ? QStringLiteral("code-open") : QStringLiteral("long-ritual"), size.name);
            SCOPED_TRACE(name.toStdString());
            LockViewFixture fixture;
            if (codeOpen) {
                fixture.model.setSteps(
                    LockViewFixture::steps({StepKind::write, StepKind::checklist, StepKind::timer}));
            } else {
                std::vector<Step> steps;
                for (const StepKind kind : longest) {
                    // The size before the push gives the number, so the titles run from 1 to 20.
                    steps.push_back(Step::make(kind, QStringLiteral("Étape %1").arg(steps.size() + 1)));
                }
                fixture.model.setSteps(steps);
            }
            fixture.model.setRequired(static_cast<int>(fixture.model.steps().size()));
            fixture.model.setRemaining(3);
            fixture.model.setWhy(QStringLiteral("Commencer la journée les idées claires"));
            X11ShownLockScreen shown(fixture);
            ASSERT_TRUE(shown.waitExposed());
            QWidget* window = shown.window();
            LockScreenView* screen = shown.screen();
            ASSERT_TRUE(QTest::qWaitFor([&] { return window->geometry() == size.rect; }, 5000));
            if (codeOpen) {
                auto* toggle = screen->findChild<QPushButton*>(QStringLiteral("emergencyToggle"));
                ASSERT_NE(toggle, nullptr);
                toggle->click();
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] {
                        const auto* field = screen->findChild<QWidget*>(QStringLiteral("emergencyField"));
                        return field != nullptr && field->isVisible();
                    },
                    5000));
            }
            LockView* view = screen->view();
            // Only a direct child of the view counts, so a scroll area deeper in the ritual cannot
            // be measured by mistake.
            const auto* scroll = view->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
            ASSERT_NE(scroll, nullptr);
            // True only for the open code at heights 720 and 768. At 1080, and for the long ritual
            // at each size, scrolling is a failure.
            const bool mayScroll = codeOpen && size.rect.height() < 900;
            // A maximum of 0 means the content is no taller than its viewport. The wait gives the
            // layout time to settle; content that does not fit costs the full five seconds.
            const bool fits =
                QTest::qWaitFor([&] { return scroll->verticalScrollBar()->maximum() == 0; }, 5000);
            if (!mayScroll) {
                EXPECT_TRUE(fits) << "the lock scrolls by " << scroll->verticalScrollBar()->maximum();
            } else if (!fits) {
                // isHidden() asks whether the widget was hidden explicitly, so a greeting merely
                // scrolled out of view does not pass.
                EXPECT_TRUE(view->header()->greeting()->parentWidget()->isHidden())
                    << "scrolls before giving up the greeting";
            }
            const QRect onScreen = window->rect();
            // The footer has to be on screen in each case. The other pieces count only when
            // nothing scrolls, as scrolled content may rightly lie partly outside.
            std::vector<const QWidget*> pieces = {view->footer()};
            if (fits) {
                pieces.insert(pieces.end(),
                              {view->header(), view->ritual()->stepCard(), view->ritual()->stepsList()});
            }
            for (const QWidget* piece : pieces) {
                const QRect box(piece->mapTo(window, QPoint(0, 0)), piece->size());
                EXPECT_TRUE(onScreen.contains(box))
                    << piece->metaObject()->className() << " at " << box.y() << "+" << box.height();
            }
            // The name carries case and size, so the six pictures do not overwrite each other, for
            // example x11-lock-fit-code-open-1280x720.png.
            EXPECT_TRUE(screen->grab().toImage().save(screenshotFolder() + QLatin1Char('/') + name
                                                      + QStringLiteral(".png")));
        }
    }
}

}  // namespace
