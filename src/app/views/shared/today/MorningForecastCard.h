#pragma once

#include <QWidget>

#include "app/viewmodels/pages/today/MorningPanels.h"

class AccessibilityPrefs;
class Disclosure;
class QVBoxLayout;
class ToneLabel;

/// "Prochain matin prévu": when the morning ritual shows next and how, with the panels that say why and
/// what the seven coming days hold. It shows the texts it is given.
class MorningForecastCard final : public QWidget
{
    Q_OBJECT

public:
    explicit MorningForecastCard(const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    void setForecast(const MorningPanels::Forecast& forecast);

    Disclosure& reason() { return *m_reason; }

    Disclosure& week() { return *m_week; }

private:
    static void fill(QVBoxLayout& box, const QStringList& lines, int pixels, const AccessibilityPrefs* prefs);

    const AccessibilityPrefs* m_prefs;
    MorningPanels::Forecast m_shown;
    bool m_filled = false;
    ToneLabel* m_status = nullptr;
    ToneLabel* m_trigger = nullptr;
    ToneLabel* m_vacation = nullptr;
    Disclosure* m_reason = nullptr;
    QVBoxLayout* m_reasonLines = nullptr;
    Disclosure* m_week = nullptr;
    QVBoxLayout* m_weekDays = nullptr;
};
