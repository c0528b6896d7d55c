#include "app/views/classic/ClassicPages.h"

#include "app/views/classic/ClassicJournalPage.h"
#include "app/views/classic/ClassicStatsPage.h"
#include "app/views/pages/PageFactory.h"

namespace ClassicPages {

QWidget* make(Page page, PageContext& context, QWidget* parent)
{
    switch (page) {
    case Page::stats:
        return new ClassicStatsPage(context, parent);
    case Page::journal:
        return new ClassicJournalPage(context, parent);
    default:
        // A page without a classic form yet shows its film page, drawn in the system look.
        return PageFactory::make(page, context, parent);
    }
}

}  // namespace ClassicPages
