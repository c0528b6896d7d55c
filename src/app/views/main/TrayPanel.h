#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QFrame>
#include <QPointer>
#include <QTimeZone>

#include "core/model/Engagement.h"

class QLabel;
class SymbolView;
class QScrollArea;
class QVBoxLayout;
class QWidget;
class Store;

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
    };

    struct Inputs
    {
        std::function<QDateTime()> now;
        QTimeZone zone = QTimeZone::systemTimeZone();
        std::function<std::optional<Engagement>()> engagement;
        /// The free height of the main screen; none: no screen.
        std::optional<int> screenHeight;
    };

    TrayPanel(Store& store, QString status, Actions actions, Inputs inputs, QWidget* parent = nullptr);

    /// Opens under `anchor` (the tray icon's place), or at the cursor when the tray gives none.
    void popup(const QRect& anchor);

    QLabel& statusLabel() { return *m_status; }

    /// "lock.open.fill" once today's ritual is done, else "lock.fill".
    const SymbolView& statusSymbol() const { return *m_statusSymbol; }

    QLabel& streakLabel() { return *m_streak; }

    QLabel& screenTime() { return *m_screenTime; }

    /// The list of the day's rituals; null when there is no timed ritual or night block.
    QWidget* rituals() const { return m_rituals; }

    /// Today's steps; null when the ritual has none.
    QWidget* steps() const { return m_steps; }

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
    QLabel* m_status = nullptr;
    SymbolView* m_statusSymbol = nullptr;
    QLabel* m_streak = nullptr;
    QLabel* m_screenTime = nullptr;
    QWidget* m_rituals = nullptr;
    QWidget* m_steps = nullptr;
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
