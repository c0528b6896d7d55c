/*
 * Shows a timed step as two stacked pages, one to start it and one for the time running, and
 * computes what the second displays. The deadline lives in the model: the start button only asks
 * the actions to begin, and the page switches when the model announces a changed deadline. While
 * running, each tick builds a fresh frame from the step, the deadline and the clock, then copies
 * it into the bar and into either the circle or the large clock. Nothing is counted down locally,
 * so late or missed ticks can't make the time drift.
 */
#include "app/views/lock/steps/BreathingTimer.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QRadialGradient>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/theme/StepPalette.h"
#include "app/viewmodels/lock/LockActions.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/views/lock/steps/StepWidgets.h"
#include "core/policy/TimerStep.h"
#include "platform/Clock.h"

namespace {

/// The breathing circle: a faint ring and a glowing disc whose size follows the breath.
class BreathingCircle final : public QWidget
{
    // Its texts are filed under its own name, not under its Qt base's.
    Q_DECLARE_TR_FUNCTIONS(BreathingCircle)

public:
    BreathingCircle(QColor color, bool reduceMotion, QWidget* parent)
        : QWidget(parent)
        , m_color(std::move(color))
        , m_reduceMotion(reduceMotion)
    {
        // The painting relies on this side: at full scale the disc's radius of 100 just reaches
        // the edge, and the text offsets are fixed pixels too.
        setFixedSize(200, 200);
        QFont big = font();
        big.setPixelSize(22);
        big.setWeight(QFont::DemiBold);
        m_wordFont = big;
        QFont small = font();
        small.setPixelSize(20);
        m_clockFont = small;
    }

    void showFrame(const TimerFrame& frame)
    {
        m_frame = frame;
        // Painted text is invisible to a screen reader, so the word and the time are repeated in
        // the accessible name.
        setAccessibleName(QStringLiteral("%1 %2").arg(word(), TimerStep::clock(frame.remaining)));
        update();
    }

    QString word() const { return m_frame.inhaling ? tr("Inspire") : tr("Expire"); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Converting to QRectF first gives the true centre, (100, 100); the integer rectangle
        // would round it to 99.
        const QPointF centre = QRectF(rect()).center();
        const auto faded = [this](qreal alpha) {
            QColor color = m_color;
            color.setAlphaF(static_cast<float>(alpha));
            return color;
        };
        painter.setPen(QPen(faded(0.25), 2));
        painter.setBrush(Qt::NoBrush);
        // The inset of one pixel keeps the whole 2-pixel pen stroke inside the widget.
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));

        // With reduced motion the disc keeps one size while the words go on alternating.
        const double scale = m_reduceMotion ? 0.75 : 0.65 * m_frame.fill + 0.35;
        const double glow = m_reduceMotion ? 12 : 24 * m_frame.fill;
        // An empty breath gives scale 0.35 and radius 35, a half-full one 0.675 and 67.5, a full
        // one 1 and 100.
        const qreal radius = 100 * scale;
        // Rings go from the outermost inwards and overlap, so their faint alphas add up towards
        // the disc. A glow of 12 draws rings at 12, 9, 6 and 3 pixels; a glow of 0 draws none. The
        // + 1 in the divisor keeps the outermost ring from being fully transparent.
        for (int ring = static_cast<int>(glow); ring > 0; ring -= 3) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(faded(0.5 * 0.12 * (1 - ring / (glow + 1))));
            painter.drawEllipse(centre, radius + ring, radius + ring);
        }
        // The gradient reaches a fifth further than the disc, so the disc's edge stays at an alpha
        // of about 0.44 instead of fading to 0.35.
        QRadialGradient fill(centre, 120 * scale);
        fill.setColorAt(4.0 / 120.0, faded(0.85));
        fill.setColorAt(1, faded(0.35));
        painter.setBrush(fill);
        painter.drawEllipse(centre, radius, radius);

        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(m_wordFont);
        // The word sits on the bottom of the 30 pixels above the centre and the clock starts 4
        // pixels below it; both come after the disc, which would otherwise cover them.
        const QRectF upper(0, centre.y() - 30, width(), 30);
        painter.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, word());
        painter.setFont(m_clockFont);
        painter.setPen(StepWidgets::secondary(palette()));
        painter.drawText(QRectF(0, centre.y() + 4, width(), 26),
                         Qt::AlignHCenter | Qt::AlignTop,
                         TimerStep::clock(m_frame.remaining));
    }

