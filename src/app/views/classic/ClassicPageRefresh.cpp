/*
 * Turns model changes into at most one queued re-reading per event loop turn while the page is
 * visible, and into a dirty mark while it is hidden. The event filter clears that mark by reading
 * at once when the page is shown. sync() sets the highlight colour before it calls the page's own
 * callback.
 */
#include "app/views/classic/ClassicPageRefresh.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "app/theme/Brand.h"
#include "app/theme/FilmContrast.h"
#include "app/viewmodels/pages/PageModel.h"
#include "core/store/Store.h"

ClassicPageRefresh::ClassicPageRefresh(PageModel& model, QWidget& page, std::function<void()> sync)
    : QObject(&page)
    , m_model(model)
    , m_page(page)
    , m_sync(std::move(sync))
{
    page.installEventFilter(this);
    connect(&model, &PageModel::changed, this, &ClassicPageRefresh::request);
}

void ClassicPageRefresh::request()
{
    if (!m_page.isVisible()) {
        m_dirty = true;
        return;
    }
    // Three changes in one turn queue a single run: the first sets the flag and the other two find
    // it set.
    if (!m_pending) {
        m_pending = true;
        QTimer::singleShot(0, this, &ClassicPageRefresh::run);
    }
}

void ClassicPageRefresh::run()
{
    // Cleared before the reading, so a change raised during it can queue another run.
    m_pending = false;
    m_dirty = false;
    sync();
}

void ClassicPageRefresh::sync()
{
    // The brand accent fills the chosen controls; white text on it must stay readable.
    const QColor accent = Brand::accentColor(m_model.context().store.config().accent);
    const QColor readable =
        FilmContrast::readableOn(accent, m_page.palette().color(QPalette::HighlightedText), 4.5);
    // Setting a palette sends change events through the page's children, so it is done only when
    // the colour differs.
    if (m_page.palette().color(QPalette::Highlight) != readable) {
        QPalette colours = m_page.palette();
        colours.setColor(QPalette::Highlight, readable);
        m_page.setPalette(colours);
    }
    m_sync();
}

bool ClassicPageRefresh::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_page) {
        if (event->type() == QEvent::Show) {
            m_model.setShown(true);
            if (m_dirty) {
                m_dirty = false;
                sync();
            }
        } else if (event->type() == QEvent::Hide) {
            m_model.setShown(false);
        }
    }
    return QObject::eventFilter(watched, event);
}
