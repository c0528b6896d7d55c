#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include "app/viewmodels/pages/lifeos/LifeOSRows.h"
#include "app/viewmodels/pages/lifeos/LifeOSSummaryModel.h"

class AccessibilityPrefs;
class LifeOSHistoryBlock;
class LifeOSPendingPanel;
class QPushButton;
class QVBoxLayout;
class SymbolLine;
class ToneLabel;

/// "Dernière vérification de connexion": the last check of the key being typed, and a new check.
class LifeOSSummaryBlock final : public QWidget
{
    Q_OBJECT

public:
    LifeOSSummaryBlock(PageContext& context,
                       std::function<QString()> key,
                       std::function<void()> verify,
                       const AccessibilityPrefs* prefs,
                       QWidget* parent = nullptr);

    LifeOSSummaryModel& model() { return *m_model; }

    QPushButton& verifyButton() { return *m_verify; }

    void sync();

private:
    LifeOSSummaryModel* m_model = nullptr;
    QPushButton* m_verify = nullptr;
    SymbolLine* m_success = nullptr;
    ToneLabel* m_attempt = nullptr;
    SymbolLine* m_failure = nullptr;
    ToneLabel* m_hint = nullptr;
    ToneLabel* m_note = nullptr;
};

/// One request that LifeOS confirmed: its title, what it is and its day, the receipt, the planner link.
class LifeOSReceivedItem final : public QWidget
{
    Q_OBJECT

public:
    LifeOSReceivedItem(const LifeOSRow& row, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);
};

/// The LifeOS status rows of the connections page: the key's last check, the priorities LifeOS last
/// received, the pending requests and the history of the exchanges.
class LifeOSStatusRows final : public QWidget
{
    Q_OBJECT

public:
    LifeOSStatusRows(PageContext& context, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    LifeOSSummaryBlock& summary() { return *m_summary; }

    ToneLabel& receivedValue() { return *m_receivedValue; }

    const std::vector<LifeOSReceivedItem*>& receivedItems() const { return m_received; }

    LifeOSPendingPanel& pending() { return *m_pending; }

    LifeOSHistoryBlock& history() { return *m_history; }

private:
    void sync();

    PageContext& m_context;
    const AccessibilityPrefs* m_prefs;
    LifeOSSummaryBlock* m_summary = nullptr;
    ToneLabel* m_receivedValue = nullptr;
    QVBoxLayout* m_receivedRows = nullptr;
    std::vector<LifeOSReceivedItem*> m_received;
    std::vector<LifeOSItem> m_shownReceived;
    LifeOSPendingPanel* m_pending = nullptr;
    LifeOSHistoryBlock* m_history = nullptr;
};
