#pragma once

#include "app/views/kit/FilmStyle.h"

class PageModel;
class PageSync;

/// The base of a page's widget, on the film backdrop, kept in step with its view-model by `PageSync`.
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

private:
    PageSync* m_sync;
};
