#pragma once

#include "app/views/kit/FilmStyle.h"

class StreakRing;
class SymbolLine;
class TodayModel;
class ToneLabel;
class WeekStrip;

/// "Ta semaine": the streak as a ring and a sentence, the passes left this month, the warning when a second
/// missed day would end the streak, and the last seven ritual days.
class WeekCard final : public FilmCard
{
    Q_OBJECT

public:
    WeekCard(TodayModel& model, QWidget* parent = nullptr);

    void sync();

private:
    TodayModel& m_model;
    StreakRing* m_ring = nullptr;
    ToneLabel* m_streak = nullptr;
    ToneLabel* m_passes = nullptr;
    SymbolLine* m_warning = nullptr;
    WeekStrip* m_strip = nullptr;
};
