#include "app/views/classic/ClassicPages.h"

#include "app/views/classic/ClassicRitualsPage.h"
#include "app/views/classic/ClassicTemplatesPage.h"
#include "app/views/pages/PageFactory.h"

namespace ClassicPages {

QWidget* make(Page page, PageContext& context, QWidget* parent)
{
    switch (page) {
    case Page::ritual:
        return new ClassicRitualsPage(context, parent);
    case Page::templates:
        return new ClassicTemplatesPage(context, parent);
    default:
        // A page without a classic form yet shows its film page, drawn in the system look.
        return PageFactory::make(page, context, parent);
    }
}

}  // namespace ClassicPages
