#pragma once

#include <QDateTime>
#include <QFrame>

class LockActions;
class LockModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;

/// The card of a night block at the lock: until when the machine is blocked, the time left, and the pause
/// area that the block's difficulty, the pauses left and the request under way call for.
class NightArea final : public QFrame
{
    Q_OBJECT

public:
    NightArea(LockModel& model, LockActions* actions, QWidget* parent = nullptr);

    /// Shows the model as it stands at the model's current moment; runs on every change and every second
    /// while on show.
    void sync();

    /// "encore 1 h 2 min", "encore 59 min 59 s": the time left from `now` to `end`, never below zero.
    static QString countdown(const QDateTime& now, const QDateTime& end);
    /// The label of the button that asks for a pause, with the pauses left this week.
    static QString pauseLabel(int pausesLeft);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void requestPause();
    void openForm();
    void cancelCountdown();

    LockModel& m_model;
    LockActions* m_actions;
    QTimer* m_redraw = nullptr;

    QLabel* m_title = nullptr;
    QLabel* m_until = nullptr;
    QLabel* m_countdown = nullptr;

    QLabel* m_noWayOut = nullptr;
    QLabel* m_noneLeft = nullptr;
    QWidget* m_waiting = nullptr;
    QLabel* m_pauseIn = nullptr;
    QPushButton* m_cancel = nullptr;
    QWidget* m_form = nullptr;
    QLineEdit* m_reason = nullptr;
    QPushButton* m_ask = nullptr;
    QPushButton* m_open = nullptr;

    QWidget* m_messageRow = nullptr;
    QLabel* m_message = nullptr;
};

/// The night-block card for a lock view; `actions` may be null (its buttons then do nothing).
QWidget* makeNightArea(LockModel& model, LockActions* actions, QWidget* parent);
