#pragma once

#include <vector>

#include "app/viewmodels/pages/today/ReadinessModel.h"
#include "app/views/kit/FilmStyle.h"

class Disclosure;
class MorningForecastCard;
class QPushButton;
class QVBoxLayout;
class ToneLabel;
class ToneSymbol;

/// The card "Prêt pour demain ?" of the Today page over its `ReadinessModel`: it shows the card's texts and
/// forwards the presses; it tells the model when it comes into view and leaves it.
class ReadinessCard final : public FilmCard
{
    Q_OBJECT

public:
    explicit ReadinessCard(PageContext& context, QWidget* parent = nullptr);
    ~ReadinessCard() override;

    ReadinessModel& model() { return *m_model; }

    /// Re-reads the model.
    void sync();

    /// "Voir les vérifications": holds the checks while every known check holds.
    Disclosure& checksGroup() { return *m_checksGroup; }

    /// The checks column, open or inside its group.
    QWidget& checks() { return *m_checks; }

    QPushButton& prepareButton(RitualReadiness::Check check);

    QPushButton& verifyButton() { return *m_verify; }

    QPushButton& autoLaunchButton() { return *m_autoLaunch; }

    Disclosure& forecastGroup() { return *m_forecastGroup; }

    MorningForecastCard& forecast() { return *m_forecast; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct RowWidgets
    {
        ToneSymbol* symbol = nullptr;
        ToneLabel* detail = nullptr;
        QPushButton* button = nullptr;
    };

    RowWidgets addRow(QVBoxLayout& column, const QString& title, const QString& buttonText);
    void setRow(const RowWidgets& row, std::optional<bool> ok, const QString& detail, bool buttonShown);

    ReadinessModel* m_model = nullptr;
    ToneLabel* m_summary = nullptr;
    ToneLabel* m_lockCaveat = nullptr;
    QWidget* m_next = nullptr;
    ToneLabel* m_nextValue = nullptr;
    ToneLabel* m_noMorning = nullptr;
    ToneLabel* m_trigger = nullptr;
    QVBoxLayout* m_openChecks = nullptr;
    Disclosure* m_checksGroup = nullptr;
    QWidget* m_checks = nullptr;
    std::vector<RowWidgets> m_rows;
    RowWidgets m_agent;
    QPushButton* m_verify = nullptr;
    QPushButton* m_autoLaunch = nullptr;
    Disclosure* m_forecastGroup = nullptr;
    MorningForecastCard* m_forecast = nullptr;
};
