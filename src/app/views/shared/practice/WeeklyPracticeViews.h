#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include "app/viewmodels/pages/practice/WeeklyPracticeModel.h"
#include "app/viewmodels/window/WindowStyle.h"

class Disclosure;
class PracticeFeedbackSection;
class FormSection;
class QComboBox;
class QFormLayout;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class PracticeReportSection;
class ReportCardModel;
class SymbolLine;
class ToneLabel;

/// The sheet shown before a proposed step change: the step, its length now and after, what the change
/// touches, and "Annuler" / "Appliquer ce changement". It shows the model's proposal and forwards.
class AdjustmentPreviewSheet final : public QDialog
{
    Q_OBJECT

public:
    AdjustmentPreviewSheet(WeeklyPracticeModel& model, QWidget* parent = nullptr);

    QWidget& content() { return *m_content; }

    ToneLabel& stepName() { return *m_name; }

    ToneLabel& now() { return *m_now; }

    ToneLabel& next() { return *m_next; }

    QPushButton& applyButton() { return *m_apply; }

    /// Opens the preview over `owner` while the model proposes a change and closes it once it does not;
    /// closing it by hand drops the proposal.
    static void follow(WeeklyPracticeModel& model, QPointer<AdjustmentPreviewSheet>& preview, QWidget* owner);

private:
    void sync();

    WeeklyPracticeModel& m_model;
    QWidget* m_content = nullptr;
    ToneLabel* m_name = nullptr;
    ToneLabel* m_now = nullptr;
    ToneLabel* m_next = nullptr;
    QPushButton* m_apply = nullptr;
};

/// The measure kept with the last step adjustment: the completed mornings and emergency passes of the seven
/// ritual days before it and of those after it that have passed. Hidden while there is none.
class AdjustmentExperimentView final : public QWidget
{
    Q_OBJECT

public:
    AdjustmentExperimentView(WeeklyPracticeModel& model, QWidget* parent = nullptr);

    FormSection& section() { return *m_section; }

    /// Shows what the model reads now.
    void sync();

private:
    WeeklyPracticeModel& m_model;
    FormSection* m_section = nullptr;
    ToneLabel* m_experimentStep = nullptr;
    QGridLayout* m_experimentRows = nullptr;
    ToneLabel* m_filling = nullptr;
    ToneLabel* m_notCurrent = nullptr;
};

/// The weekly practice section in the look of its window layout: the measure of the last adjustment, the
/// week's figures with its one next step, and "Ton dernier ajustement" with its undo. The film look shows
/// the measure in its own card over "Ta semaine, concrètement"; the classic look gathers both in the box
/// "Tes sept derniers jours".
class WeeklyPracticeSection final : public QWidget
{
    Q_OBJECT

public:
    WeeklyPracticeSection(WeeklyPracticeModel& model, WindowStyle look, QWidget* parent = nullptr);

    /// What draws the measure of the last adjustment: its film card, or its heading line in the classic box.
    QWidget& experiment() { return *m_experimentShown; }

    /// What draws the week: the film section or the classic box.
    QWidget& week() { return *m_week; }

    QLabel& nextText() { return *m_nextText; }

    /// The next step's buttons on show, in order.
    QList<QPushButton*> nextButtons() const;

    QWidget& undoSection() { return *m_undo; }

    QPushButton& undoButton() { return *m_undoButton; }

    QLabel& undoExplanation() { return *m_undoExplanation; }

    QWidget& restored() { return *m_restored; }

    /// The preview while it is open.
    AdjustmentPreviewSheet* preview() const { return m_preview; }

    /// Shows everything the model reads now.
    void sync();

private:
    void syncRows();

