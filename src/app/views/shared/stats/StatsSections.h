#pragma once

#include <vector>

#include <QWidget>

#include "app/viewmodels/pages/stats/StatsModel.h"
#include "app/viewmodels/window/WindowStyle.h"

class AccessibilityPrefs;
class QHBoxLayout;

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
};

/// The milestones of the statistics side by side, in the look of the window's layout: each badge over its
/// number of days, earned or still to come, with its help as tooltip.
class StatsMilestoneTiles final : public QWidget
{
    Q_OBJECT

public:
    StatsMilestoneTiles(WindowStyle look, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    void setMilestones(const std::vector<StatsModel::Milestone>& milestones);

private:
    WindowStyle m_look;
    const AccessibilityPrefs* m_prefs;
    QHBoxLayout* m_badges = nullptr;
};
