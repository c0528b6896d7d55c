#pragma once

#include <map>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "app/viewmodels/pages/stats/StatsModel.h"
#include "app/viewmodels/window/WindowStyle.h"

class AccessibilityPrefs;
class FolderDayStrip;
class FolderTile;
class QBoxLayout;
class QHBoxLayout;
class QLabel;

/// One folder's line of the statistics, in the look of the window's layout: its tile and name, its last days
/// and its share of days done. Its accessible name says the name and the share.
class StatsFolderRow final : public QWidget
{
    Q_OBJECT

public:
    StatsFolderRow(WindowStyle look,
                   const StatsModel::FolderRow& folder,
                   const AccessibilityPrefs* prefs,
                   QWidget* parent = nullptr);

    /// Shows `folder` in this same row.
    void showFolder(const StatsModel::FolderRow& folder);

private:
    FolderTile* m_tile = nullptr;
    QLabel* m_name = nullptr;
    FolderDayStrip* m_days = nullptr;
    QLabel* m_share = nullptr;
};

/// The folders' lines of a statistics page, placed in `box` and kept from one reading to the next by folder
/// id: a line is updated in place, so the page never rebuilds the lines it shows.
class StatsFolderRows final
{
public:
    StatsFolderRows(WindowStyle look, QBoxLayout& box, const AccessibilityPrefs* prefs);

    void setFolders(const std::vector<StatsModel::FolderRow>& folders);

private:
    WindowStyle m_look;
    QBoxLayout& m_box;
    const AccessibilityPrefs* m_prefs;
    std::map<QString, QPointer<StatsFolderRow>> m_rows;
};

/// The milestones of the statistics side by side, in the look of the window's layout: each badge over its
/// number of days, earned or still to come, with its help as tooltip. A milestone keeps its tile from one
/// reading to the next.
class StatsMilestoneTiles final : public QWidget
{
    Q_OBJECT

public:
    StatsMilestoneTiles(WindowStyle look, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    void setMilestones(const std::vector<StatsModel::Milestone>& milestones);

private:
    /// Draws `milestone` in `tile`: its badge and number are made again only when it is earned or lost.
    void showMilestone(QWidget& tile, const StatsModel::Milestone& milestone);

    WindowStyle m_look;
    const AccessibilityPrefs* m_prefs;
    QHBoxLayout* m_badges = nullptr;
    std::map<int, QPointer<QWidget>> m_tiles;
};
