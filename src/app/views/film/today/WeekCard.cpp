/*
 * Builds the card once in the constructor, with empty texts and a ring at zero, and fills it from
 * the model in `sync`. The widgets hold no copy of the week, so the owner has to call `sync` after
 * construction and again when the model changes; nothing here listens to the model.
 */
#include "app/views/film/today/WeekCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/viewmodels/pages/today/TodayModel.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/StreakRing.h"

WeekCard::WeekCard(TodayModel& model, QWidget* parent)
    : FilmCard(20, 22, model.context().accessibility, parent)
    , m_model(model)
{
    const AccessibilityPrefs* prefs = model.context().accessibility;
    // The cast holds because the `FilmCard` constructor has already installed a `QVBoxLayout` on
    // this widget.
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->setSpacing(14);
    auto* title =
        new ToneLabel(tr("Ta semaine"), PageKit::font(15, QFont::DemiBold), FilmTone::primary, prefs, this);
    title->setAccessibleName(title->text());
    column->addWidget(title);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(20);
    m_ring = new StreakRing(0, 0, this);
    m_ring->setMotionPrefs(prefs);
    row->addWidget(m_ring);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    m_streak = new ToneLabel(QString(), PageKit::font(15, QFont::DemiBold), FilmTone::primary, prefs, this);
    m_passes = new ToneLabel(QString(), PageKit::font(14), FilmTone::muted, prefs, this);
    m_warning = new SymbolLine(QStringLiteral("flame"),
                               tr("Hier a été raté : ne rate pas deux fois de suite."),
                               PageKit::font(14, QFont::Medium),
                               FilmTone::primary,
                               prefs,
                               this);
    m_warning->label().setInk(PageKit::Ink::warning);
    texts->addWidget(m_streak);
    texts->addWidget(m_passes);
    texts->addWidget(m_warning);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    column->addLayout(row);
    m_strip = new WeekStrip(this);
    column->addWidget(m_strip);
}

void WeekCard::sync()
{
    // One snapshot feeds the ring, the texts, the warning and the strip, so they agree with one
    // another.
    const TodayModel::Week week = m_model.week();
    m_ring->set(week.streak, week.goal);
    m_streak->setText(week.streakText);
    m_passes->setText(week.passesText);
    m_warning->setVisible(week.atRisk);
    // The symbol gets a finished colour, not a palette role, so it is worked out again here for
    // the present light or dark appearance.
    m_warning->symbol().setColor(PageKit::ink(PageKit::Ink::warning, FilmTheme::appearanceOf(palette())));
    m_strip->setDays(week.days);
}
