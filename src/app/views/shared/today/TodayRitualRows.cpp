#include "app/views/shared/today/TodayRitualRows.h"

#include <QAbstractButton>
#include <QVBoxLayout>

#include "app/theme/StepPalette.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/shared/StepColours.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/StepBadges.h"
#include "core/store/Store.h"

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
    while (QLayoutItem* item = box.takeAt(0)) {
        // A row's own click may be what changed the list: it goes once that click has returned.
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    const PageContext& context = model.context();
    const StepPalette palette = StepColours::accented(context.store.config());
    for (const TodayModel::RitualRow& row : rows) {
        auto* line = new ClickableRow(parent);
        if (look.spacing > 0) {
            line->row().setSpacing(look.spacing);
        }
        line->row().addWidget(new FolderTile(row.entry.folder.symbol, row.entry.folder.color, 28, line));
        auto* names = new QVBoxLayout;
        names->setSpacing(2);
        names->addWidget(look.label(row.entry.folder.name, true, line));
        names->addWidget(look.label(row.window, false, line));
        line->row().addLayout(names, 1);
        line->row().addWidget(new FolderStateLabel(row.entry.state,
                                                   row.entry.folder.enabled,
                                                   look.stateFont,
                                                   context.locale(),
                                                   context.homeZone,
                                                   palette,
                                                   line));
        line->setAccessibleName(row.entry.folder.name + QStringLiteral(", ") + row.window);
        const QString id = row.entry.folder.id;
        QObject::connect(line, &QAbstractButton::clicked, &model, [&model, id] { model.openRitual(id); });
        box.addWidget(line);
        line->show();
    }
}

}  // namespace TodayRitualRows
