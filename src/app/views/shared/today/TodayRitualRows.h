#pragma once

#include <functional>
#include <vector>

#include <QFont>
#include <QString>

#include "app/viewmodels/pages/today/TodayModel.h"

class QLabel;
class QVBoxLayout;
class QWidget;

/// The rows of the day's rituals as both layouts' Today pages list them, each opening its folder.
namespace TodayRitualRows {

/// How a layout draws the rows: the state's font, the spacing (0: the layout's), and a label of the folder's
/// name (`name` true) or of its hours.
struct Look
{
    QFont stateFont;
    int spacing = 0;
    std::function<QLabel*(const QString& text, bool name, QWidget* parent)> label;
};

/// Puts in `box` one clickable row per ritual of the day when `rows` differ from `shown`. A ritual keeps its
/// row, updated in place, so the row the keyboard is on stays.
void sync(TodayModel& model,
          const std::vector<TodayModel::RitualRow>& rows,
          const Look& look,
          QVBoxLayout& box,
          std::vector<TodayModel::RitualRow>& shown,
          QWidget* parent);

}  // namespace TodayRitualRows
