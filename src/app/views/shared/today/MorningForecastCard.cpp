/*
 * Builds the card's labels and two disclosure panels once, then refills them from a finished
 * forecast. The constructor makes the widgets that last as long as the card; setForecast() changes
 * their texts and visibility, and replaces the labels inside the two panel bodies. The last
 * forecast is kept, so an equal one touches no widget. No wording is worked out here: titles come
 * from MorningPanels, the rest from the forecast.
 */
#include "app/views/shared/today/MorningForecastCard.h"

#include <QVBoxLayout>

#include "app/views/kit/Disclosure.h"
#include "app/views/kit/PageKit.h"

namespace {

// Deletes both the item and its widget, because a layout item does not own the widget it places.
// It suits boxes that hold widgets directly: those of a nested layout would outlive it.
void clear(QVBoxLayout& box)
{
    while (QLayoutItem* item = box.takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

}  // namespace

MorningForecastCard::MorningForecastCard(const AccessibilityPrefs* prefs, QWidget* parent)
    : QWidget(parent)
    , m_prefs(prefs)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new SymbolLine(QStringLiteral("sun.horizon"),
                                     MorningPanels::forecastTitle(),
                                     PageKit::font(15, QFont::DemiBold),
                                     FilmTone::primary,
                                     prefs,
                                     this));
    m_status = new ToneLabel(QString(), PageKit::font(14), FilmTone::primary, prefs, this);
    m_status->setWordWrap(true);
    m_trigger = new ToneLabel(QString(), PageKit::font(13), FilmTone::muted, prefs, this);
    m_trigger->setWordWrap(true);
    m_vacation =
        new ToneLabel(MorningPanels::vacationLine(), PageKit::font(13), FilmTone::muted, prefs, this);
    m_vacation->setWordWrap(true);
    m_reason = new Disclosure(MorningPanels::reasonTitle(), prefs, this);
    m_reasonLines = &m_reason->body();
    m_week = new Disclosure(MorningPanels::weekTitle(), prefs, this);
    m_weekDays = &m_week->body();
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_status, m_trigger, m_vacation, m_reason, m_week}) {
        column->addWidget(widget);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

// Appends without clearing, so several calls can stack lines of different sizes in one box. The
// labels start without a parent and get one from the layout.
void MorningForecastCard::fill(QVBoxLayout& box,
                               const QStringList& lines,
                               int pixels,
                               const AccessibilityPrefs* prefs)
{
    for (const QString& line : lines) {
        auto* label = new ToneLabel(line, PageKit::font(pixels), FilmTone::muted, prefs);
        label->setWordWrap(true);
        box.addWidget(label);
    }
}

void MorningForecastCard::setForecast(const MorningPanels::Forecast& forecast)
{
    // m_filled lets the first forecast through even when it equals the default-constructed
    // m_shown; otherwise the optional lines would keep their initial visibility.
    if (m_filled && forecast == m_shown) {
        return;
    }
    m_filled = true;
    m_shown = forecast;
    m_status->setText(forecast.status);
    // The label is reused, so the font is set both ways: a date after a sentence goes from 14 to
    // 20 bold, and back.
    m_status->setFont(forecast.isDate ? PageKit::font(20, QFont::Bold) : PageKit::font(14));
    m_trigger->setText(forecast.trigger.value_or(QString()));
    m_trigger->setVisible(forecast.trigger.has_value());
    m_vacation->setVisible(forecast.vacation.has_value());

    m_reason->setVisible(forecast.reason.has_value());
    // Cleared even without a reason, so no old lines stay in the hidden panel.
    clear(*m_reasonLines);
    if (forecast.reason) {
        fill(*m_reasonLines, forecast.reason->lines, 13, m_prefs);
        fill(*m_reasonLines, {forecast.reason->caption}, 12, m_prefs);
    }

    clear(*m_weekDays);
    for (const MorningPanels::WeekDay& day : forecast.week.days) {
        auto* block = new QWidget;
        auto* lines = new QVBoxLayout(block);
        lines->setContentsMargins(0, 2, 0, 2);
        lines->setSpacing(1);
        lines->addWidget(
            new ToneLabel(day.day, PageKit::font(14, QFont::Medium), FilmTone::primary, m_prefs));
        lines->addWidget(new ToneLabel(day.time, PageKit::font(13), FilmTone::muted, m_prefs));
        lines->addWidget(new ToneLabel(day.status, PageKit::font(13), FilmTone::primary, m_prefs));
        // Read as one: the day, its time and what becomes of it.
        block->setAccessibleName(QStringList{day.day, day.time, day.status}.join(QStringLiteral(", ")));
        m_weekDays->addWidget(block);
    }
    // The captions follow the days in the same box: seven days and a vacation line make nine
    // widgets, seven blocks and two labels.
    QStringList captions{forecast.week.caption};
    if (forecast.week.vacation) {
        captions << *forecast.week.vacation;
    }
    fill(*m_weekDays, captions, 12, m_prefs);
}
