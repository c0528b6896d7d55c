#pragma once

#include <functional>

#include <QRect>
#include <QScrollArea>
#include <QUrl>

class NextActionModel;
class FocusTimebox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QVBoxLayout;
class QWidget;

/// The content of the next-action window: the plan card (sentence, journal phrase, destination, save and
/// clear) and the timer card (duration, timebox with its remaining time and controls). It keeps no state of
/// its own: every control follows the model's flags and calls one of its operations.
class NextActionView final : public QScrollArea
{
    Q_OBJECT

public:
    explicit NextActionView(NextActionModel& model, QWidget* parent = nullptr);
    ~NextActionView() override;

    /// The status line of the timebox's phase.
    static QString status(const FocusTimebox& timebox);
    /// "%02d:%02d" of the seconds rounded up; 180 minutes show as "180:00".
    static QString remainingText(double seconds);

    /// Where the window first opens in a screen's free `area`: centred, at its first size or as much of it
    /// as the area holds.
    static QRect firstFrame(const QRect& area);

    /// Opens an address for the user; the desktop's handler unless replaced (tests).
    void setOpener(std::function<void(const QUrl&)> opener);

    /// The journal phrase picker while it is shown, else null.
    QDialog* journalPicker() const { return m_picker; }

private:
    void sync();
    void syncRemaining();
    void syncPicker();
    void openSaved();

    NextActionModel& m_model;
    std::function<void(const QUrl&)> m_opener;

    QLineEdit* m_action = nullptr;
    QPushButton* m_journal = nullptr;
    QLineEdit* m_destination = nullptr;
    QLabel* m_warning = nullptr;
    QPushButton* m_choose = nullptr;
    QPushButton* m_openSaved = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_clear = nullptr;
    QSpinBox* m_minutes = nullptr;
    QWidget* m_timeboxBlock = nullptr;
    QLabel* m_timeboxAction = nullptr;
    QLabel* m_remaining = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_pause = nullptr;
    QPushButton* m_resume = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_start = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_retry = nullptr;
    QPushButton* m_openFolder = nullptr;
    QTimer* m_tick = nullptr;
    QDialog* m_picker = nullptr;
};
