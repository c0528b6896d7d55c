#pragma once

#include <map>
#include <vector>

#include <QDialog>

#include "app/viewmodels/pages/onboarding/OnboardingModel.h"

class LanguagePicker;
class OnboardingScheduleSummary;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QStackedWidget;
class QTimeEdit;
class RitualChoiceCard;
class SwitchButton;
class SymbolLine;
class ToneLabel;

/// The three capsules of the onboarding: the stage on show wide, the stages reached in the accent colour.
class OnboardingMarks final : public QWidget
{
    Q_OBJECT

public:
    explicit OnboardingMarks(QWidget* parent = nullptr);

    void setStage(int stage);

    int stage() const { return m_stage; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_stage = 0;
};

/// The first-run onboarding as a window-modal sheet over the main window: the marks and the stage label,
/// the stage on show in its scrolling area, and the bottom bar. It shows `OnboardingModel` and forwards
/// every input to it; it closes when the window's model closes the onboarding.
class OnboardingSheet final : public QDialog
{
    Q_OBJECT

public:
    OnboardingSheet(OnboardingModel& model, QWidget* parent);
    ~OnboardingSheet() override;

    OnboardingModel& model() { return m_model; }

    OnboardingMarks& marks() { return *m_marks; }

    ToneLabel& stageLabel() { return *m_stageLabel; }

    QStackedWidget& stages() { return *m_stages; }

    QPushButton& backButton() { return *m_back; }

    QPushButton& laterButton() { return *m_later; }

    QPushButton& primaryButton() { return *m_primary; }

    // Welcome.
    QLineEdit& whyField() { return *m_why; }

    RitualChoiceCard& starterCard(StarterMoment moment) { return *m_starters.at(moment); }

    ToneLabel& keptNote() { return *m_kept; }

    QLineEdit& questionField() { return *m_question; }

    /// The replacement question while it is open.
    QMessageBox* replaceQuestion() const { return m_replace; }

    // Time.
    QTimeEdit& timeField() { return *m_time; }

    /// The preset buttons 07:00, 08:00, 09:00.
    QPushButton& preset(int index) { return *m_presets[index]; }

    SymbolLine& midnightNote() { return *m_midnight; }

    /// The weekday toggle of `number` (1 Sunday … 7 Saturday).
    QPushButton& weekday(int number) { return *m_weekdays.at(number); }

    /// The weekday toggles in the order they are laid out.
    std::vector<QPushButton*> weekdaysInOrder() const;

    SymbolLine& noDayNote() { return *m_noDay; }

    SwitchButton& reminderSwitch() { return *m_reminder; }

    // Safety.
    ToneLabel& safetyIntro() { return *m_intro; }

    SymbolLine& trialLine() { return *m_trialLine; }

    QPushButton& trialButton() { return *m_trial; }

    ToneLabel& trialCaveat() { return *m_trialCaveat; }

    QWidget& codeRows() { return *m_codeRows; }

    SymbolLine& codeChosen() { return *m_codeChosen; }

    QLineEdit& newCode() { return *m_newCode; }

    QLineEdit& confirmCode() { return *m_confirmCode; }

    ToneLabel& codeNotice() { return *m_notice; }

    QPushButton& codeButton() { return *m_codeButton; }

    SwitchButton& passwordSwitch() { return *m_password; }

    /// Closing by any means leaves the onboarding for later.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* stageWelcome();
    QWidget* stageTime();
    QWidget* stageSafety();
    void sync();
    void syncReplaceQuestion();

    OnboardingModel& m_model;
    OnboardingMarks* m_marks = nullptr;
    ToneLabel* m_stageLabel = nullptr;
    QStackedWidget* m_stages = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_later = nullptr;
    QPushButton* m_primary = nullptr;
    LanguagePicker* m_language = nullptr;
    QLineEdit* m_why = nullptr;
    std::map<StarterMoment, RitualChoiceCard*> m_starters;
    ToneLabel* m_kept = nullptr;
    QWidget* m_questionRow = nullptr;
    QLineEdit* m_question = nullptr;
    QMessageBox* m_replace = nullptr;
    QTimeEdit* m_time = nullptr;
    QPushButton* m_presets[3] = {nullptr, nullptr, nullptr};
    SymbolLine* m_midnight = nullptr;
    std::map<int, QPushButton*> m_weekdays;
    SymbolLine* m_noDay = nullptr;
    SwitchButton* m_reminder = nullptr;
    ToneLabel* m_intro = nullptr;
    SymbolLine* m_trialLine = nullptr;
    QPushButton* m_trial = nullptr;
    ToneLabel* m_trialCaveat = nullptr;
    QWidget* m_codeRows = nullptr;
    SymbolLine* m_codeChosen = nullptr;
    QLineEdit* m_newCode = nullptr;
    QLineEdit* m_confirmCode = nullptr;
    ToneLabel* m_notice = nullptr;
    QPushButton* m_codeButton = nullptr;
    SwitchButton* m_password = nullptr;
    OnboardingScheduleSummary* m_summary = nullptr;
    bool m_syncing = false;
};
