#pragma once

#include <vector>

#include "app/viewmodels/pages/today/TodayModel.h"
#include "app/views/kit/PageWidget.h"

class ClassicForm;
class TodayStatusCard;
class MorningForecastCard;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class ReturnToPracticeCard;
class StreakRing;
class SymbolView;
class WeekStrip;
class WeeklyPracticeModel;
class WeeklySummaryCard;
struct PageContext;

/// The Today page of the classic layout: one grouped form, in the desktop's own look, over the same
/// `TodayModel` as the film page: the status card, the next morning, the first-days advice, the practice,
/// the day's rituals, the week, the quick activation and the first steps. It shows and forwards.
class ClassicTodayPage final : public PageWidget
{
    Q_OBJECT

public:
    ClassicTodayPage(PageContext& context, QWidget* parent = nullptr);
    ~ClassicTodayPage() override;

    TodayModel& model() { return *m_model; }

    ClassicForm& form() { return *m_form; }

    TodayStatusCard& card() { return *m_card; }

    QGroupBox& firstTip() { return *m_firstTip; }

    QGroupBox& firstWeek() { return *m_firstWeek; }

    QGroupBox& rituals() { return *m_rituals; }

    QGroupBox& atSeven() { return *m_atSeven; }

    QGroupBox& firstSteps() { return *m_firstSteps; }

    QLabel& streakText() { return *m_streak; }

    QLabel& passesText() { return *m_passes; }

    /// The warning that yesterday was missed, with its flame.
    QLabel& atRiskText() { return *m_riskText; }

    SymbolView& atRiskSymbol() { return *m_flame; }

    WeeklySummaryCard& summaryCard() { return *m_summaryCard; }

protected:
    void sync() override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ClassicTodayPage(TodayModel* model, QWidget* parent);

    void buildFirstDays();
    void buildDay();
    void syncRituals();
    /// The warning's orange, for the palette now in use.
    void tintRisk();

    TodayModel* m_model = nullptr;
    ClassicForm* m_form = nullptr;
    TodayStatusCard* m_card = nullptr;
    MorningForecastCard* m_forecast = nullptr;
    QGroupBox* m_firstTip = nullptr;
    QGroupBox* m_firstWeek = nullptr;
    QLabel* m_firstWeekTip = nullptr;
    WeeklyPracticeModel* m_practice = nullptr;
    ReturnToPracticeCard* m_returnCard = nullptr;
    WeeklySummaryCard* m_summaryCard = nullptr;
    QGroupBox* m_summaryBox = nullptr;
    QGroupBox* m_timeZone = nullptr;
    QLabel* m_timeZoneText = nullptr;
    QGroupBox* m_rituals = nullptr;
    QVBoxLayout* m_ritualRows = nullptr;
    std::vector<TodayModel::RitualRow> m_ritualsShown;
    StreakRing* m_ring = nullptr;
    QLabel* m_streak = nullptr;
    QLabel* m_passes = nullptr;
    QWidget* m_atRisk = nullptr;
    SymbolView* m_flame = nullptr;
    QLabel* m_riskText = nullptr;
    WeekStrip* m_strip = nullptr;
    QGroupBox* m_atSeven = nullptr;
    QGroupBox* m_firstSteps = nullptr;
    SymbolView* m_trialSymbol = nullptr;
    QLabel* m_trialText = nullptr;
    QLabel* m_trialCaveat = nullptr;
    SymbolView* m_codeSymbol = nullptr;
    QLabel* m_codeText = nullptr;
};
