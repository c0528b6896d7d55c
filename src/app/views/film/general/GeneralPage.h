/*
 * Gives access to the controls of the general settings through pointers into the stage pages built
 * last. The constructor builds all stages, so the accessors dereference without a null check.
 * Moving the flow to another stage rebuilds that stage and repoints its members, so a reference
 * taken from an accessor must not be kept across such a move. `sync()` then fills the new widgets
 * from the model.
 */
#pragma once

#include <vector>

#include "app/viewmodels/pages/general/GeneralModel.h"
#include "app/views/kit/PageWidget.h"
#include "app/views/shared/DiagnosticRows.h"
#include "app/views/shared/SettingsBackupSection.h"

class CredentialStatusView;
class FormSection;
class LanguagePicker;
class QAbstractButton;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QVBoxLayout;
class RestoringFocusButton;
class RitualCardToggle;
class RitualChoiceCard;
class RitualPageFlow;
class SwitchButton;
class ToneLabel;

/// The General page of the film layout: the seven stages of `GeneralModel` in the staged flow.
class GeneralPage final : public PageWidget
{
    Q_OBJECT

public:
    // The context has to outlive the page, as the model built from it hands it out again for
    // preferences, navigation and search.
    GeneralPage(PageContext& context, QWidget* parent = nullptr);
    ~GeneralPage() override;

    GeneralModel& model() { return *m_model; }

    RitualPageFlow& flow() { return *m_flow; }

    // The list itself stays the same object, but its cards are replaced when the stage is built
    // again. The order is that of `GeneralModel::styles()`.
    const std::vector<RitualChoiceCard*>& styleCards() const { return m_styleCards; }

    const std::vector<RitualChoiceCard*>& appearanceCards() const { return m_appearanceCards; }

    QLineEdit& firstName() { return *m_firstName; }

    const std::vector<QAbstractButton*>& swatches() const { return m_swatches; }

    const std::vector<QPushButton*>& missedMarks() const { return m_missedMarks; }

    LanguagePicker& languagePicker() { return *m_languagePicker; }

    FormSection& presenceSection() { return *m_presence; }

    RitualCardToggle& showMenuBarIcon() { return *m_showMenuBarIcon; }

    RitualCardToggle& reminderToggle() { return *m_reminder; }

    QTimeEdit& reminderTime() { return *m_reminderTime; }

    FormSection& reminderSection() { return *m_reminderSection; }

    // This and the next three accessors reach into the settings section, so they follow it when
    // the backups stage is rebuilt.
    QPushButton& exportButton() { return m_settingsSection->exportButton(); }

    QPushButton& importButton() { return m_settingsSection->importButton(); }

    QPushButton& previousButton() { return m_settingsSection->previousButton(); }

    QLabel& backupMessage() { return m_settingsSection->message(); }

    CredentialStatusView& credentialStatus() { return *m_credentials; }

    SettingsBackupSection& settingsSection() { return *m_settingsSection; }

    /// The section "Sauvegarde", which search results point at.
    FormSection& backupSection() { return *m_backupSection; }

    RitualCardToggle& cloudToggle() { return *m_cloud; }

    /// One row per installation check, in order.
    QWidget& checkRows() { return *m_checkRows; }

    FormSection& diagnosticSection() { return *m_diagnostic; }

    RestoringFocusButton& prepareButton() { return *m_prepare; }

    QWidget& anomalyRows() { return *m_anomalyRows; }

    SwitchButton& advancedMode() { return *m_advanced; }

    FormSection& modeSection() { return *m_mode; }

    QWidget& memorySection() { return *m_memory; }

    FormSection& keyboardGrabSection() { return *m_keyboardGrab; }

    QPushButton& askKeyboardGrabButton() { return *m_askKeyboardGrab; }

    QPushButton& clearMemoryButton() { return *m_clearMemory; }

    SwitchButton& screenTime() { return *m_screenTime; }

protected:
    void sync() override;
    void showEvent(QShowEvent* event) override;

private:
    // Takes over a model created with `new` and becomes its parent, so the caller must not delete
    // it or pass one that belongs elsewhere.
    GeneralPage(GeneralModel* model, QWidget* parent);
    /// Builds the content of `stage` anew; the page's handles then point into it.
    QWidget* buildStage(int stage);
    QWidget* stageAppearance();
    QWidget* stagePersonalisation();
    QWidget* stageLanguage();
    QWidget* stageReminder();
    QWidget* stageBackups();
    QWidget* stageDiagnostic();
    QWidget* stageData();
    // `field` must name a boolean of the draft configuration. The caller adds the card to a
    // layout, keeps the pointer and sets the card's state in `sync()`.
    RitualCardToggle*
    toggle(const QString& title, const QString& symbol, bool Config::*field, QWidget* parent);
    /// The flow moved: the stage entered is built again, then read.
    void stageEntered();
    // Refreshes the diagnostic on entry and records the stage on show; safe to repeat for the same
    // stage.
    void stageShown();
    /// Goes to the section a pending search result names.
    void followSearch();

    // Set before any stage is built and not changed later. The page is its Qt parent.
    GeneralModel* m_model;
    RitualPageFlow* m_flow = nullptr;
    std::vector<RitualChoiceCard*> m_styleCards;
    std::vector<RitualChoiceCard*> m_appearanceCards;
    QLineEdit* m_firstName = nullptr;
    // Held as plain buttons, because `sync()` needs only their checked state and their "value"
    // property.
    std::vector<QAbstractButton*> m_swatches;
    RitualCardToggle* m_monochrome = nullptr;
    RitualCardToggle* m_monochromeSteps = nullptr;
    RitualCardToggle* m_hideMissed = nullptr;
    std::vector<QPushButton*> m_missedMarks;
    LanguagePicker* m_languagePicker = nullptr;
    FormSection* m_presence = nullptr;
    RitualCardToggle* m_showMenuBarIcon = nullptr;
    FormSection* m_reminderSection = nullptr;
    RitualCardToggle* m_reminder = nullptr;
    QTimeEdit* m_reminderTime = nullptr;
    CredentialStatusView* m_credentials = nullptr;
    SettingsBackupSection* m_settingsSection = nullptr;
    FormSection* m_backupSection = nullptr;
    RitualCardToggle* m_cloud = nullptr;
    FormSection* m_diagnostic = nullptr;
    DiagnosticRows* m_checkRows = nullptr;
    RestoringFocusButton* m_prepare = nullptr;
    ToneLabel* m_version = nullptr;
    DiagnosticRows* m_anomalyRows = nullptr;
    FormSection* m_mode = nullptr;
    SwitchButton* m_advanced = nullptr;
    // `sync()` only shows or hides it, so the general widget type is enough here.
    QWidget* m_memory = nullptr;
    FormSection* m_keyboardGrab = nullptr;
    QPushButton* m_askKeyboardGrab = nullptr;
    QPushButton* m_clearMemory = nullptr;
    SwitchButton* m_screenTime = nullptr;
    // The stage handled last, or -1 until `stageShown()` has run once. While it is negative,
    // `stageEntered()` doesn't rebuild anything.
    int m_lastStage = -1;
};
