#pragma once

#include <functional>

#include <QColor>
#include <QWidget>

#include "app/lock/OutsidePanel.h"

class OutsidePanelModel;
class QLabel;
class QProgressBar;
class QPushButton;

/// The floating bar shown while a step runs in another application: the step's label, the time still owed
/// and a "Retour" button. A frameless window above the others that never takes the focus away from the
/// application the user works in.
class OutsideBar final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barWidth = 440;
    static constexpr int barHeight = 56;
    /// Gap between the top of the screen's free area and the bar.
    static constexpr int topGap = 12;

    /// `accent` tints the symbol and the progress bar.
    OutsideBar(OutsidePanelModel& model, std::function<void()> onReturn, const QColor& accent);

    QString timeText() const;

    QPushButton* returnButton() const { return m_return; }

    QProgressBar* progressBar() const { return m_progress; }

    /// Places the bar centred near the top of the primary screen's free area (a 1440 × 900 area without a
    /// screen).
    void place();

private:
    void sync();

    OutsidePanelModel& m_model;
    QLabel* m_title = nullptr;
    QLabel* m_time = nullptr;
    QPushButton* m_return = nullptr;
    QProgressBar* m_progress = nullptr;
};

/// Draws the lock's floating bar with an `OutsideBar` window.
class OutsideBarPanel final : public OutsidePanel
{
public:
    explicit OutsideBarPanel(QColor accent = QColor());
    ~OutsideBarPanel() override;

    void show(OutsidePanelModel& model, std::function<void()> onReturn) override;
    void close() override;

    /// The bar on screen; null while none is shown.
    OutsideBar* bar() const { return m_bar; }

private:
    QColor m_accent;
    OutsideBar* m_bar = nullptr;
};
