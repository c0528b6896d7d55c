#pragma once

#include <functional>

#include <QObject>

class PageModel;
class QWidget;

/// Keeps a classic page in step with its view-model: the page re-reads (`sync`) when the model says
/// something changed while the page is on screen, once when it comes back after changes made while hidden,
/// and the model knows when the page shows, so that its clock refresh runs only then. The re-reading runs
/// once the press or the edit that changed the model has returned.
class ClassicPageRefresh final : public QObject
{
    Q_OBJECT

public:
    ClassicPageRefresh(PageModel& model, QWidget& page, std::function<void()> sync);

    /// Re-reads at the next turn of the event loop (once, however often it is asked).
    void request();
    /// Re-reads now.
    void sync();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run();

    PageModel& m_model;
    QWidget& m_page;
    std::function<void()> m_sync;
    bool m_dirty = false;
    bool m_pending = false;
};
