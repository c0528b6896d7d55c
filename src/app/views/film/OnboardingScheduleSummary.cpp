#include "app/views/film/OnboardingScheduleSummary.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/viewmodels/pages/ScheduleSummary.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/views/kit/PageKit.h"

OnboardingScheduleSummary::OnboardingScheduleSummary(PageContext& context, QWidget* parent)
    : FilmCard(10, 12, context.accessibility, parent)
    , m_context(context)
{
    m_rows = static_cast<QVBoxLayout*>(layout());
    m_rows->setSpacing(6);
    rebuild();
}

void OnboardingScheduleSummary::setSettings(const Config& config, const AppState& state)
{
    m_config = config;
    m_state = state;
    rebuild();
}

void OnboardingScheduleSummary::showEvent(QShowEvent* event)
{
    // The next moment moves with the clock: it is worked out again each time the panel shows.
    rebuild();
    FilmCard::showEvent(event);
}

void OnboardingScheduleSummary::rebuild()
{
    PageKit::clear(*m_rows);
    const ScheduleSummary summary =
        ScheduleSummary::of(m_config, m_state, m_context.now(), m_context.calendar(), m_context.locale());
    const AccessibilityPrefs* prefs = m_context.accessibility;
    const auto line = [&](const QString& text, const QFont& font, FilmTone tone) {
        auto* label = new ToneLabel(text, font, tone, prefs, this);
        label->setWordWrap(true);
        m_rows->addWidget(label);
        return label;
    };
    line(ScheduleSummary::title(), PageKit::font(15, QFont::DemiBold), FilmTone::primary);
    line(summary.steps, PageKit::font(14), FilmTone::primary)->setObjectName(QStringLiteral("steps"));
    if (summary.next) {
        auto* row = new QWidget(this);
        auto* across = new QHBoxLayout(row);
        across->setContentsMargins(0, 0, 0, 0);
        auto* name =
            new ToneLabel(ScheduleSummary::nextLabel(), PageKit::font(13), FilmTone::muted, prefs, row);
        name->setWordWrap(true);
        auto* value =
            new ToneLabel(*summary.next, PageKit::font(13, QFont::DemiBold), FilmTone::primary, prefs, row);
        value->setObjectName(QStringLiteral("next"));
        across->addWidget(name, 1);
        across->addWidget(value, 0, Qt::AlignRight | Qt::AlignTop);
        m_rows->addWidget(row);
    }
    for (const std::optional<QString>& note : {summary.pausedNote, summary.wakeNote}) {
        if (note) {
            line(*note, PageKit::font(12), FilmTone::muted);
        }
    }
}
