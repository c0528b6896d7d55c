#pragma once

#include <functional>

#include <QWidget>

class NextActionModel;
class NextActionFilmCard;
class QLabel;
class QPushButton;

/// The tray panel's reminder of the saved next action and of a running or paused timebox. It reads only the
/// saved document (never the text being typed) and its one button runs `open`, which brings up the
/// next-action window.
class NextActionMenuCard final : public QWidget
{
    Q_OBJECT

public:
    NextActionMenuCard(NextActionModel& model, std::function<void()> open, QWidget* parent = nullptr);

private:
    void sync();

    NextActionModel& m_model;
    std::function<void()> m_open;
    QLabel* m_text = nullptr;
    QLabel* m_timer = nullptr;
    QLabel* m_invitation = nullptr;
    QPushButton* m_see = nullptr;
    QPushButton* m_prepare = nullptr;
};

/// The card for the tray panel: `open` should close the panel, then show the next-action window.
QWidget*
makeNextActionMenuCard(NextActionModel& model, std::function<void()> open, QWidget* parent = nullptr);
