#pragma once

#include <functional>

#include <QDateTime>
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
    /// What the page does when it is first shown right after its first reading.
    enum class FirstShow
    {
        /// Reads the model again, as on every showing.
        readAgain,
        /// Skips a reading made under a second ago, which would only repeat it (for pages costly to read).
        trustFreshReading,
    };

    PageSync(PageModel& model,
             QWidget& page,
             std::function<void()> sync,
             FirstShow firstShow = FirstShow::readAgain);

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
    FirstShow m_firstShowRule;
    bool m_dirty = true;
    bool m_firstShow = true;
    /// When the page last read its model.
    QDateTime m_readAt;
};
