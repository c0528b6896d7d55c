#pragma once

#include <array>
#include <vector>

#include <QString>

#include "app/viewmodels/pages/today/TodayModel.h"
#include "app/views/kit/PageWidget.h"

class FilmDashboardIntro;
class FilmNextActionCard;
class FormSection;
class QPushButton;
class QVBoxLayout;
class ReadinessCard;
class ReturnToPracticeCard;
class RitualPageFlow;
class SymbolLine;
class TodayStatusCard;
class ToneLabel;
class WeekCard;
class WeeklyPracticeModel;
class WeeklySummaryCard;
struct PageContext;

/// The Today page: its staged flow over the ritual card and the guidance of the day, the week card and the
/// day's rituals, and the coaching of the first week. It shows its `TodayModel` and forwards every press.
class TodayPage final : public PageWidget
{
    Q_OBJECT

public:
    TodayPage(PageContext& context, QWidget* parent = nullptr);

    ~TodayPage() override;

    TodayModel& model() { return *m_model; }

    RitualPageFlow& flow() { return *m_flow; }

    /// Each of these builds its stage first if the flow has not been to it yet.
    TodayStatusCard& card();
    WeekCard& week();
    ReadinessCard& readiness();
    FilmNextActionCard& nextAction();
    ReturnToPracticeCard& returnCard();
    WeeklySummaryCard& summaryCard();

    /// Whether the stage's widgets exist: a stage is built when the flow first moves to it.
    bool built(int stage) const;

protected:
    void sync() override;
    void showEvent(QShowEvent* event) override;

private:
    TodayPage(TodayModel* model, QWidget* parent);

    enum Stage
    {
        today,
        ready,
        day,
        coaching,
        stageCount,
    };

    /// The flow moved to `stage`: built afresh.
    void enter(int stage);
    void ensureBuilt(int stage);
    QWidget* build(int stage);
    QWidget* stageToday();
    QWidget* stageReady();
    QWidget* stageDay();
    QWidget* stageCoaching();
    void syncStage(int stage);
    void syncToday();
    void syncReady();
    void syncDay();
    void syncCoaching();
    void syncRituals();

    TodayModel* m_model = nullptr;
    RitualPageFlow* m_flow = nullptr;
    /// What the flow shows for each stage; the stage's content goes inside once built.
    std::array<QWidget*, stageCount> m_holders{};
    QVBoxLayout* m_introBox = nullptr;
    FilmDashboardIntro* m_intro = nullptr;
    QString m_eyebrow;
    TodayStatusCard* m_card = nullptr;
    SymbolLine* m_timeZone = nullptr;
    ReadinessCard* m_readiness = nullptr;
    FormSection* m_firstTip = nullptr;
    FormSection* m_atSeven = nullptr;
    FormSection* m_checklist = nullptr;
    SymbolLine* m_trialLine = nullptr;
    SymbolLine* m_codeLine = nullptr;
    FilmNextActionCard* m_nextAction = nullptr;
    WeekCard* m_week = nullptr;
    FormSection* m_rituals = nullptr;
    QVBoxLayout* m_ritualRows = nullptr;
    std::vector<TodayModel::RitualRow> m_ritualsShown;
    FormSection* m_guide = nullptr;
    FormSection* m_firstWeek = nullptr;
    WeeklyPracticeModel* m_practice = nullptr;
    ReturnToPracticeCard* m_returnCard = nullptr;
    WeeklySummaryCard* m_summaryCard = nullptr;
    ToneLabel* m_firstWeekTip = nullptr;
    ToneLabel* m_trialCaveat = nullptr;
};
