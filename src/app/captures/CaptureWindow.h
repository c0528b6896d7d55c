#pragma once

#include <optional>

#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

/// A window of the screenshot mode that is never put on screen: a fixed frame holding one content widget,
/// under a title bar of its own when titled (the window buttons and the title, in the palette's colours),
/// since no window manager draws one. Laid out as if shown, so that pictures show what a person would see.
class CaptureWindow final : public QWidget
{
    Q_OBJECT

public:
    /// Height of the drawn title bar.
    static constexpr int titleBarHeight = 28;

    /// A titled window when `titled`, with `title` centred in its bar; borderless otherwise. `points` is the
    /// window's size as pictures count it; it is laid out at `layout` when given (larger, for pages that need
    /// the room), else at `points`.
    CaptureWindow(QSize points, bool titled, QString title = {}, QSize layout = {});

    QSize points() const { return m_points; }

    bool titled() const { return m_titled; }

    /// Replaces the content (the window owns it); the previous content is deleted.
    void setContent(QWidget* content);

    QWidget* content() const { return m_content; }

    /// Gives the window a new size, laid out at that size.
    void setFrameSize(QSize frame);

    /// Lays the window out as shown, lets pending events run for `milliseconds`, then takes the keyboard
    /// focus away when asked, so that no field shows a caret.
    void settle(int milliseconds, bool clearFocus = true);

    /// The centres of the close, minimise and zoom buttons in the window's coordinates; empty when
    /// borderless.
    std::vector<QPointF> buttonCentres() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize m_points;
    bool m_titled = false;
    QString m_title;
    QPointer<QWidget> m_content;
};
