/*
 * Holds the values that the commitment's pages share while the user installs or ends a commitment,
 * and announces each change with its own signal. The class only stores: it reads no file, checks
 * no code and runs no timer, so the code that uses it decides when each value changes. The fields
 * are independent of one another, and no setter resets another field.
 */
#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include "core/model/Engagement.h"

/// The main window's working state around the commitment: the commitment running (as the commitment file
/// last read says), the install asked for and under way, its ending
/// asked for with the code, the activation review and the relock offered after it.
class CommitmentFlow final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool askDisable READ askDisable WRITE setAskDisable NOTIFY askDisableChanged)
    Q_PROPERTY(QString disableCode READ disableCode WRITE setDisableCode NOTIFY disableCodeChanged)
    Q_PROPERTY(std::optional<QString> disableError READ disableError WRITE setDisableError NOTIFY
                   disableErrorChanged)
    Q_PROPERTY(
        QString engageDuration READ engageDuration WRITE setEngageDuration NOTIFY engageDurationChanged)
    Q_PROPERTY(QString acceptText READ acceptText WRITE setAcceptText NOTIFY acceptTextChanged)
    Q_PROPERTY(std::optional<QString> engageMessage READ engageMessage WRITE setEngageMessage NOTIFY
                   engageMessageChanged)
    Q_PROPERTY(bool engaging READ engaging WRITE setEngaging NOTIFY engagingChanged)
    Q_PROPERTY(
        bool activationReview READ activationReview WRITE setActivationReview NOTIFY activationReviewChanged)
    Q_PROPERTY(bool activationAtSeven READ activationAtSeven WRITE setActivationAtSeven NOTIFY
                   activationAtSevenChanged)
    Q_PROPERTY(bool askRelock READ askRelock WRITE setAskRelock NOTIFY askRelockChanged)
    Q_PROPERTY(
        std::optional<Engagement> engagement READ engagement WRITE setEngagement NOTIFY engagementChanged)

public:
    using QObject::QObject;

    bool askDisable() const { return m_askDisable; }

    // The code as it was set, in plain text; it stays in memory until a caller sets another value.
    const QString& disableCode() const { return m_disableCode; }

    // No value and an empty string are two different states here: only the first means that no
    // error is held.
    const std::optional<QString>& disableError() const { return m_disableError; }

    const QString& engageDuration() const { return m_engageDuration; }

    const QString& acceptText() const { return m_acceptText; }

    const std::optional<QString>& engageMessage() const { return m_engageMessage; }

    /// A commitment is being installed: the helper has not answered yet, whichever page asked.
    bool engaging() const { return m_engaging; }

    bool activationReview() const { return m_activationReview; }

    bool activationAtSeven() const { return m_activationAtSeven; }

    bool askRelock() const { return m_askRelock; }

    // Holding a value does not mean that the commitment still runs: nothing here looks at the
    // clock, and an ended one stays until it is replaced. `DraftSave::storable` therefore also
    // asks `isActive(now)` before it freezes any rule.
    const std::optional<Engagement>& engagement() const { return m_engagement; }

    void setAskDisable(bool askDisable);
    void setDisableCode(QString disableCode);
    void setDisableError(std::optional<QString> disableError);
    void setEngageDuration(QString engageDuration);
    void setAcceptText(QString acceptText);
    void setEngageMessage(std::optional<QString> engageMessage);
    // Takes the flag as given: it neither starts an installation nor stops one, so the caller must
    // set it back to false when the answer comes, failures included.
    void setEngaging(bool engaging);
    void setActivationReview(bool activationReview);
    void setActivationAtSeven(bool activationAtSeven);
    void setAskRelock(bool askRelock);
    void setEngagement(std::optional<Engagement> engagement);

signals:
    void askDisableChanged();
    void disableCodeChanged();
    void disableErrorChanged();
    void engageDurationChanged();
    void acceptTextChanged();
    void engageMessageChanged();
    void engagingChanged();
    void activationReviewChanged();
    void activationAtSevenChanged();
    void askRelockChanged();
    void engagementChanged();

private:
    bool m_askDisable{false};
    QString m_disableCode;
    std::optional<QString> m_disableError;
    // The one text here that does not start empty: a reader gets "1s" until a setter call replaces
    // it, and setting "1s" first is no change of value.
    QString m_engageDuration{QStringLiteral("1s")};
    QString m_acceptText;
    std::optional<QString> m_engageMessage;
    bool m_engaging{false};
    bool m_activationReview{false};
    bool m_activationAtSeven{false};
    bool m_askRelock{false};
    std::optional<Engagement> m_engagement;
};
