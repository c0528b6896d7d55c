#pragma once

#include <QWidget>

#include "app/views/lock/LockViewKit.h"

class LockCard;
class LockModel;
class QHBoxLayout;
class QLabel;
class QTimer;
class QVBoxLayout;

/// The clock that shrinks (down to half its size) rather than wrap when its column is too narrow.
class LockClockLabel final : public QWidget
{
    Q_OBJECT

public:
    explicit LockClockLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    void setClockFont(const QFont& font);
    void setColor(const QColor& color);

    const QString& text() const { return m_text; }

    const QFont& clockFont() const { return m_font; }

    /// The point size actually drawn at the current width.
    qreal drawnPixelSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QFont m_font;
    QColor m_color;
};

/// The top of the lock interface: date line, clock, greeting with the phrase of the day, and the streak and
/// next-rituals chips, each shown as the look's switches say.
class LockHeader final : public QWidget
{
    Q_OBJECT

public:
    LockHeader(LockModel& model, const LockViewEnvironment& environment, QWidget* parent = nullptr);

    /// Clock size in logical pixels; `compact` tightens the spacing.
    void setMetrics(double clockSize, bool compact);

    /// Whether the greeting and the phrase of the day have room, when the look shows them: a screen too
    /// short for everything leaves them out first.
    void setGreetingRoom(bool room);

    /// The width the header is laid out in; the phrase wraps within it, at most 620 wide.
    void setWidth(int width);

    void sync();

    QLabel* dateLine() const { return m_date; }

    LockClockLabel* clock() const { return m_clock; }

    QLabel* greeting() const { return m_greeting; }

    QLabel* presence() const { return m_presence; }

    LockCard* streakChip() const { return m_streakChip; }

    LockCard* nextChip() const { return m_nextChip; }

    QLabel* streakText() const { return m_streakText; }

    /// Whether the clock's second tick runs; it runs only while the header is shown and not paused.
    bool ticking() const;

    /// Stops the tick of a header shown out of sight (in a graphics scene whose view is hidden).
    void setPaused(bool paused);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void tick();
    void startOrStopTicking();

    LockModel& m_model;
    const LockViewEnvironment& m_environment;
    QVBoxLayout* m_layout = nullptr;
    QLabel* m_date = nullptr;
    LockClockLabel* m_clock = nullptr;
    QWidget* m_greetingBlock = nullptr;
    QLabel* m_greeting = nullptr;
    QLabel* m_presence = nullptr;
    QWidget* m_chips = nullptr;
    LockCard* m_streakChip = nullptr;
    QLabel* m_streakText = nullptr;
    LockCard* m_nextChip = nullptr;
    QHBoxLayout* m_nextLayout = nullptr;
    QTimer* m_timer = nullptr;
    bool m_paused = false;
    bool m_greetingRoom = true;
    double m_clockSize = 112;
};
