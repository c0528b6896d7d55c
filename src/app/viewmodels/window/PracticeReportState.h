/*
 * Holds two flags and an optional text that the weekly practice's views follow through change
 * signals; it sends nothing itself.
 */
#pragma once

#include <optional>

#include <QObject>
#include <QString>

/// The weekly practice's working state: its review sheet, and the report card being sent with its status.
class PracticeReportState final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool practiceReview READ practiceReview WRITE setPracticeReview NOTIFY practiceReviewChanged)
    Q_PROPERTY(bool reportSending READ reportSending WRITE setReportSending NOTIFY reportSendingChanged)
    Q_PROPERTY(std::optional<QString> reportStatus READ reportStatus WRITE setReportStatus NOTIFY
                   reportStatusChanged)

public:
    using QObject::QObject;

    bool practiceReview() const { return m_practiceReview; }

    bool reportSending() const { return m_reportSending; }

    // Returns a reference to the member, valid as long as this object lives and changed by the
    // next setReportStatus.
    const std::optional<QString>& reportStatus() const { return m_reportStatus; }

    void setPracticeReview(bool practiceReview);
    void setReportSending(bool reportSending);
    void setReportStatus(std::optional<QString> reportStatus);

signals:
    void practiceReviewChanged();
    void reportSendingChanged();
    void reportStatusChanged();

private:
    bool m_practiceReview{false};
    // Not tied to the status below: either can change while the other keeps its value.
    bool m_reportSending{false};
    std::optional<QString> m_reportStatus;
};
