/*
 * Draws the folder lines and the milestone tiles of the statistics and keeps their widgets from
 * one reading to the next. Both holders work alike: the map of known widgets is moved aside, each
 * entry of the new list takes its widget back by key or gets a new one, and the ordered result
 * goes to PageKit::placeRows. A folder line is refreshed at each reading, while a milestone tile
 * redraws its badge only when its earned state turns. The maps hold QPointer, so a widget
 * destroyed elsewhere reads as null and is made again.
 */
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
    m_tile = new FolderTile(folder.symbol, folder.color, 22, this);
    row->addWidget(m_tile);
    // The classic look uses a plain label and the film look a ToneLabel. Both are held as QLabel,
    // so showFolder can set the text without asking for the look.
    m_name = classic ? new QLabel(folder.name, this)
                     : new ToneLabel(folder.name, PageKit::font(14), FilmTone::primary, prefs, this);
    row->addWidget(m_name);
    row->addStretch(1);
    row->addSpacing(8);
    m_days = new FolderDayStrip(folder.marks, folderTint(folder.color), this);
    row->addWidget(m_days);
    m_share = classic ? SectionKit::note(look, folder.doneText, prefs, this)
                      : new ToneLabel(folder.doneText, PageKit::font(13), FilmTone::muted, prefs, this);
    // The minimum width keeps the day strips of neighbouring lines aligned although their share
    // texts differ in length, as long as the texts fit in it.
    m_share->setMinimumWidth(classic ? 48 : 60);
    m_share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_share);
    setAccessibleName(folder.name + QStringLiteral(", ") + folder.doneText);
}

void StatsFolderRow::showFolder(const StatsModel::FolderRow& folder)
{
    m_tile->setLook(folder.symbol, folder.color);
    m_name->setText(folder.name);
    m_days->setHistory(folder.marks, folderTint(folder.color));
    m_share->setText(folder.doneText);
    // The spoken name contains the share, so it has to be set at each reading even when the
    // folder's name stays the same.
    setAccessibleName(folder.name + QStringLiteral(", ") + folder.doneText);
}

StatsFolderRows::StatsFolderRows(WindowStyle look, QBoxLayout& box, const AccessibilityPrefs* prefs)
    : m_look(look)
    , m_box(box)
    , m_prefs(prefs)
{}

void StatsFolderRows::setFolders(const std::vector<StatsModel::FolderRow>& folders)
{
    std::map<QString, QPointer<StatsFolderRow>> listed = std::move(m_rows);
    // A moved-from map is left in an unspecified state, so it is cleared before it is filled
    // again.
    m_rows.clear();
    std::vector<QWidget*> order;
    for (const StatsModel::FolderRow& folder : folders) {
        StatsFolderRow* row = nullptr;
        if (const auto found = listed.find(folder.id); found != listed.end() && found->second) {
            row = found->second;
            // The entry leaves the old map once used. If an id came twice, the second would no
            // longer be found and would get a row of its own, so one widget is not placed in two
            // positions.
            listed.erase(found);
            row->showFolder(folder);
        } else {
            row = new StatsFolderRow(m_look, folder, m_prefs);
        }
        order.push_back(row);
        m_rows[folder.id] = row;
    }
    // The lines of folders gone are taken out of the box with the rest of what it held.
    PageKit::placeRows(m_box, order);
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
    std::map<int, QPointer<QWidget>> listed = std::move(m_tiles);
    m_tiles.clear();
    std::vector<QWidget*> order;
    for (const StatsModel::Milestone& milestone : milestones) {
        QWidget* tile = nullptr;
        if (const auto found = listed.find(milestone.days); found != listed.end() && found->second) {
            tile = found->second;
            listed.erase(found);
        } else {
            tile = new QWidget(this);
            // showMilestone casts the tile's layout to QVBoxLayout and fills it, so each new tile
            // must receive this empty stack before that call.
            auto* stack = new QVBoxLayout(tile);
            stack->setContentsMargins(0, 0, 0, 0);
            stack->setSpacing(4);
        }
        showMilestone(*tile, milestone);
        order.push_back(tile);
        m_tiles[milestone.days] = tile;
    }
    PageKit::placeRows(*m_badges, order);
    // Equal factors share the width evenly between the tiles. They are set after the placing
    // because setStretchFactor only works on a widget already in the layout.
    for (QWidget* tile : order) {
        m_badges->setStretchFactor(tile, 1);
    }
}

void StatsMilestoneTiles::showMilestone(QWidget& tile, const StatsModel::Milestone& milestone)
{
    // The help is set before the early return below, so a new wording also reaches a tile whose
    // badge is not redrawn.
    tile.setToolTip(milestone.help);
    tile.setAccessibleName(milestone.help);
    const char* const earnedKey = "zelmarEarned";
    const QVariant drawn = tile.property(earnedKey);
    // The property remembers the state last drawn. A new tile has none, and toBool would read that
    // as false, so without isValid a milestone not yet earned would stay blank. The number of days
    // needs no comparison because tiles are kept by it.
    if (drawn.isValid() && drawn.toBool() == milestone.earned) {
        return;
    }
    tile.setProperty(earnedKey, milestone.earned);
    auto& stack = *static_cast<QVBoxLayout*>(tile.layout());
    PageKit::clear(stack);
    stack.addWidget(new MilestoneBadge(milestone.days, milestone.earned, 34, &tile), 0, Qt::AlignHCenter);
    const QString days = QString::number(milestone.days);
    QLabel* number = nullptr;
    if (m_look == WindowStyle::classic) {
        // Earned in the text's colour, to come in the secondary one.
        number = milestone.earned ? new QLabel(days, &tile) : SectionKit::note(m_look, days, m_prefs, &tile);
    } else {
        number = new ToneLabel(
            days, PageKit::font(11), milestone.earned ? FilmTone::primary : FilmTone::muted, m_prefs, &tile);
    }
    stack.addWidget(number, 0, Qt::AlignHCenter);
}