private:
    QColor m_color;
    bool m_reduceMotion;
    TimerFrame m_frame;
    QFont m_wordFont;
    QFont m_clockFont;
};

}  // namespace

int TimerFrame::minutes(const Step& step)
{
    // The first clamp makes the narrowing to int lossless whatever the step holds. Its upper bound
    // of 61 is still out of range, so the actual limit stays with the policy: 500 becomes 61 here,
    // then 60.
    return TimerStep::clamp(static_cast<int>(std::clamp<qint64>(step.minutes, 0, 61)));
}

TimerFrame TimerFrame::at(const Step& step,
                          const std::optional<QDateTime>& timerEnd,
                          bool dryRun,
                          bool driven,
                          const QDateTime& now)
{
    TimerFrame frame;
    // `driven` counts only in a preview; a real step of 5 minutes lasts 300 seconds either way.
    frame.duration = dryRun && driven ? 3 : qint64{minutes(step)} * 60;
    if (dryRun && !timerEnd) {
        // A static preview keeps breathing on the wall clock, its time never running down.
        frame.remaining = frame.duration;
        // The reference only fixes the phase of the breath, so static previews drawn at the same
        // moment breathe together.
        const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
        frame.elapsed = static_cast<double>(reference.msecsTo(now)) / 1000.0;
    } else {
        // Without a deadline the end is a full length away, which leaves the whole time remaining
        // and an elapsed time of 0.
        const QDateTime end = timerEnd.value_or(now.addSecs(frame.duration));
        frame.remaining = TimerStep::remaining(end, now);
        // Elapsed keeps the milliseconds so that the circle moves smoothly between whole seconds:
        // with 290.5 s to go of 300, it is 9.5.
        frame.elapsed = static_cast<double>(frame.duration) - static_cast<double>(now.msecsTo(end)) / 1000.0;
    }
    // A deadline further off than the step's length, say 302 s away for 300, gives -2; the circle
    // then waits empty on the breath in.
    if (frame.elapsed < 0) {
        frame.inhaling = true;
        frame.fill = 0;
    } else {
        const TimerStep::Breath breath = TimerStep::breath(frame.elapsed);
        frame.inhaling = breath.inhaling;
        frame.fill = breath.fill;
    }
    return frame;
}

std::chrono::milliseconds TimerFrame::refresh(const Step& step, bool reduceMotion)
{
    using namespace std::chrono_literals;
    // The integer division gives 33 ms. Without a moving circle only the seconds and the bar
    // change, for which half a second is enough.
    return step.breathingGuide && !reduceMotion ? std::chrono::milliseconds(1000 / 30) : 500ms;
}

