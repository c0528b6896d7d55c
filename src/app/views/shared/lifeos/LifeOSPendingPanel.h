#pragma once

#include <functional>
#include <map>
#include <vector>

#include <QDialog>
#include <QUuid>
#include <QWidget>

#include "app/viewmodels/pages/lifeos/LifeOSPendingModel.h"

class AccessibilityPrefs;
class QCheckBox;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class ToneLabel;

/// The sheet shown before a resend: exactly the frozen requests, and a confirmation refused as soon as the
/// account, the key or one of the requests changed. It never sends anything itself.
class LifeOSSendReviewSheet final : public QDialog
{
    Q_OBJECT

public:
    LifeOSSendReviewSheet(LifeOSPendingModel& model, const AccessibilityPrefs* prefs, QWidget* parent);

    QPushButton& confirmButton() { return *m_confirm; }

    QPushButton& cancelButton() { return *m_cancel; }

    ToneLabel& staleLine() { return *m_stale; }

    void sync();

private:
    LifeOSPendingModel& m_model;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_cancel = nullptr;
    ToneLabel* m_stale = nullptr;
};

/// "Demandes en attente": the pending LifeOS requests with their ticks, the resend after its review and the
/// re-attachment to the current account.
class LifeOSPendingPanel final : public QWidget
{
    Q_OBJECT

public:
    /// `configurationSaved` tells whether the page's LifeOS switch and key are the stored ones.
    LifeOSPendingPanel(PageContext& context,
                       std::function<bool()> configurationSaved,
                       const AccessibilityPrefs* prefs,
                       QWidget* parent = nullptr);

    LifeOSPendingModel& model() { return *m_model; }

    /// The ticks, in the order of the requests.
    const std::vector<QCheckBox*>& ticks() const { return m_ticks; }

    QPushButton& selectAllButton() { return *m_selectAll; }

    QPushButton& deselectAllButton() { return *m_deselectAll; }

    QPushButton& reassignButton() { return *m_reassign; }

    QPushButton& resendButton() { return *m_resend; }

    ToneLabel& unsavedLine() { return *m_unsaved; }

    LifeOSSendReviewSheet* sheet() const { return m_sheet; }

    /// The panel reads the model again.
    void sync();

private:
    LifeOSPendingModel* m_model = nullptr;
    const AccessibilityPrefs* m_prefs;
    ToneLabel* m_nothing = nullptr;
    QWidget* m_content = nullptr;

    /// One request's row: its tick, its title and line, and its warnings.
    struct PendingRow
    {
        QWidget* request = nullptr;
        QCheckBox* tick = nullptr;
        ToneLabel* title = nullptr;
        ToneLabel* line = nullptr;
        QVBoxLayout* notes = nullptr;
    };

    PendingRow pendingRow(const QUuid& id);

    QVBoxLayout* m_rows = nullptr;
    std::map<QUuid, PendingRow> m_requests;
    std::vector<QCheckBox*> m_ticks;
    std::vector<QUuid> m_shownIDs;
    std::vector<LifeOSRow> m_shownRows;
    QPushButton* m_selectAll = nullptr;
    QPushButton* m_deselectAll = nullptr;
    ToneLabel* m_unsaved = nullptr;
    QPushButton* m_reassign = nullptr;
    QPushButton* m_resend = nullptr;
    QProgressBar* m_progress = nullptr;
    LifeOSSendReviewSheet* m_sheet = nullptr;
};
