#include "app/views/pages/PageWidget.h"

#include "app/theme/Brand.h"
#include "app/viewmodels/pages/PageModel.h"
#include "core/store/Store.h"

PageWidget::PageWidget(PageModel& model, QWidget* parent)
    : FilmPage(model.context().accessibility, parent)
    , m_pageModel(model)
{
    connect(&m_pageModel, &PageModel::changed, this, &PageWidget::refresh);
}

PageWidget::~PageWidget() = default;

void PageWidget::start()
{
    // The first reading is made at once, so that the page has its size before it is first shown.
    m_dirty = false;
    apply();
}

void PageWidget::showEvent(QShowEvent* event)
{
    FilmPage::showEvent(event);
    m_pageModel.setShown(true);
    if (m_dirty) {
        refresh();
    }
}

void PageWidget::hideEvent(QHideEvent* event)
{
    FilmPage::hideEvent(event);
    m_pageModel.setShown(false);
}

void PageWidget::refresh()
{
    // A hidden page catches up when it comes back.
    if (!isVisible()) {
        m_dirty = true;
        return;
    }
    m_dirty = false;
    apply();
}

void PageWidget::apply()
{
    const QColor accent = Brand::accentColor(m_pageModel.context().store.config().accent);
    if (palette().color(QPalette::Highlight) != accent) {
        QPalette colours = palette();
        colours.setColor(QPalette::Highlight, accent);
        setPalette(colours);
    }
    sync();
}
