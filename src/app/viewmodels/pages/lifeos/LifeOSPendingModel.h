#pragma once

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include <QObject>
#include <QString>
#include <QUuid>

#include "app/viewmodels/pages/lifeos/LifeOSRows.h"
#include "core/connections/LifeOSSendReview.h"

struct PageContext;

/// The LifeOS requests still waiting: the user ticks some, then resends those of the current account after
/// a review, or re-attaches the others to the current account without sending anything. Nothing is sent by
/// ticking, nor without a review that still matches the account, the key and the requests.
class LifeOSPendingModel final : public QObject
{
    Q_OBJECT

public:
    /// `configurationSaved` tells whether the LifeOS switch and key being edited are the stored ones.
    LifeOSPendingModel(PageContext& context,
                       std::function<bool()> configurationSaved,
                       QObject* parent = nullptr);

    /// The pending requests, in stored order.
    std::vector<LifeOSRow> rows() const;
    bool empty() const;

    const std::set<QUuid>& selected() const { return m_selected; }

    bool isSelected(const QUuid& id) const;
    void setSelected(const QUuid& id, bool on);
    void selectAll();
    void deselectAll();

    /// Ticked requests addressed to the current account: what a resend may send.
    std::set<QUuid> ready() const;
    /// Ticked requests addressed elsewhere or nowhere: what a re-attachment may move.
    std::set<QUuid> held() const;
    /// Neither action may start.
    bool unavailable() const;
    bool configurationSaved() const;

    bool busy() const { return m_busy; }

    bool canReassign() const;
    bool canResend() const;

    // The resend.
    /// Freezes the ready requests in a review; nothing opens when no review can be made.
    void startResend();

    const std::optional<LifeOSSendReview>& sendReview() const { return m_sendReview; }

    /// The open review still matches the settings, the key and the requests, and the page's settings are
    /// saved.
    bool reviewCurrent() const;
    void cancelReview();
    /// Sends the review's requests, unless anything changed since it was made.
    void confirmReview();

    // The re-attachment.
    /// Freezes the held requests and the current account, and asks for a confirmation.
    void startReassign();

    bool askingReassign() const { return m_askReassign; }

    /// Moves the frozen requests to the frozen account, unless the account changed meanwhile; sends nothing.
    void confirmReassign();
    void dismissReassign();

signals:
    void changed();

private:
    /// Everything a confirmation needs besides the review itself.
    bool mayAct() const;
    void storeChanged();

    PageContext& m_context;
    std::function<bool()> m_configurationSaved;
    std::set<QUuid> m_selected;
    bool m_busy = false;
    bool m_askReassign = false;
    std::optional<LifeOSSendReview> m_sendReview;
    std::set<QUuid> m_assignmentIDs;
    std::optional<QString> m_assignmentDestination;
    // What the tick upkeep compares with.
    std::vector<QUuid> m_pendingIDs;
    std::optional<QString> m_destination;
};
