/*
 * Answers the questions pages share about the present moment, the ritual day and export
 * destinations, and forwards their writes to the settings actions and the navigation. Nothing is
 * cached here: the clock, home zone, store and model are read again at each call, so a page sees a
 * changed zone or commitment the next time it asks.
 */
#include "app/viewmodels/shared/PageContext.h"

#include <algorithm>

#include "app/viewmodels/shared/SettingsActions.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/WindowPolicy.h"
#include "core/journal/JournalArchive.h"
#include "core/shell/PageRules.h"
#include "core/store/Store.h"
#include "platform/Clock.h"

QDateTime PageContext::now() const
{
    return clock.now();
}

Calendar PageContext::calendar() const
{
    return Calendar(homeZone);
}

QLocale PageContext::locale() const
{
    return QLocale();
}

bool PageContext::mayExportTo(const QString& path) const
{
    const QUrl destination = QUrl::fromLocalFile(path);
    // One refusing folder is enough. Empty entries are skipped rather than tested as folders, and
    // an empty list refuses nothing.
    return JournalArchive::canExport(destination, store.directory())
           && (realDataFolder.isEmpty() || JournalArchive::canExport(destination, realDataFolder))
           && std::all_of(ownFolders.begin(), ownFolders.end(), [&destination](const QString& folder) {
                  return folder.isEmpty() || JournalArchive::canExport(destination, folder);
              });
}

bool PageContext::engaged() const
{
    return PageRules::engaged(model.commitment().engagement(), now());
}

QString PageContext::todayKey() const
{
    // The settings come from the store, not from the draft, so an unsaved reset time does not move
    // the day.
    return PageRules::todayKey(now(), store.config(), model.commitment().engagement(), calendar());
}

const WindowPolicy& PageContext::policy() const
{
    return WindowPolicy::current(model);
}

bool PageContext::commit(const Config& config)
{
    return SettingsActions::commit(config, store, model);
}

bool PageContext::setEmergencyCode(CodeBackoff& wait)
{
    return SettingsActions::setEmergencyCode(store, model, now(), calendar(), wait);
}

void PageContext::open(Page page, int stage)
{
    model.navigation().setPage(page);
    // The window resets the stage of the page it enters: the chosen one is written after.
    model.navigation().setPageFlow(page, stage);
}
