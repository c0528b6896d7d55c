#pragma once

#include <functional>

#include <QDateTime>
#include <QObject>

class PageModel;
class QWidget;

/// Keeps a classic page in step with its view-model: it re-reads the model (`sync`) when the model changes
/// while the page is on screen and once when the page comes back after changes made while it was hidden,
/// tells the model when the page is shown, and carries the brand accent as the page's highlight.
class ClassicPageSync final : public QObject
{
    Q_OBJECT

public:
    ClassicPageSync(QWidget& page, PageModel& model, std::function<void()> sync);

    /// The first reading, made at once so that the page has its size before it is shown.
    void start();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void apply();

    QWidget& m_page;
    PageModel& m_model;
    std::function<void()> m_sync;
    bool m_dirty = true;
    bool m_firstShow = true;
    /// When the page last read its model.
    QDateTime m_readAt;
};
