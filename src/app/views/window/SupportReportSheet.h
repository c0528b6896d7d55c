#pragma once

#include <QDialog>

#include "app/viewmodels/shared/SupportReportActions.h"

class Disclosure;
class QPushButton;
class ToneLabel;

/// The sheet of a prepared support report: its summary, the exact report on demand, and the copy and the
/// export the user may make of it. Nothing is sent from here.
class SupportReportSheet final : public QDialog
{
    Q_OBJECT

public:
    SupportReportSheet(PageContext& context, const QString& report, QWidget* parent);
    ~SupportReportSheet() override;

    SupportReportActions& actions() { return *m_actions; }

    QPushButton& copyButton() { return *m_copy; }

    QPushButton& exportButton() { return *m_export; }

    ToneLabel& notice() { return *m_notice; }

    Disclosure& technical() { return *m_technical; }

    void reject() override;

private:
    void sync();

    SupportReportActions* m_actions;
    QPushButton* m_copy = nullptr;
    QPushButton* m_export = nullptr;
    ToneLabel* m_notice = nullptr;
    Disclosure* m_technical = nullptr;
};
