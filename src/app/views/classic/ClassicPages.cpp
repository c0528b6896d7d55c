/*
 * Maps a page value to a newly built widget, one case per page. Nothing is cached, so two calls
 * for the same page give two separate widgets, each with its own state. The parent goes straight
 * to the widget's constructor, and Qt's parent ownership then governs its lifetime.
 */
#include "app/views/classic/ClassicPages.h"

#include "app/views/classic/ClassicConnectionsPage.h"
#include "app/views/classic/ClassicEmergencyPage.h"
#include "app/views/classic/ClassicEngagementPage.h"
#include "app/views/classic/ClassicGeneralPage.h"
#include "app/views/classic/ClassicJournalPage.h"
#include "app/views/classic/ClassicRitualsPage.h"
#include "app/views/classic/ClassicSchedulePage.h"
#include "app/views/classic/ClassicStatsPage.h"
#include "app/views/classic/ClassicTemplatesPage.h"
#include "app/views/classic/ClassicTodayPage.h"
#include "app/views/shared/guide/GuidePage.h"
#include "app/views/shared/looks/LockLookPage.h"

namespace ClassicPages {

QWidget* make(Page page, PageContext& context, QWidget* parent)
{
    // There is no default case, so a compiler that checks enum switches can point out a page added
    // to the enum but not here.
    switch (page) {
    case Page::general:
        return new ClassicGeneralPage(context, parent);
    case Page::connections:
        return new ClassicConnectionsPage(context, parent);
    case Page::schedule:
        return new ClassicSchedulePage(context, parent);
    case Page::emergency:
        return new ClassicEmergencyPage(context, parent);
    case Page::engagement:
        return new ClassicEngagementPage(context, parent);
    case Page::stats:
        return new ClassicStatsPage(context, parent);
    case Page::journal:
        return new ClassicJournalPage(context, parent);
    case Page::ritual:
        return new ClassicRitualsPage(context, parent);
    case Page::templates:
        return new ClassicTemplatesPage(context, parent);
    case Page::today:
        return new ClassicTodayPage(context, parent);
    // One view for both layouts.
    case Page::guide:
        return new GuidePage(context, parent);
    case Page::lockScreen:
        return new LockLookPage(context, parent);
    }
    // Reached only for a value that matches none of the cases above; the caller then receives null
    // instead of a widget.
    return nullptr;
}

}  // namespace ClassicPages
