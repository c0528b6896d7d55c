/*
 * Re-reads the model directly on each change while the page is visible, with no queueing, and
 * otherwise leaves a dirty mark for the next show. start() makes the first reading without the
 * visibility check, and its time lets the first show skip a repeat.
 */
#include "app/views/classic/ClassicPageSync.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QWidget>

#include "app/theme/Brand.h"
#include "app/viewmodels/pages/PageModel.h"
#include "core/store/Store.h"

ClassicPageSync::ClassicPageSync(QWidget& page, PageModel& model, std::function<void()> sync)
    : QObject(&page)
    , m_page(page)
    , m_model(model)
    , m_sync(std::move(sync))
{
    page.installEventFilter(this);
    connect(&model, &PageModel::changed, this, &ClassicPageSync::refresh);
}

void ClassicPageSync::start()
{
    m_dirty = false;
    apply();
}

bool ClassicPageSync::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_page && event->type() == QEvent::Show) {
        // Read at 0 ms and first shown at 400 ms, the page keeps what it has: blocking the model's
        // signals stops a change raised by setShown() from reaching refresh(). At 1200 ms, or if
        // something changed meanwhile, the signals pass.
        if (m_firstShow && !m_dirty && m_readAt.msecsTo(m_model.context().now()) < 1000) {
            // Shown at once after its first reading: reading everything again would only repeat it.
            const QSignalBlocker quiet(&m_model);
            m_model.setShown(true);
        } else {
            m_model.setShown(true);
        }
        m_firstShow = false;
        // Tested after setShown(), because a change it raises may already have run refresh() and
        // cleared the mark, which avoids a second reading.
        if (m_dirty) {
            refresh();
        }
    } else if (watched == &m_page && event->type() == QEvent::Hide) {
        m_model.setShown(false);
    }
    return QObject::eventFilter(watched, event);
}

void ClassicPageSync::refresh()
{
    // A hidden page catches up when it comes back.
    if (!m_page.isVisible()) {
        m_dirty = true;
        return;
    }
    m_dirty = false;
    apply();
}

void ClassicPageSync::apply()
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
