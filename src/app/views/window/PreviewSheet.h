#pragma once

#include <functional>

#include <QDialog>
#include <QSize>
#include <QString>

#include "app/views/lock/LockViewKit.h"

class LockModel;
class LockPictures;
class QLabel;
class QPushButton;
class ScaledLockScreen;

/// A walk through a ritual's lock screen from the main window, over a preview model that locks nothing: a
/// reduced copy of the lock screen and the controls that step the walk-through back and forth.
class PreviewSheet final : public QDialog
{
    Q_OBJECT

public:
    /// The lock screen's full size, and the width it is shown at.
    static constexpr QSize canvas{1000, 800};
    static constexpr int shownWidth = 680;

    /// `environment`'s pieces should be built over `lock` with its walk-through as their target.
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

    /// The reduced lock screen the walk-through plays on.
    ScaledLockScreen& screen() { return *m_screen; }

protected:
    void reject() override;
    void hideEvent(QHideEvent* event) override;

private:
    void sync();

    LockModel& m_lock;
    std::function<void()> m_close;
    LockPictures* m_pictures = nullptr;
    ScaledLockScreen* m_screen = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_restart = nullptr;
    QLabel* m_status = nullptr;
};
