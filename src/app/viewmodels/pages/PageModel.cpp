/*
 * Turns several change sources into the one `changed` signal and runs a repeating timer only while
 * the page is shown with a positive interval. That rule has two inputs, the shown flag and the
 * interval, so each setter ends up in syncTimer.
 */
#include "app/viewmodels/pages/PageModel.h"

#include "app/viewmodels/window/MainModel.h"
#include "core/store/Store.h"
#include "platform/Clock.h"

PageModel::PageModel(PageContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    follow(&m_context.store, &Store::configChanged);
    follow(&m_context.store, &Store::stateChanged);
    follow(&m_context.model.commitment(), &CommitmentFlow::engagementChanged);
}

PageModel::~PageModel() = default;

void PageModel::setShown(bool shown)
{
    if (m_shown == shown) {
        return;
    }
    m_shown = shown;
    syncTimer();
    if (m_shown) {
        emit changed();
    }
}

void PageModel::refreshEvery(std::chrono::milliseconds interval)
{
    m_interval = interval;
    syncTimer();
}

void PageModel::syncTimer()
{
    // Hiding the page drops the timer altogether, so the next showing starts counting a full
    // interval afresh.
    if (m_interval.count() <= 0 || !m_shown) {
        m_timer.reset();
        return;
    }
    if (!m_timer) {
        m_timer = m_context.clock.makeTimer(this);
        connect(m_timer.get(), &Timer::fired, this, &PageModel::changed);
    }
    if (!m_timer->isActive()) {
        m_timer->start(m_interval, Timer::Mode::repeating);
    }
}
