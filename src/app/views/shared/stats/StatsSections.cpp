#include "app/views/shared/stats/StatsSections.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/theme/StepPalette.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/SectionKit.h"
#include "app/views/shared/MilestoneBadge.h"
#include "app/views/shared/StepBadges.h"

StatsFolderRow::StatsFolderRow(WindowStyle look,
                               const StatsModel::FolderRow& folder,
                               const AccessibilityPrefs* prefs,
                               QWidget* parent)
    : QWidget(parent)
{
    const bool classic = look == WindowStyle::classic;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new FolderTile(folder.symbol, folder.color, 22, this));
    row->addWidget(classic ? new QLabel(folder.name, this)
                           : new ToneLabel(folder.name, PageKit::font(14), FilmTone::primary, prefs, this));
    row->addStretch(1);
    row->addSpacing(8);
    row->addWidget(new FolderDayStrip(folder.marks, folderTint(folder.color), this));
    QLabel* share = classic ? SectionKit::note(look, folder.doneText, prefs, this)
                            : new ToneLabel(folder.doneText, PageKit::font(13), FilmTone::muted, prefs, this);
    share->setMinimumWidth(classic ? 48 : 60);
    share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(share);
    setAccessibleName(folder.name + QStringLiteral(", ") + folder.doneText);
}

StatsMilestoneTiles::StatsMilestoneTiles(WindowStyle look, const AccessibilityPrefs* prefs, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_prefs(prefs)
{
    m_badges = new QHBoxLayout(this);
    m_badges->setSpacing(10);
    m_badges->setContentsMargins(0, 4, 0, 4);
}

void StatsMilestoneTiles::setMilestones(const std::vector<StatsModel::Milestone>& milestones)
{
    PageKit::clear(*m_badges);
    for (const StatsModel::Milestone& milestone : milestones) {
        auto* tile = new QWidget(this);
        auto* stack = new QVBoxLayout(tile);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(4);
        stack->addWidget(new MilestoneBadge(milestone.days, milestone.earned, 34, tile), 0, Qt::AlignHCenter);
        const QString days = QString::number(milestone.days);
        QLabel* number = nullptr;
        if (m_look == WindowStyle::classic) {
            // Earned in the text's colour, to come in the secondary one.
            number =
                milestone.earned ? new QLabel(days, tile) : SectionKit::note(m_look, days, m_prefs, tile);
        } else {
            number = new ToneLabel(days,
                                   PageKit::font(11),
                                   milestone.earned ? FilmTone::primary : FilmTone::muted,
                                   m_prefs,
                                   tile);
        }
        stack->addWidget(number, 0, Qt::AlignHCenter);
        tile->setToolTip(milestone.help);
        tile->setAccessibleName(milestone.help);
        m_badges->addWidget(tile, 1);
    }
}
