#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "app/views/classic/ClassicForm.h"
#include "app/views/shared/DiagnosticRows.h"
#include "app/views/shared/SettingsBackupSection.h"
#include "core/model/Config.h"

class GeneralModel;
class LanguagePicker;
class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QVBoxLayout;
class RestoringFocusButton;
struct PageContext;

/// The General page of the classic layout: one form over the same model as the film page, from the key
/// protection, the recovery of copies, the diagnostics and the anomalies, the mode, the settings file, the
/// resume copy and the feedback to the preferences (language, presence, appearance, reminder, backup and
/// screen time).
class ClassicGeneralPage final : public ClassicForm
{
    Q_OBJECT

public:
    explicit ClassicGeneralPage(PageContext& context, QWidget* parent = nullptr);
    ~ClassicGeneralPage() override;

    GeneralModel& model() { return *m_model; }

    /// One line per installation check, in order.
    DiagnosticRows& checkRows() { return *m_checkRows; }

    QLabel& diagnosticNote() { return *m_diagnosticNote; }

    RestoringFocusButton& prepareButton() { return *m_prepare; }

    /// One line per anomaly shown, or the all-clear.
    DiagnosticRows& anomalyRows() { return *m_anomalyRows; }

    QCheckBox& advancedMode() { return *m_advanced; }

    QPushButton& exportButton() { return m_settings->exportButton(); }

    QPushButton& importButton() { return m_settings->importButton(); }

    QPushButton& previousButton() { return m_settings->previousButton(); }

    QLabel& backupMessage() { return m_settings->message(); }

    QGroupBox& memorySection() { return *m_memory; }

    QGroupBox& keyboardGrabSection() { return *m_keyboardGrab; }

    LanguagePicker& languagePicker() { return *m_languagePicker; }

    QLabel& presenceNote() { return *m_presenceNote; }

    const std::vector<QPushButton*>& styleChoices() const { return m_styles; }

    const std::vector<QAbstractButton*>& swatches() const { return m_swatches; }

    QCheckBox& reminderToggle() { return *m_reminder; }

    QTimeEdit& reminderTime() { return *m_reminderTime; }

    QLabel& reminderNote() { return *m_reminderNote; }

    /// The section "Sauvegarde", which search results point at.
    QGroupBox& backupSection() { return *m_backupSection; }

    QCheckBox& cloudToggle() { return *m_cloud; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildRecovery(PageContext& context);
    void buildDiagnostic();
    void buildAnomalies();
    void buildModeAndData();
    void buildPreferences();
    void buildAppearance();
    QCheckBox* checkBox(QGroupBox* section, const QString& title, bool Config::*field);
    /// A row of exclusive buttons, one per choice, writing `field`.
    std::vector<QPushButton*> segments(QGroupBox* section,
                                       const QString& title,
                                       const std::vector<std::pair<QString, QString>>& choices,
                                       QString Config::*field);
    void sync();

    GeneralModel* m_model;
    /// Each control's re-reading of the draft.
    std::vector<std::function<void()>> m_refreshers;
    DiagnosticRows* m_checkRows = nullptr;
    QLabel* m_diagnosticNote = nullptr;
    RestoringFocusButton* m_prepare = nullptr;
    QLabel* m_version = nullptr;
    DiagnosticRows* m_anomalyRows = nullptr;
    QCheckBox* m_advanced = nullptr;
    QLabel* m_modeNote = nullptr;
    SettingsBackupSection* m_settings = nullptr;
    QGroupBox* m_memory = nullptr;
    QGroupBox* m_keyboardGrab = nullptr;
    LanguagePicker* m_languagePicker = nullptr;
    QLabel* m_presenceNote = nullptr;
    std::vector<QPushButton*> m_styles;
    std::vector<QAbstractButton*> m_swatches;
    QLineEdit* m_firstName = nullptr;
    QCheckBox* m_reminder = nullptr;
    QTimeEdit* m_reminderTime = nullptr;
    QLabel* m_reminderNote = nullptr;
    QGroupBox* m_backupSection = nullptr;
    QCheckBox* m_cloud = nullptr;
    QLabel* m_cloudNote = nullptr;
};
