#pragma once

#include <QPushButton>
#include <QWidget>

class Disclosure;
class ReportCardModel;
class ToneLabel;

/// The "Aider Zelmar" card: exactly what would be sent, and the button that sends it.
class ReportCard final : public QWidget
{
    Q_OBJECT

public:
    ReportCard(ReportCardModel& model, QWidget* parent = nullptr);

    Disclosure& details() { return *m_details; }

    ToneLabel& report() { return *m_report; }

    ToneLabel& status() { return *m_status; }

    QPushButton& sendButton() { return *m_send; }

    void sync();

private:
    ReportCardModel& m_model;
    Disclosure* m_details = nullptr;
    ToneLabel* m_report = nullptr;
    ToneLabel* m_status = nullptr;
    QPushButton* m_send = nullptr;
};
