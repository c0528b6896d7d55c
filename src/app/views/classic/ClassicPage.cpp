/*
 * Ties a page to its model; start() stays separate because sync() is pure virtual until the
 * derived class exists.
 */
#include "app/views/classic/ClassicPage.h"

#include "app/views/kit/PageSync.h"

ClassicPage::ClassicPage(PageModel& model, QWidget* parent)
    : ClassicForm(parent)
    , m_sync(new PageSync(model, *this, [this] { sync(); }))
{}

ClassicPage::~ClassicPage() = default;

void ClassicPage::start()
{
    m_sync->start();
}
