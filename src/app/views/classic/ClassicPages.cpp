#include "app/views/classic/ClassicPages.h"

#include "app/views/classic/ClassicTodayPage.h"
#include "app/views/pages/PageFactory.h"

namespace ClassicPages {

QWidget* make(Page page, PageContext& context, QWidget* parent)
{
    switch (page) {
    case Page::today:
        return new ClassicTodayPage(context, parent);
    default:
        // A page without a classic form yet shows its film page, drawn in the system look.
        return PageFactory::make(page, context, parent);
    }
}

}  // namespace ClassicPages
