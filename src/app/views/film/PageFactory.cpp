#include "app/views/film/PageFactory.h"

// Each page's widget, under its page's line; a page adds its include there and its widget in its case below,
// so that pages built side by side never touch the same lines.
// today
#include "app/views/film/today/TodayPage.h"

// ritual
#include "app/views/film/editor/RitualEditorPage.h"
// templates
#include "app/views/film/templates/TemplatesPage.h"
// schedule
#include "app/views/film/schedule/SchedulePage.h"
// emergency
#include "app/views/film/emergency/EmergencyPage.h"

// engagement
#include "app/views/film/engagement/EngagementPage.h"

// stats
#include "app/views/film/stats/StatsPage.h"

// connections
#include "app/views/film/connections/ConnectionsPage.h"
// journal
#include "app/views/film/journal/JournalPage.h"

// guide
#include "app/views/shared/guide/GuidePage.h"
// lockScreen
#include "app/views/shared/looks/LockLookPage.h"
// general
#include "app/views/film/general/GeneralPage.h"

namespace PageFactory {

QWidget* make(Page page, [[maybe_unused]] PageContext& context, [[maybe_unused]] QWidget* parent)
{
    switch (page) {
    case Page::today:
        return new TodayPage(context, parent);

    case Page::ritual:
        return new RitualEditorPage(context, parent);

    case Page::templates:
        return new TemplatesPage(context, parent);

    case Page::schedule:
        return new SchedulePage(context, parent);

    case Page::emergency:
        return new EmergencyPage(context, parent);

    case Page::engagement:
        return new EngagementPage(context, parent);

    case Page::stats:
        return new StatsPage(context, parent);

    case Page::connections:
        return new ConnectionsPage(context, parent);

    case Page::journal:
        return new JournalPage(context, parent);

    case Page::guide:
        return new GuidePage(context, parent);

    case Page::lockScreen:
        return new LockLookPage(context, parent);

    case Page::general:
        return new GeneralPage(context, parent);
    }
    return nullptr;
}

}  // namespace PageFactory
