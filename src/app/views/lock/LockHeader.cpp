/*
 * Lays out the date, clock, greeting and chips once in the constructor, then fills them from the
 * model and the environment in sync(). No model signal is connected here, so whoever changes the
 * model or its look has to call sync() for the header to follow. Between syncs a one-second timer
 * runs tick(), which rewrites the clock text alone. Showing, hiding and pausing all go through
 * startOrStopTicking(), which decides whether that timer runs. The clock is a widget of its own
 * that scales its font to the width it is given.
 */
#include "app/views/lock/LockHeader.h"

#include <cmath>

#include <QAccessible>
#include <QCoreApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "app/theme/SystemColors.h"
#include "app/viewmodels/lock/LockLookNames.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/views/kit/symbols/SymbolView.h"
#include "app/views/lock/LockSurface.h"
#include "app/views/lock/LockTexts.h"
#include "core/records/Plural.h"
#include "platform/Clock.h"

namespace {

// The moment is converted to the given zone before its time of day is taken; the locale decides
// between forms such as "7:00 AM" and "07:00".
QString shortTime(const QDateTime& moment, const QTimeZone& zone, const QLocale& locale)
{
    return locale.toString(moment.toTimeZone(zone).time(), QLocale::ShortFormat);
}

}  // namespace

LockClockLabel::LockClockLabel(QWidget* parent)
    : QWidget(parent)
{
    // Its natural width counts in the header's width, which is centred at its size hint: ignored, the time
    // got only the width of the lines around it and was cut ("7:00 AM" read "00 A" on a look without the
    // phrase). The minimum of 0 still lets a narrow column shrink it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void LockClockLabel::setText(const QString& text)
{
    if (text != m_text) {
        m_text = text;
        // A longer time ("10:00 AM" after "9:59 AM", another language's) needs the layout to widen.
        updateGeometry();
        // Needed besides updateGeometry(): a new time of the same width moves nothing in the
        // layout and would not be repainted by it.
        update();
    }
}

void LockClockLabel::setClockFont(const QFont& font)
{
    m_font = font;
    updateGeometry();
    update();
}

void LockClockLabel::setColor(const QColor& color)
{
    m_color = color;
    update();
}

// Scales the font by the ratio of available to natural width, with half the full size as the
// floor. At 112 pixels, a text 300 wide in a 240 column is drawn at 112 * 240 / 300 = 89.6; in a
// 100 column the ratio gives 37.3, so 56 is used.
qreal LockClockLabel::drawnPixelSize() const
{
    const qreal full = m_font.pixelSize() > 0 ? m_font.pixelSize() : m_font.pointSizeF();
    const qreal natural = QFontMetricsF(m_font).horizontalAdvance(m_text);
    // An empty text has no width and leaves here, before the division below.
    if (natural <= 0 || natural <= width()) {
        return full;
    }
    return std::max(full / 2, full * width() / natural);
}

QSize LockClockLabel::sizeHint() const
{
    // Rounded up: a width one fraction short draws the time a little smaller.
    return {static_cast<int>(std::ceil(QFontMetricsF(m_font).horizontalAdvance(m_text))),
            QFontMetrics(m_font).height()};
}

QSize LockClockLabel::minimumSizeHint() const
{
    // The height is that of the full-size font even when the time is drawn smaller, so shrinking
    // does not move the lines below.
    return {0, QFontMetrics(m_font).height()};
}

void LockClockLabel::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont shown = m_font;
    // QFont refuses a pixel size of zero or less, hence the minimum of 1.
    shown.setPixelSize(std::max(1, qRound(drawnPixelSize())));
    painter.setFont(shown);
    // The colour is invalid until setColor() is first called; the palette's text colour serves
    // until then.
    painter.setPen(m_color.isValid() ? m_color : palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

LockHeader::LockHeader(LockModel& model, const LockViewEnvironment& environment, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_environment(environment)
    , m_layout(new QVBoxLayout(this))
    , m_timer(new QTimer(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setAlignment(Qt::AlignHCenter);

    m_date = LockViewKit::label(this, LockTextStyle::body);
    m_date->setFont(LockViewKit::font(17, QFont::Medium));
    m_date->setWordWrap(false);
    m_date->setAlignment(Qt::AlignCenter);
    m_layout->addWidget(m_date);

    m_clock = new LockClockLabel(this);
    m_layout->addWidget(m_clock);

    m_greetingBlock = new QWidget(this);
    auto* greetingLayout = new QVBoxLayout(m_greetingBlock);
    greetingLayout->setContentsMargins(0, 2, 0, 0);
    greetingLayout->setSpacing(2);
    m_greeting = LockViewKit::label(m_greetingBlock, LockTextStyle::title2, QFont::DemiBold);
    m_greeting->setWordWrap(false);
    m_greeting->setAlignment(Qt::AlignCenter);
    m_presence = LockViewKit::label(m_greetingBlock, LockTextStyle::callout);
    m_presence->setAlignment(Qt::AlignCenter);
    greetingLayout->addWidget(m_greeting, 0, Qt::AlignHCenter);
    greetingLayout->addWidget(m_presence, 0, Qt::AlignHCenter);
    m_layout->addWidget(m_greetingBlock);

    m_chips = new QWidget(this);
    auto* chipsLayout = new QHBoxLayout(m_chips);
    chipsLayout->setContentsMargins(0, 10, 0, 0);
    chipsLayout->setSpacing(10);
    // This stretch and its twin after the last chip keep the chips centred, whether one or both
    // are visible.
    chipsLayout->addStretch(1);

    m_streakChip = new LockCard(m_chips);
    auto* streakLayout = new QHBoxLayout(m_streakChip);
    streakLayout->setContentsMargins(12, 6, 12, 6);
    streakLayout->setSpacing(6);
    streakLayout->addWidget(new SymbolView(QStringLiteral("flame.fill"), 14, m_streakChip));
    m_streakText = LockViewKit::label(m_streakChip, LockTextStyle::callout, QFont::DemiBold, false);
    streakLayout->addWidget(m_streakText);
    chipsLayout->addWidget(m_streakChip);

    m_nextChip = new LockCard(m_chips);
    // Kept as a member because sync() empties and refills it; the streak chip's content is built
    // once.
    m_nextLayout = new QHBoxLayout(m_nextChip);
    m_nextLayout->setContentsMargins(12, 6, 12, 6);
    m_nextLayout->setSpacing(10);
    m_nextChip->setAccessibleName(tr("Prochains zelmars"));
    chipsLayout->addWidget(m_nextChip);
    chipsLayout->addStretch(1);
    m_layout->addWidget(m_chips);

    // The displayed clock has minute precision; a tick each second keeps it at most a second late.
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &LockHeader::tick);
    // Must stay last: sync() writes to the widgets created above. The timer is not started here
    // but when the header is shown.
    sync();
}

bool LockHeader::ticking() const
{
    return m_timer->isActive();
}

void LockHeader::setPaused(bool paused)
{
    m_paused = paused;
    startOrStopTicking();
}

void LockHeader::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    startOrStopTicking();
}

void LockHeader::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    startOrStopTicking();
}

void LockHeader::startOrStopTicking()
{
    // A header out of sight (a miniature on a page not shown) keeps no timer waking the program each second.
    const bool run = isVisible() && !m_paused;
    if (run && !m_timer->isActive()) {
        // Catches up at once; otherwise a header shown again would display the old time until the
        // first timeout, a second later.
        tick();
        m_timer->start();
    } else if (!run) {
        m_timer->stop();
    }
}

void LockHeader::setGreetingRoom(bool room)
{
    // sync() rebuilds the next-rituals entries, so an unchanged value is not worth a call.
    if (room != m_greetingRoom) {
        m_greetingRoom = room;
        sync();
    }
}

void LockHeader::setMetrics(double clockSize, bool compact)
{
    m_clockSize = clockSize;
    m_layout->setSpacing(compact ? 4 : 8);
    sync();
}

void LockHeader::setWidth(int width)
{
    // The phrase gets a fixed width because it wraps: 620 in a header 800 wide, 500 in one 500
    // wide. The greeting and date are single lines and only need a ceiling.
    m_presence->setFixedWidth(std::min(620, width));
    m_greeting->setMaximumWidth(width);
    m_date->setMaximumWidth(width);
}

void LockHeader::tick()
{
    // With a fixed time the text stays as sync() wrote it, even though the timer may be running.
    if (m_environment.fixedTime) {
        return;
    }
    const QDateTime now = m_environment.shownTime();
    // setText() ignores an equal text, so most ticks cause no layout or repaint.
    m_clock->setText(shortTime(now, m_model.zone(), m_environment.locale));
}

// Can be called repeatedly: labels are overwritten, the shadow is reused and the ritual entries
// are replaced.
void LockHeader::sync()
{
    const LockLook& look = m_model.look();
    const QDateTime shown = m_environment.shownTime();
    const QColor primary = LockViewKit::primary(m_model);
    const QColor secondary = LockViewKit::secondary(m_model);

    m_date->setVisible(look.showDate);
    m_date->setText(LockTexts::today(shown, m_model.zone(), m_environment.locale));
    LockViewKit::setColor(m_date, secondary);

    m_clock->setClockFont([&] {
        QFont font = LockLookNames::clockFont(look, m_clockSize);
        // Set in pixels whatever the look's font carries, since drawnPixelSize() reads the pixel
        // size first.
        font.setPixelSize(std::max(1, qRound(m_clockSize)));
        return font;
    }());
    m_clock->setText(shortTime(shown, m_model.zone(), m_environment.locale));
    m_clock->setColor(primary);
    // No shadow either on a lock screen drawn reduced: effects do not follow a scaled drawing.
    if (look.background == QLatin1String("light") || window()->graphicsProxyWidget() != nullptr) {
        // Passing null also deletes the shadow installed by an earlier sync.
        m_clock->setGraphicsEffect(nullptr);
    } else if (m_clock->graphicsEffect() == nullptr) {
        auto* shadow = new QGraphicsDropShadowEffect(m_clock);
        shadow->setColor(QColor(0, 0, 0, qRound(0.18 * 255)));
        shadow->setBlurRadius(12);
        shadow->setOffset(0, 2);
        m_clock->setGraphicsEffect(shadow);
    }

    // Both must agree: the look asks for the phrase and the screen has room for it.
    m_greetingBlock->setVisible(look.showPhrase && m_greetingRoom);
    m_greeting->setText(LockTexts::greeting(shown, m_model.zone(), m_model.firstName()));
    LockViewKit::setColor(m_greeting, primary);
    // The phrase follows the real hour, never a frozen screenshot moment.
    const QDateTime now = m_environment.clock != nullptr ? m_environment.clock->now() : shown;
    m_presence->setText(LockTexts::presence(now, m_model.zone()));
    LockViewKit::setColor(m_presence, secondary);

    const int streak = m_model.streak();
    const bool streakShown = look.showStreak && streak > 0;
    const bool nextShown = look.showNext && !m_model.nextRituals().empty();
    // Hiding the whole row when both chips are absent also removes its top margin of 10.
    m_chips->setVisible(streakShown || nextShown);
    m_streakChip->setVisible(streakShown);
    m_streakChip->setStyle(LockViewKit::surface(m_model, m_environment, 14, false));
    m_streakText->setText(Plural::pick(
        streak,
        [&] { return tr("%1 jour d'affilée").arg(streak); },
        [&] { return tr("%1 jours d'affilée").arg(streak); }));
    LockViewKit::setColor(m_streakChip, primary);

    m_nextChip->setVisible(nextShown);
    m_nextChip->setStyle(LockViewKit::surface(m_model, m_environment, 14, false));
    // takeAt() hands over the layout item but not its widget, so both are deleted, the widget
    // first because it is reached through the item. Pointers to entries do not survive a sync.
    while (QLayoutItem* item = m_nextLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QStringList spoken;
    const std::vector<LockModel::NextRitual>& rituals = m_model.nextRituals();
    // At most three rituals are shown and spoken: with five, the last two are left out; with two,
    // both appear.
    for (size_t i = 0; i < std::min<size_t>(rituals.size(), 3); ++i) {
        const LockModel::NextRitual& ritual = rituals[i];
        const QString time = shortTime(ritual.time, m_model.zone(), m_environment.locale);
        auto* entry = new QWidget(m_nextChip);
        auto* entryLayout = new QHBoxLayout(entry);
        entryLayout->setContentsMargins(0, 0, 0, 0);
        entryLayout->setSpacing(5);
        auto* glyph = new SymbolView(ritual.symbol, 12, entry);
        // A colour name that is not recognised falls back to orange.
        glyph->setColor(SystemColors::named(ritual.color).value_or(LockViewKit::orange()));
        entryLayout->addWidget(glyph);
        QLabel* text = LockViewKit::label(entry, LockTextStyle::callout, QFont::Medium, false);
        text->setText(tr("%1 %2").arg(ritual.name, time));
        entryLayout->addWidget(text);
        m_nextLayout->addWidget(entry);
        spoken << ritual.name + QStringLiteral(", ") + time;
    }
    // Joined as name, time, name, time, so the chip is described as one phrase.
    m_nextChip->setAccessibleDescription(spoken.join(QStringLiteral(", ")));
    LockViewKit::setColor(m_nextChip, primary);
}
