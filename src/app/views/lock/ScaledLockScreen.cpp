#include "app/views/lock/ScaledLockScreen.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>

#include "app/views/lock/LockHeader.h"
#include "app/views/lock/LockView.h"

ScaledLockScreen::ScaledLockScreen(LockModel& model,
                                   LockScreenView::Pictures pictures,
                                   const LockViewEnvironment& environment,
                                   QSize canvas,
                                   bool interactive,
                                   QWidget* parent)
    : QGraphicsView(parent)
    , m_canvas(canvas.expandedTo(QSize(1, 1)))
{
    auto* scene = new QGraphicsScene(this);
    // Black shows wherever the lock screen has not drawn yet.
    scene->setBackgroundBrush(Qt::black);
    m_screen = new LockScreenView(model, std::move(pictures), environment, true);
    m_screen->resize(m_canvas);
    m_proxy = scene->addWidget(m_screen);
    m_screen->view()->header()->setPaused(true);
    // Drop shadows are drawn unscaled, in the wrong place, under a reduced drawing: the lock's cards leave
    // them out once inside a scene, and those made before are taken off here.
    for (QWidget* child : m_screen->findChildren<QWidget*>()) {
        if (child->graphicsEffect() != nullptr) {
            child->setGraphicsEffect(nullptr);
        }
    }
    setScene(scene);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (!interactive) {
        setInteractive(false);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_proxy->setFlag(QGraphicsItem::ItemIsFocusable, false);
        m_proxy->setAcceptedMouseButtons(Qt::NoButton);
        // A picture of the lock, not controls: assistive technologies pass over it.
        setAccessibleName(QString());
    }
    fit();
}

void ScaledLockScreen::showEvent(QShowEvent* event)
{
    QGraphicsView::showEvent(event);
    m_screen->view()->header()->setPaused(false);
}

void ScaledLockScreen::hideEvent(QHideEvent* event)
{
    QGraphicsView::hideEvent(event);
    // The lock screen inside the scene knows nothing of this view being hidden: its clock stops with it
    // instead of waking the program each second for nothing.
    m_screen->view()->header()->setPaused(true);
}

double ScaledLockScreen::scale() const
{
    return static_cast<double>(width()) / m_canvas.width();
}

int ScaledLockScreen::heightForWidth(int width) const
{
    return qRound(static_cast<double>(width) * m_canvas.height() / m_canvas.width());
}

QSize ScaledLockScreen::sizeHint() const
{
    const int width = std::min(m_canvas.width(), 320);
    return {width, heightForWidth(width)};
}

void ScaledLockScreen::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    fit();
}

void ScaledLockScreen::fit()
{
    const double factor = scale();
    m_proxy->setScale(factor);
    setSceneRect(0, 0, width(), m_canvas.height() * factor);
}

void ScaledLockScreen::drawForeground(QPainter* painter, const QRectF& rect)
{
    QGraphicsView::drawForeground(painter, rect);
    // The corners outside the rounded frame take the colour of what lies behind this widget.
    const QRectF frame = sceneRect();
    QPainterPath outside;
    outside.addRect(frame);
    QPainterPath rounded;
    rounded.addRoundedRect(frame, cornerRadius, cornerRadius);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(outside.subtracted(rounded),
                      parentWidget() != nullptr ? parentWidget()->palette().window() : palette().window());
    painter->restore();
}
