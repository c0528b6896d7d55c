#pragma once

#include "app/views/classic/ClassicForm.h"

class PageModel;
class PageSync;

/// The base of a classic page's widget over its view-model: a grouped form kept in step with the model by
/// `PageSync`, as the film pages are.
class ClassicPage : public ClassicForm
{
    Q_OBJECT

public:
    explicit ClassicPage(PageModel& model, QWidget* parent = nullptr);
    ~ClassicPage() override;

protected:
    /// Shows everything the model reads now. Idempotent.
    virtual void sync() = 0;

    /// Call at the end of the derived constructor.
    void start();

private:
    PageSync* m_sync;
};
