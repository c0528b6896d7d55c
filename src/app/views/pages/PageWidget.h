#pragma once

#include "app/views/shared/FilmStyle.h"

class PageModel;

/// The base of a page's widget, on the film backdrop. It re-reads its view-model (`sync`) whenever the model
/// says something changed while the page is on screen, and once when it comes back after changes made while
/// it was hidden; it tells the model when it is shown, so that the model's clock refresh runs only then. It
/// carries the brand accent colour as its palette's highlight, for the controls below it.
class PageWidget : public FilmPage
{
    Q_OBJECT

public:
    PageWidget(PageModel& model, QWidget* parent = nullptr);
    ~PageWidget() override;

protected:
    /// Shows everything the model reads now. Idempotent.
    virtual void sync() = 0;

    /// Call at the end of the derived constructor.
    void start();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    void apply();

    PageModel& m_pageModel;
    bool m_dirty = true;
};
