#pragma once

#include <functional>
#include <vector>

#include <QDialog>
#include <QWidget>

#include "app/viewmodels/pages/tasks/TaskConnectorsModel.h"

class AccessibilityPrefs;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TaskRoutesEditor;
class TaskRoutesModel;

/// The sheet shown before deliveries kept on this computer are sent again: their titles, rituals, days and
/// destinations, which of them may still leave, and the two answers. It decides nothing itself.
class TaskDeliveryPreviewSheet final : public QDialog
{
    Q_OBJECT

public:
    TaskDeliveryPreviewSheet(const std::vector<TaskDelivery>& items,
                             const Config& config,
                             bool busy,
                             const AccessibilityPrefs* prefs,
                             QWidget* parent = nullptr);

    QPushButton& confirmButton() { return *m_confirm; }

    QPushButton& cancelButton() { return *m_cancel; }

    /// A delivery run started or ended: the confirmation waits for it.
    void setBusy(bool busy);

private:
    std::vector<TaskDelivery> m_items;
    Config m_config;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_cancel = nullptr;
};

/// The task connectors settings: one section per connector, the routing editor and the delivery history
/// with its resend, as `TaskConnectorsModel` says for the connector in focus and the stage.
class TaskConnectorsView final : public QWidget
{
    Q_OBJECT

public:
    TaskConnectorsView(TaskConnectorsModel& model,
                       const AccessibilityPrefs* prefs,
                       QWidget* parent = nullptr);
    ~TaskConnectorsView() override;

    TaskConnectorsModel& model() { return m_model; }

    /// The routing editor, when its section shows.
    TaskRoutesEditor* routesEditor() const { return m_routes; }

    /// The resend preview while it is up.
    TaskDeliveryPreviewSheet* previewSheet() const { return m_sheet; }

    /// The history rows' switches, newest first.
    std::vector<QCheckBox*> rowSwitches() const;

    /// Re-reads everything shown.
    void refresh();

private:
    QWidget* beforeFirstSend();
    QWidget* todoist();
    QWidget* things();
    QWidget* reminders();
    QWidget* routing();
    QWidget* history();
    void fillHistory();
    void syncSheet();

    TaskConnectorsModel& m_model;
    const AccessibilityPrefs* m_prefs;
    std::vector<std::function<void()>> m_refreshers;
    QVBoxLayout* m_historyBody = nullptr;
    TaskRoutesEditor* m_routes = nullptr;
    TaskRoutesModel* m_routesModel = nullptr;
    TaskDeliveryPreviewSheet* m_sheet = nullptr;
    bool m_refreshing = false;
};