BreathingTimer::BreathingTimer(LockModel& model,
                               LockActions* actions,
                               Step step,
                               Clock& clock,
                               const StepPalette& palette,
                               bool reduceMotion,
                               QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_step(std::move(step))
    , m_clock(clock)
    , m_color(palette.color(m_step.color))
    , m_reduceMotion(reduceMotion)
{
    m_stack = new QStackedLayout(this);

    m_start = new QWidget(this);
    auto* startLayout = new QVBoxLayout(m_start);
    startLayout->setContentsMargins(0, 0, 0, 0);
    startLayout->setSpacing(20);
    const int minutes = TimerFrame::minutes(m_step);
    const QString explanation =
        m_step.breathingGuide
            ? tr("%1 min à suivre le cercle : inspire quand il grandit, expire quand il se vide. L'étape se "
                 "valide à la fin du temps.")
                  .arg(minutes)
            : tr("%1 min de calme. L'étape se valide à la fin du temps.").arg(minutes);
    auto* explain = StepWidgets::secondaryLabel(explanation, 0, m_start);
    explain->setObjectName(QStringLiteral("timerExplanation"));
    startLayout->addWidget(explain);
    auto* start =
        new StepActionButton(m_model.isPreview() ? tr("Simuler cette étape") : tr("Commencer"), m_start);
    start->setObjectName(QStringLiteral("primaryAction"));
    connect(start, &QPushButton::clicked, this, [actions] {
        if (actions) {
            actions->startCurrent();
        }
    });
    StepWidgets::addDefaultAction(m_start, start, m_model);
    startLayout->addWidget(start, 0, Qt::AlignLeft);
    m_stack->addWidget(m_start);

    m_running = new QWidget(this);
    auto* runningLayout = new QVBoxLayout(m_running);
    runningLayout->setContentsMargins(0, 0, 0, 0);
    runningLayout->setSpacing(14);
    // Only one of the circle and the clock label is created; the other pointer stays null, and
    // `redraw` tests both.
    if (m_step.breathingGuide) {
        m_circle = new BreathingCircle(m_color, m_reduceMotion, m_running);
        m_circle->setObjectName(QStringLiteral("breathingCircle"));
        runningLayout->addWidget(m_circle, 0, Qt::AlignHCenter);
    } else {
        m_clockLabel = new QLabel(m_running);
        m_clockLabel->setObjectName(QStringLiteral("timerClock"));
        QFont font = m_clockLabel->font();
        font.setPixelSize(80);
        font.setWeight(QFont::DemiBold);
        m_clockLabel->setFont(font);
        m_clockLabel->setAlignment(Qt::AlignCenter);
        runningLayout->addWidget(m_clockLabel, 0, Qt::AlignHCenter);
    }
    m_bar = new QProgressBar(m_running);
    m_bar->setObjectName(QStringLiteral("timerBar"));
    m_bar->setTextVisible(false);
    m_bar->setMaximumWidth(320);
    m_bar->setMaximumHeight(8);
    QPalette barColors = m_bar->palette();
    barColors.setColor(QPalette::Highlight, m_color);
    m_bar->setPalette(barColors);
    runningLayout->addWidget(m_bar, 0, Qt::AlignHCenter);
    auto* note =
        StepWidgets::secondaryLabel(tr("L'étape se valide d'elle-même à la fin du temps."), 15, m_running);
    note->setAlignment(Qt::AlignHCenter);
    runningLayout->addWidget(note);
    m_stack->addWidget(m_running);

    // The timer and the current time come from the same injected clock, so the ticks and the
    // frames agree on the time.
    m_timer = m_clock.makeTimer(this);
    connect(m_timer.get(), &Timer::fired, this, &BreathingTimer::redraw);
    connect(&m_model, &LockModel::timerEndChanged, this, &BreathingTimer::sync);
    // The step may already have a deadline when this widget is built, so the page is chosen now
    // and not only on the next change.
    sync();
}

// Defined here because the header only declares Timer, and the unique_ptr needs the complete type
// to delete it.
BreathingTimer::~BreathingTimer() = default;

bool BreathingTimer::running() const
{
    // A static preview has no deadline and no driver: it always shows the running view.
    return m_model.timerEnd().has_value() || (m_model.isPreview() && m_model.previewJourney() == nullptr);
}

void BreathingTimer::sync()
{
    const bool isRunning = running();
    m_stack->setCurrentWidget(isRunning ? m_running : m_start);
    if (isRunning) {
        m_timer->start(TimerFrame::refresh(m_step, m_reduceMotion), Timer::Mode::repeating);
        // Drawing at once avoids showing a stale or empty frame until the first tick, up to half a
        // second later.
        redraw();
    } else {
        m_timer->stop();
    }
}

void BreathingTimer::redraw()
{
    m_frame = TimerFrame::at(
        m_step, m_model.timerEnd(), m_model.isPreview(), m_model.previewJourney() != nullptr, m_clock.now());
    // The maximum goes first because QProgressBar ignores a value outside its range. The bar fills
    // as time passes: 120 s left of 300 gives 180.
    m_bar->setMaximum(static_cast<int>(m_frame.duration));
    m_bar->setValue(static_cast<int>(m_frame.duration - m_frame.remaining));
    if (m_circle) {
        // The member is a plain QWidget because the circle's class is local to this file; the
        // constructor stores nothing else in it, which makes the static cast valid.
        static_cast<BreathingCircle*>(m_circle)->showFrame(m_frame);
    }
    if (m_clockLabel) {
        m_clockLabel->setText(TimerStep::clock(m_frame.remaining));
    }
}