    WeeklyPracticeModel& m_model;
    WindowStyle m_look;
    QWidget* m_week = nullptr;
    QWidget* m_experimentShown = nullptr;
    // The film look: the measure's card and the grids of the week and of its milestones.
    AdjustmentExperimentView* m_experiment = nullptr;
    QGridLayout* m_weekGrid = nullptr;
    QGridLayout* m_milestoneGrid = nullptr;
    // The classic look: the measure's lines and one form for the week and its milestones.
    QLabel* m_experimentStep = nullptr;
    QFormLayout* m_experimentForm = nullptr;
    QLabel* m_filling = nullptr;
    QLabel* m_notCurrent = nullptr;
    QFormLayout* m_weekForm = nullptr;
    QFormLayout* m_milestoneForm = nullptr;
    QLabel* m_causality = nullptr;
    QLabel* m_nextText = nullptr;
    QList<QPushButton*> m_buttons;
    QWidget* m_undo = nullptr;
    FormSection* m_undoCard = nullptr;
    QLabel* m_undoStep = nullptr;
    QLabel* m_undoText = nullptr;
    QPushButton* m_undoButton = nullptr;
    QLabel* m_undoExplanation = nullptr;
    QWidget* m_restored = nullptr;
    QPointer<AdjustmentPreviewSheet> m_preview;
};

/// The Today page's card "Reprendre à ton rythme" for a user back after missed mornings; "Plus tard" puts it
/// away for the life of the card.
class ReturnToPracticeCard final : public QWidget
{
    Q_OBJECT

public:
    ReturnToPracticeCard(WeeklyPracticeModel& model, QWidget* parent = nullptr);

    QPushButton& lighter() { return *m_lighter; }

    ToneLabel& engagedText() { return *m_engaged; }

    QPushButton& later() { return *m_later; }

    /// The page that holds the card is visited again: a card put off with "Plus tard" may show again.
    void startVisit();

    void sync();

private:
    WeeklyPracticeModel& m_model;
    QPushButton* m_lighter = nullptr;
    ToneLabel* m_engaged = nullptr;
    QPushButton* m_later = nullptr;
    bool m_dismissed = false;
};

/// The Today page's summary of the week: "Tes sept derniers jours", the week's two numbers and the way to the
/// review (Ctrl+Shift+R while shown). The film look holds them in "Mon accompagnement de la semaine", closed
/// until the user opens it; the classic look shows them at once.
class WeeklySummaryCard final : public QWidget
{
    Q_OBJECT

public:
    WeeklySummaryCard(WeeklyPracticeModel& model, WindowStyle look, QWidget* parent = nullptr);

    /// The film look's closed group; none in the classic look.
    Disclosure* disclosure() { return m_disclosure; }

    QLabel& caption() { return *m_caption; }

    QPushButton& open() { return *m_open; }

    void sync();

private:
    WeeklyPracticeModel& m_model;
    Disclosure* m_disclosure = nullptr;
    QGridLayout* m_rows = nullptr;
    QFormLayout* m_classicRows = nullptr;
    QLabel* m_caption = nullptr;
    QPushButton* m_open = nullptr;
};

/// The "Mon bilan" sheet, shown while the window's `practiceReview` is set: the weekly practice section
/// and, once onboarded, the feedback choices and the anonymous report, in the look of the window's layout.
class PracticeReviewSheet final : public QDialog
{
    Q_OBJECT

public:
    PracticeReviewSheet(PageContext& context, WindowStyle style, QWidget* parent = nullptr);

    WeeklyPracticeModel& model() { return *m_model; }

    WeeklyPracticeSection& practice() { return *m_practice; }

    /// The feedback section, in either layout's look.
    PracticeFeedbackSection& feedback() { return *m_feedback; }

    /// The report section, in either layout's look.
    PracticeReportSection& report() { return *m_report; }

private:
    WeeklyPracticeModel* m_model = nullptr;
    WeeklyPracticeSection* m_practice = nullptr;
    PracticeFeedbackSection* m_feedback = nullptr;
    ReportCardModel* m_reportModel = nullptr;
    PracticeReportSection* m_report = nullptr;
};
