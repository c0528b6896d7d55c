#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QFrame>
#include <QPointer>
#include <QTimeZone>

#include "core/model/Engagement.h"

class NextActionModel;
class QLabel;
class SymbolView;
class QScrollArea;
class QVBoxLayout;
class QWidget;
class Store;
class WeekStrip;

/// The panel that the tray icon opens: the ritual's name and streak, where the lock stands, today's
/// progress and steps, the day's rituals, the last seven days, today's screen time and the buttons. Its
/// figures follow the store while it is open; the status line is the one given at opening.
class TrayPanel final : public QFrame
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> open;
        std::function<void()> stats;
        std::function<void()> trial;
        std::function<void()> feedback;
        /// Opens the next-action window.
        std::function<void()> action;
    };

    struct Inputs
    {
        std::function<QDateTime()> now;
        QTimeZone zone = QTimeZone::systemTimeZone();
        std::function<std::optional<Engagement>()> engagement;
        /// The free height of the main screen; none: no screen.
        std::optional<int> screenHeight;
        /// The next action the card at the top reminds of; none: no card.
        NextActionModel* nextAction = nullptr;
    };

    TrayPanel(Store& store, QString status, Actions actions, Inputs inputs, QWidget* parent = nullptr);

    /// Opens under `anchor` (the tray icon's place), or above it when the tray is at the foot of the screen,
    /// or at the cursor when the tray gives none; always whole inside the free area of that screen.
    void popup(const QRect& anchor);

    /// Where a panel of `size` goes for `anchor` (invalid: `cursor`) within the screen's free `area`.
    static QPoint placement(const QSize& size, const QRect& anchor, const QPoint& cursor, const QRect& area);

    QLabel& ritualName() { return *m_name; }

    QLabel& statusLabel() { return *m_status; }

    /// "lock.open.fill" once today's ritual is done, else "lock.fill".
    const SymbolView& statusSymbol() const { return *m_statusSymbol; }

    QLabel& streakLabel() { return *m_streak; }

    QLabel& screenTime() { return *m_screenTime; }

    /// The list of the day's rituals; null when there is no timed ritual or night block.
    QWidget* rituals() const { return m_rituals; }

    /// Today's steps; null when the ritual has none.
    QWidget* steps() const { return m_steps; }

    /// The last seven ritual days.
    WeekStrip& week() { return *m_week; }

    /// The done share of the progress bar, 0 … 1.
    double progress() const { return m_progress; }

    bool doneToday() const { return m_doneToday; }

private:
    void render();
    void act(const std::function<void()>& action);

    Store& m_store;
    QString m_statusText;
    Actions m_actions;
    Inputs m_inputs;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_status = nullptr;
    SymbolView* m_statusSymbol = nullptr;
    QLabel* m_streak = nullptr;
    QLabel* m_screenTime = nullptr;
    QWidget* m_rituals = nullptr;
    QWidget* m_steps = nullptr;
    WeekStrip* m_week = nullptr;
    double m_progress = 0;
    bool m_doneToday = false;
};

/// Keeps the one open panel: a click on the icon opens a fresh one, a second click closes it.
class TrayPanelToggle final : public QObject
{
    Q_OBJECT

public:
    /// Makes the panel for an opening; the status line is computed by it, once.
    using Factory = std::function<TrayPanel*()>;

    explicit TrayPanelToggle(Factory factory, QObject* parent = nullptr);

    void toggle(const QRect& anchor);

    TrayPanel* panel() const { return m_panel; }

private:
    Factory m_factory;
    QPointer<TrayPanel> m_panel;
};
