#pragma once

#include <functional>
#include <vector>

#include <QDialog>
#include <QWidget>

class AccessibilityPrefs;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TaskRoutesModel;

/// The sheet that shows what a ritual's route will send where, before it is saved.
class TaskRoutePreviewSheet final : public QDialog
{
    Q_OBJECT

public:
    TaskRoutePreviewSheet(TaskRoutesModel& model, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    QPushButton& confirmButton() { return *m_confirm; }

    void refresh();

private:
    TaskRoutesModel& m_model;
    QPushButton* m_confirm = nullptr;
    QWidget* m_failure = nullptr;
};

/// The routing editor: the ritual picker, one group per connector, and the way to the preview.
class TaskRoutesEditor final : public QWidget
{
    Q_OBJECT

public:
    TaskRoutesEditor(TaskRoutesModel& model, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    TaskRoutesModel& model() { return m_model; }

    QComboBox& ritualPicker() { return *m_picker; }

    TaskRoutePreviewSheet* previewSheet() const { return m_sheet; }

    void refresh();

private:
    TaskRoutesModel& m_model;
    const AccessibilityPrefs* m_prefs;
    QComboBox* m_picker = nullptr;
    std::vector<std::function<void()>> m_refreshers;
    TaskRoutePreviewSheet* m_sheet = nullptr;
};
