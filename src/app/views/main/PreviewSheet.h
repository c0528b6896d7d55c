#pragma once

#include <functional>

#include <QDialog>
#include <QString>

#include "app/views/lock/LockViewKit.h"

class LockModel;
class LockPictures;
class QLabel;
class QPushButton;

/// A walk through a ritual's lock screen from the main window, over a preview model that locks nothing: a
/// reduced copy of the lock screen and the controls that step the walk-through back and forth.
class PreviewSheet final : public QDialog
{
    Q_OBJECT

public:
    PreviewSheet(LockModel& lock,
                 const QString& title,
                 const QString& directory,
                 const LockViewEnvironment& environment,
                 std::function<void()> close,
                 QWidget* parent = nullptr);
    ~PreviewSheet() override;

    QPushButton& previous() { return *m_previous; }

    QPushButton& next() { return *m_next; }

    QPushButton& restart() { return *m_restart; }

    QLabel& status() { return *m_status; }

protected:
    void reject() override;
    void hideEvent(QHideEvent* event) override;

private:
    void sync();

    LockModel& m_lock;
    std::function<void()> m_close;
    LockPictures* m_pictures = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_restart = nullptr;
    QLabel* m_status = nullptr;
};
