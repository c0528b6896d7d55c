#pragma once

#include <QWidget>

#include "app/viewmodels/window/WindowStyle.h"

class Disclosure;
class QAbstractButton;
class QLabel;
class QPushButton;
class QToolButton;
class ReportCardModel;

/// The section "Aider Zelmar" in the look of its window layout: the anonymous weekly report, shown on
/// demand exactly as it would be sent, the send button and how the last send went. Hidden when the report
/// is not offered.
class PracticeReportSection final : public QWidget
{
    Q_OBJECT

public:
    PracticeReportSection(ReportCardModel& model, WindowStyle look, QWidget* parent = nullptr);

    /// The button that shows or hides the report's text.
    QAbstractButton& detailsButton() const;

    bool detailsOpen() const;
    void setDetailsOpen(bool open);

    QLabel& report() const { return *m_report; }

    QLabel& status() const { return *m_status; }

    QPushButton& sendButton() const { return *m_send; }

    void sync();

private:
    ReportCardModel& m_model;
    /// The film look's disclosure, or the classic look's arrow button.
    Disclosure* m_disclosure = nullptr;
    QToolButton* m_toggle = nullptr;
    QLabel* m_report = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_send = nullptr;
};
