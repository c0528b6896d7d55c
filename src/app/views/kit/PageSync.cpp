/*
 * Leads three triggers into `apply`, which notes the time, updates the accent and runs the
 * callback: `start`, the model's `changed` signal, and the showing of a page left dirty. `refresh`
 * sets `m_dirty` while the page is hidden, and the next show event settles it.
 */
#include "app/views/kit/PageSync.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QWidget>

#include "app/theme/Brand.h"
#include "app/viewmodels/pages/PageModel.h"
#include "core/store/Store.h"

PageSync::PageSync(PageModel& model, QWidget& page, std::function<void()> sync, FirstShow firstShow)
    : QObject(&page)
    , m_model(model)
    , m_page(page)
    , m_sync(std::move(sync))
    , m_firstShowRule(firstShow)
{
    connect(&m_model, &PageModel::changed, this, &PageSync::refresh);
    m_page.installEventFilter(this);
}

void PageSync::start()
{
    m_dirty = false;
    apply();
}

bool PageSync::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_page && event->type() == QEvent::Show) {
        // A page read 400 ms before its first showing counts as fresh, one read 1000 ms before
        // does not. `m_dirty` is cleared only just before `apply`, so when it is false `m_readAt`
        // has been set.
        const bool fresh = m_firstShowRule == FirstShow::trustFreshReading && m_firstShow && !m_dirty
                           && m_readAt.msecsTo(m_model.context().now()) < 1000;
        m_firstShow = false;
        if (fresh) {
            // Keeps whatever the model emits from `setShown` away from `refresh`, which would
            // repeat the reading.
            const QSignalBlocker quiet(&m_model);
            m_model.setShown(true);
        } else {
            m_model.setShown(true);
        }
        // A `changed` emitted during `setShown` may already have refreshed the page and cleared
        // the flag, which avoids a second reading.
        if (m_dirty) {
            refresh();
        }
    } else if (watched == &m_page && event->type() == QEvent::Hide) {
        m_model.setShown(false);
    }
    return QObject::eventFilter(watched, event);
}

void PageSync::refresh()
{
    // A hidden page catches up when it comes back.
    if (!m_page.isVisible()) {
        m_dirty = true;
        return;
    }
    m_dirty = false;
    apply();
}

void PageSync::apply()
{
    m_readAt = m_model.context().now();
    const QColor accent = Brand::accentColor(m_model.context().store.config().accent);
    if (m_page.palette().color(QPalette::Highlight) != accent) {
        QPalette colours = m_page.palette();
        colours.setColor(QPalette::Highlight, accent);
        m_page.setPalette(colours);
    }
    m_sync();
}
