#pragma once

#include <chrono>
#include <memory>

#include <QObject>

#include "app/viewmodels/shared/PageContext.h"

class Timer;

/// The base of a page's view-model: it holds the page context and tells the page's view when what it shows
/// may read differently: the stored settings or progress changed (from this page, the tray, another
/// window), the commitment the window knows changed, or, while the page is shown, the refresh interval of
/// the page went by on the clock. Views answer `changed` by re-reading everything they show.
class PageModel : public QObject
{
    Q_OBJECT

public:
    explicit PageModel(PageContext& context, QObject* parent = nullptr);
    ~PageModel() override;

    PageContext& context() const { return m_context; }

    /// The page is on screen: the refresh ticks run while it is, and showing it re-reads it at once.
    void setShown(bool shown);

    bool shown() const { return m_shown; }

signals:
    /// Everything the page shows may read differently now.
    void changed();

protected:
    /// Re-reads every `interval` of the clock while the page is shown.
    void refreshEvery(std::chrono::milliseconds interval);

    /// Re-reads whenever `sender` emits `signal` as well.
    template <typename Sender, typename Signal>
    void follow(Sender* sender, Signal signal)
    {
        connect(sender, signal, this, &PageModel::changed);
    }

private:
    void syncTimer();

    PageContext& m_context;
    std::unique_ptr<Timer> m_timer;
    std::chrono::milliseconds m_interval{0};
    bool m_shown = false;
};
