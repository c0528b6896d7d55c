#pragma once

#include <functional>

#include <QWidget>

class LockModel;
class QLabel;
class QPushButton;

/// The least a lock window holds until the lock screen's own view is plugged in: the ritual's current step
/// and, in a test run, a way out, so that a test never leaves the user behind a blank grab.
class PlainLockContent final : public QWidget
{
    Q_OBJECT

public:
    PlainLockContent(LockModel& model, std::function<void()> endTest, QWidget* parent = nullptr);

private:
    void sync();

    LockModel& m_model;
    std::function<void()> m_endTest;
    QLabel* m_step = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_leave = nullptr;
};
