#pragma once

#include <QGroupBox>

class QLabel;
class QPushButton;
class QToolButton;
class ReportCardModel;

/// The classic section "Aider Zelmar": a grouped box over the report card's model, with the exact text that
/// would be sent behind a disclosure, the status line and the one send button.
class ClassicReportSection final : public QGroupBox
{
    Q_OBJECT

public:
    ClassicReportSection(ReportCardModel& model, QWidget* parent = nullptr);

    /// Opens or closes the text that would be sent.
    QToolButton& details() { return *m_details; }

    QLabel& report() { return *m_report; }

    QLabel& status() { return *m_status; }

    QPushButton& sendButton() { return *m_send; }

    void sync();

private:
    ReportCardModel& m_model;
    QToolButton* m_details = nullptr;
    QLabel* m_report = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_send = nullptr;
};
