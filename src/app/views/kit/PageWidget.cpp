/*
 * Ties a page to a `PageSync` child that calls the derived class's `sync`, with the first call
 * held back until `start`.
 */
#include "app/views/kit/PageWidget.h"

#include "app/viewmodels/pages/PageModel.h"
#include "app/views/kit/PageSync.h"

PageWidget::PageWidget(PageModel& model, QWidget* parent)
    : FilmPage(model.context().accessibility, parent)
    , m_sync(new PageSync(model, *this, [this] { sync(); }))
{}

PageWidget::~PageWidget() = default;

void PageWidget::start()
{
    m_sync->start();
}
