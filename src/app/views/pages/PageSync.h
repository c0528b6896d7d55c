#pragma once

#include <functional>

#include <QObject>

class PageModel;
class QWidget;

/// Keeps a page's widget in step with its view-model, for every layout's pages: it re-reads the model
/// (`sync`) whenever the model says something changed while the page is on screen, and once when the page
/// comes back after changes made while it was hidden; it tells the model when the page is shown, so that the
/// model's clock refresh runs only then; and it gives the page the user's accent colour as its palette's
/// highlight, for the controls below it.
class PageSync final : public QObject
{
    Q_OBJECT

public:
    PageSync(PageModel& model, QWidget& page, std::function<void()> sync);

    /// The first reading, made at once so that the page has its size before it is first shown. Call at the
    /// end of the page's constructor.
    void start();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void apply();

    PageModel& m_model;
    QWidget& m_page;
    std::function<void()> m_sync;
    bool m_dirty = true;
};
