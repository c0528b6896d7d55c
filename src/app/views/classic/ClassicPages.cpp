#include "app/views/classic/ClassicPages.h"

#include "app/views/classic/ClassicConnectionsPage.h"
#include "app/views/classic/ClassicGeneralPage.h"
#include "app/views/pages/PageFactory.h"

namespace ClassicPages {

QWidget* make(Page page, PageContext& context, QWidget* parent)
{
    switch (page) {
    case Page::general:
        return new ClassicGeneralPage(context, parent);
    case Page::connections:
        return new ClassicConnectionsPage(context, parent);
    default:
        // A page without a classic form yet shows its film page, drawn in the system look.
        return PageFactory::make(page, context, parent);
    }
}

}  // namespace ClassicPages
