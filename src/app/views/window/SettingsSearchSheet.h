#pragma once

#include <QDialog>

#include "app/viewmodels/window/SettingsSearchPanel.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;
class ToneLabel;
class AccessibilityPrefs;

/// The settings search panel: a query field and one button per result, Return choosing the first.
class SettingsSearchSheet final : public QDialog
{
    Q_OBJECT

public:
    SettingsSearchSheet(MainModel& model, const AccessibilityPrefs* prefs, QWidget* parent);
    ~SettingsSearchSheet() override;

    SettingsSearchPanel& panel() { return *m_panel; }

    QLineEdit& field() { return *m_field; }

    /// The result buttons, in order.
    QList<QPushButton*> resultButtons() const;

    QWidget& emptyState() { return *m_empty; }

    void reject() override;

private:
    void sync();

    SettingsSearchPanel* m_panel;
    const AccessibilityPrefs* m_prefs;
    QLineEdit* m_field = nullptr;
    QWidget* m_results = nullptr;
    QVBoxLayout* m_resultLayout = nullptr;
    QWidget* m_empty = nullptr;
};
