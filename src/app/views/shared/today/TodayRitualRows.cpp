/*
 * Keeps a box of clickable ritual rows in step with the day's list while reusing the widgets
 * already in it. A sync indexes the present rows by the folder id each one carries as a property,
 * updates those whose folder is still listed, builds the others, and hands the wanted order to
 * PageKit::placeRows. Building and updating are two paths to the same look, so whatever one sets
 * from a row's data the other must set too.
 */
#include "app/views/shared/today/TodayRitualRows.h"

#include <map>

#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>

#include "app/theme/StepPalette.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/shared/StepColours.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/StepBadges.h"
#include "core/store/Store.h"

namespace {

/// Where a row keeps the id of its folder, and the names of its two texts.
constexpr const char* todayRitualIdKey = "zelmarFolderID";
const QString todayRitualNameLabel = QStringLiteral("ritualName");
const QString todayRitualWindowLabel = QStringLiteral("ritualWindow");

ClickableRow* todayRitualRow(TodayModel& model,
                             const TodayModel::RitualRow& row,
                             const TodayRitualRows::Look& look,
                             const StepPalette& palette,
                             QWidget* parent)
{
    const PageContext& context = model.context();
    auto* line = new ClickableRow(parent);
    if (look.spacing > 0) {
        line->row().setSpacing(look.spacing);
    }
    line->row().addWidget(new FolderTile(row.entry.folder.symbol, row.entry.folder.color, 28, line));
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    QLabel* name = look.label(row.entry.folder.name, true, line);
    // Both texts are plain QLabels, which a search by type could not tell apart, so each gets a
    // name by which showTodayRitual finds it.
    name->setObjectName(todayRitualNameLabel);
    names->addWidget(name);
    QLabel* window = look.label(row.window, false, line);
    window->setObjectName(todayRitualWindowLabel);
    names->addWidget(window);
    line->row().addLayout(names, 1);
    line->row().addWidget(new FolderStateLabel(row.entry.state,
                                               row.entry.folder.enabled,
                                               look.stateFont,
                                               context.locale(),
                                               context.homeZone,
                                               palette,
                                               line));
    line->setAccessibleName(row.entry.folder.name + QStringLiteral(", ") + row.window);
    // The click handler keeps its own copy of the id, because `row` refers to an element of the
    // caller's list, which may be gone by the time of a click.
    const QString id = row.entry.folder.id;
    line->setProperty(todayRitualIdKey, id);
    QObject::connect(line, &QAbstractButton::clicked, &model, [&model, id] { model.openRitual(id); });
    return line;
}

/// Shows `row` in the row `line` made for the same folder.
void showTodayRitual(ClickableRow& line,
                     const TodayModel::RitualRow& row,
                     const PageContext& context,
                     const StepPalette& palette)
{
    // The lookups are used unchecked: `line` must come from todayRitualRow, which gives each row
    // these children.
    line.findChild<FolderTile*>()->setLook(row.entry.folder.symbol, row.entry.folder.color);
    line.findChild<QLabel*>(todayRitualNameLabel)->setText(row.entry.folder.name);
    line.findChild<QLabel*>(todayRitualWindowLabel)->setText(row.window);
    line.findChild<FolderStateLabel*>()->setState(
        row.entry.state, row.entry.folder.enabled, context.locale(), context.homeZone, palette);
    line.setAccessibleName(row.entry.folder.name + QStringLiteral(", ") + row.window);
}

}  // namespace

namespace TodayRitualRows {

void sync(TodayModel& model,
          const std::vector<TodayModel::RitualRow>& rows,
          const Look& look,
          QVBoxLayout& box,
          std::vector<TodayModel::RitualRow>& shown,
          QWidget* parent)
{
    if (rows == shown) {
        return;
    }
    shown = rows;
    std::map<QString, ClickableRow*> listed;
    for (int i = 0; i < box.count(); ++i) {
        // Spacers and nested layouts have no widget; the cast then gives null and they are passed
        // over.
        if (auto* line = qobject_cast<ClickableRow*>(box.itemAt(i)->widget())) {
            listed[line->property(todayRitualIdKey).toString()] = line;
        }
    }
    const PageContext& context = model.context();
    const StepPalette palette = StepColours::accented(context.store.config());
    std::vector<QWidget*> order;
    std::vector<QWidget*> added;
    // With rows A, B, C in the box and C, A, D wanted, C and A are updated, D is built and the
    // order is C, A, D. B stays in `listed` and out of `order`.
    for (const TodayModel::RitualRow& row : rows) {
        if (const auto found = listed.find(row.entry.folder.id); found != listed.end()) {
            showTodayRitual(*found->second, row, context, palette);
            order.push_back(found->second);
            // Taken out once used, so a second entry with the same id would get a row of its own
            // instead of placing one widget twice.
            listed.erase(found);
        } else {
            order.push_back(todayRitualRow(model, row, look, palette, parent));
            added.push_back(order.back());
        }
    }
    // A row's own click may be what changed the list: a row gone is deleted once that click has returned.
    PageKit::placeRows(box, order);
    // A child added to a parent already on screen starts hidden; the reused rows need no such
    // call.
    for (QWidget* line : added) {
        line->show();
    }
}

}  // namespace TodayRitualRows
