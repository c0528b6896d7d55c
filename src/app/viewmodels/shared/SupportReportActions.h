#pragma once

#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include "core/support/SupportReport.h"

struct PageContext;

/// The two ways a support report leaves the program, both chosen by the user: a copy to the clipboard and
/// a JSON file outside the data folder. `notice` is the result line of the last one.
class SupportReportActions final : public QObject
{
    Q_OBJECT

public:
    SupportReportActions(PageContext& context, QString report, QObject* parent = nullptr);

    const QString& report() const { return m_report; }

    std::vector<SupportSummaryLine> summary() const;

    const std::optional<QString>& notice() const { return m_notice; }

    static QString exportName();

    void copy();
    /// Asks where to write the report, then writes it (`exportTo`).
    void askExport();
    void exportTo(const QString& path);
    /// Closes the sheet: the window forgets the report.
    void close();

signals:
    void noticeChanged();

private:
    void setNotice(const QString& notice);

    PageContext& m_context;
    QString m_report;
    std::optional<QString> m_notice;
};
