#include "app/captures/CaptureWindow.h"

#include <algorithm>

#include <QAbstractAnimation>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QVBoxLayout>

CaptureWindow::CaptureWindow(QSize points, bool titled, QString title, QSize layout)
    : m_points(points)
    , m_titled(titled)
    , m_title(std::move(title))
{
    // Laid out and painted as a shown window, but never given to the window system.
    setAttribute(Qt::WA_DontShowOnScreen);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, titled ? titleBarHeight : 0, 0, 0);
    column->setSpacing(0);
    setFixedSize(layout.isEmpty() ? points : layout);
}

void CaptureWindow::setContent(QWidget* content)
{
    delete m_content;
    m_content = content;
    if (content != nullptr) {
        content->setParent(this);
        // A main window made as a top-level one becomes a plain child here.
        content->setWindowFlags(Qt::Widget);
        layout()->addWidget(content);
        content->show();
    }
}

void CaptureWindow::setFrameSize(QSize frame)
{
    m_points = frame;
    setFixedSize(frame);
}

void CaptureWindow::settle(int milliseconds, bool clearFocus)
{
    if (!isVisible()) {
        show();
    }
    // Transitions that end (a card sliding in, a bar growing) are let finish; endless ones (breathing,
    // a moving backdrop) are drawn as they stand.
    const auto moving = [this] {
        const QList<QAbstractAnimation*> animations = findChildren<QAbstractAnimation*>();
        return std::any_of(animations.begin(), animations.end(), [](const QAbstractAnimation* animation) {
            return animation->state() == QAbstractAnimation::Running && animation->totalDuration() >= 0;
        });
    };
    QElapsedTimer elapsed;
    elapsed.start();
    do {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (elapsed.elapsed() < milliseconds || (moving() && elapsed.elapsed() < 3000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    // A window on screen is never smaller than its content needs; squeezed, a layout lays its parts over one
    // another (a footer over the scrolled area above it), which no window of the program shows.
    const QSize needed = layout()->totalMinimumSize().expandedTo(size());
    if (needed != size()) {
        setFixedSize(needed);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    if (clearFocus) {
        if (QWidget* focused = focusWidget()) {
            focused->clearFocus();
        }
    }
}

std::vector<QPointF> CaptureWindow::buttonCentres() const
{
    if (!m_titled) {
        return {};
    }
    const double y = titleBarHeight / 2.0;
    return {QPointF(20, y), QPointF(40, y), QPointF(60, y)};
}

void CaptureWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!m_titled) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect bar(0, 0, width(), titleBarHeight);
    painter.fillRect(bar, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(bar.bottomLeft(), bar.bottomRight());
    if (!m_title.isEmpty()) {
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(bar, Qt::AlignCenter, m_title);
    }
    // The close, minimise and zoom buttons of a focused window.
    const QColor colours[] = {QColor::fromRgbF(1.0F, 0.37F, 0.34F),
                              QColor::fromRgbF(1.0F, 0.74F, 0.18F),
                              QColor::fromRgbF(0.16F, 0.79F, 0.25F)};
    const std::vector<QPointF> centres = buttonCentres();
    painter.setPen(Qt::NoPen);
    for (size_t i = 0; i < centres.size(); ++i) {
        painter.setBrush(colours[i]);
        painter.drawEllipse(centres[i], 6, 6);
    }
}
