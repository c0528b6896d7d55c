/*
 * Shows the day read from the LifeOS account, with a button to start the read and widgets for its
 * progress and failure. A click goes to the model, whose `changed` signal leads back to `sync`.
 * That method updates the fixed widgets at each call but makes the result's lines again only when
 * the overview or the flagged items differ from the ones last shown. The constructor ends with one
 * `sync`, so the section starts in the model's state.
 */
#include "app/views/shared/lifeos/LifeOSOverviewSection.h"

#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/views/kit/PageKit.h"
#include "app/views/shared/lifeos/LifeOSParts.h"

using namespace Qt::StringLiterals;

LifeOSOverviewSection::LifeOSOverviewSection(PageContext& context,
                                             const AccessibilityPrefs* prefs,
                                             QWidget* parent)
    : QWidget(parent)
    , m_model(new LifeOSOverviewModel(context, this))
    , m_prefs(prefs)
{
    setObjectName(u"lifeOSOverview"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(
        PageKit::wrapped(tr("Cet aperçu lit les tâches et créneaux du jour de ton compte LifeOS. "
                            "Il ne les importe pas dans ton zelmar et n’écrit rien dans LifeOS."),
                         12,
                         FilmTone::muted,
                         prefs));
    m_read = new QPushButton(tr("Lire mon jour dans LifeOS"));
    m_read->setObjectName(u"lifeOSRead"_s);
    connect(m_read, &QPushButton::clicked, m_model, &LifeOSOverviewModel::read);
    // Left alignment keeps the button at its own width instead of stretching it across the column.
    column->addWidget(m_read, 0, Qt::AlignLeft);
    m_progress = new QProgressBar;
    // A range from 0 to 0 turns the bar into a busy indicator, as there is no measure of how far
    // the read has come.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setMaximumWidth(120);
    column->addWidget(m_progress);
    m_failed =
        LifeOSParts::warning(tr("Lecture LifeOS non confirmée. Vérifie la connexion et réessaie ; aucune "
                                "donnée n’a été modifiée."),
                             14,
                             prefs);
    column->addWidget(m_failed);
    // The lines have a widget of their own, so they can be hidden together while the button, the
    // bar and the failure warning stay in place.
    m_result = new QWidget;
    m_lines = new QVBoxLayout(m_result);
    m_lines->setContentsMargins(0, 0, 0, 0);
    m_lines->setSpacing(8);
    column->addWidget(m_result);

    connect(m_model, &LifeOSOverviewModel::changed, this, &LifeOSOverviewSection::sync);
    sync();
}

// Loading, failure and result are shown independently: an overview the model still holds stays
// visible during a new read or beside the failure warning.
void LifeOSOverviewSection::sync()
{
    m_read->setEnabled(m_model->canRead());
    m_progress->setVisible(m_model->loading());
    m_failed->setVisible(m_model->failed());
    const std::optional<LifeOSOverview>& overview = m_model->overview();
    std::vector<LifeOSItem> flags = m_model->flagged();
    m_result->setVisible(overview.has_value());
    // A signal that only concerns loading or failure ends here and leaves the lines untouched.
    if (overview == m_shown && flags == m_shownFlags) {
        return;
    }
    // Both are recorded before the return for a missing overview. Take overview A, then none, then
    // A again: if the missing one were not recorded, the last A would equal `m_shown` and the
    // cleared lines would never come back.
    m_shown = overview;
    m_shownFlags = flags;
    PageKit::clear(*m_lines);
    if (!overview) {
        return;
    }
    m_lines->addWidget(
        PageKit::wrapped(overview->day, 15, FilmTone::primary, m_prefs, nullptr, QFont::DemiBold));
    // The warning stands above the tasks and slots, since the lists below it may be incomplete.
    if (!overview->complete) {
        m_lines->addWidget(
            LifeOSParts::warning(tr("Aperçu partiel : la limite de lecture a été atteinte. Ouvre "
                                    "LifeOS pour consulter le jour complet."),
                                 14,
                                 m_prefs));
    }
    for (const LifeOSOverview::TaskItem& task : overview->tasks) {
        auto* line = new SymbolLine(
            LifeOSOverviewModel::taskSymbol(task), task.title, PageKit::font(14), FilmTone::primary, m_prefs);
        line->setObjectName(u"overviewTask"_s);
        m_lines->addWidget(line);
    }
    for (const LifeOSOverview::Slot& slot : overview->daySlots) {
        auto* line =
            new SymbolLine(u"calendar"_s, slot.content, PageKit::font(14), FilmTone::primary, m_prefs);
        line->setObjectName(u"overviewSlot"_s);
        m_lines->addWidget(line);
    }
    // This line needs both lists to be empty; a day with slots but no tasks simply shows its
    // slots. Flagged items do not count here and may still follow.
    if (overview->tasks.empty() && overview->daySlots.empty()) {
        m_lines->addWidget(PageKit::wrapped(
            tr("Aucune tâche ou créneau dans les données lues pour ce jour."), 14, FilmTone::muted, m_prefs));
    }
    // The flagged items come from the model beside the overview, not from inside it, which is why
    // they are compared separately above.
    for (const LifeOSItem& item : flags) {
        auto* line = new SymbolLine(u"exclamationmark.triangle"_s,
                                    LifeOSOverviewModel::flaggedText(item),
                                    PageKit::font(14),
                                    FilmTone::primary,
                                    m_prefs);
        line->setObjectName(u"overviewFlag"_s);
        // The text and the symbol are coloured separately, so each is given the warning ink; the
        // symbol's colour is worked out from this widget's palette.
        line->label().setInk(PageKit::Ink::warning);
        line->symbol().setColor(PageKit::ink(PageKit::Ink::warning, FilmTheme::appearanceOf(palette())));
        m_lines->addWidget(line);
    }
    // The link closes the list and is left out when the model has no planner address.
    if (const std::optional<QUrl> planner = m_model->plannerURL()) {
        m_lines->addWidget(LifeOSParts::plannerLink(*planner), 0, Qt::AlignLeft);
    }
}
