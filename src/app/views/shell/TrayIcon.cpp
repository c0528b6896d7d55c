/*
 * Puts an icon with a menu in the system tray and turns clicks on either into the callbacks held
 * in `m_actions`. The icon is drawn in code, with an empty or a filled sun according to `setDone`.
 */
#include "app/views/shell/TrayIcon.h"

#include <cmath>
#include <numbers>

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace {

// A callback may be left empty: its menu entry then does nothing.
void call(const std::function<void()>& action)
{
    if (action) {
        action();
    }
}

}  // namespace

TrayIcon::TrayIcon(Actions actions, QObject* parent)
    : QObject(parent)
    , m_actions(std::move(actions))
    , m_menu(std::make_unique<QMenu>())
{
    connect(m_menu->addAction(QStringLiteral("Zelmar")), &QAction::triggered, this, [this] {
        call(m_actions.openMainWindow);
    });
    connect(m_menu->addAction(tr("Essayer le verrou")), &QAction::triggered, this, [this] {
        call(m_actions.startTrial);
    });
    m_menu->addSeparator();
    connect(
        m_menu->addAction(tr("Quitter Zelmar")), &QAction::triggered, this, [this] { call(m_actions.quit); });

    m_icon = new QSystemTrayIcon(sunrise(false), this);
    m_icon->setToolTip(QStringLiteral("Zelmar"));
    // The tray icon does not take ownership of the menu; `m_menu` keeps it alive.
    m_icon->setContextMenu(m_menu.get());
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Only a plain click passes: double clicks, middle clicks and menu requests come with
        // other reasons.
        if (reason != QSystemTrayIcon::Trigger) {
            return;
        }
        if (m_actions.togglePanel) {
            m_actions.togglePanel(m_icon->geometry());
        } else {
            call(m_actions.openMainWindow);
        }
    });
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::isAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::setWanted(bool wanted)
{
    // Wanted without a tray, the icon waits for one: Qt docks it as soon as a tray host appears (a panel
    // that starts after the program, a tray restarted).
    m_icon->setVisible(wanted);
}

bool TrayIcon::isShown() const
{
    // The visible flag stays true while the icon waits for a tray, so the tray is asked for as
    // well.
    return m_icon->isVisible() && isAvailable();
}

void TrayIcon::setDone(bool done)
{
    if (done != m_done) {
        m_done = done;
        m_icon->setIcon(sunrise(done));
    }
}

QIcon TrayIcon::sunrise(bool filled, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The drawing is laid out on a 16 by 16 grid: at size 32 a unit is 2 pixels and the pen 2.8
    // wide.
    const double unit = size / 16.0;
    QPen pen(QColor(0xF2, 0xA3, 0x3A), 1.4 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);

    // The half sun sits on the horizon; its rays fan out above it.
    const QPointF centre(8 * unit, 11 * unit);
    const double radius = 3.6 * unit;
    QPainterPath half;
    half.moveTo(centre.x() - radius, centre.y());
    // Qt counts angles anticlockwise, so -180 from the left end runs over the top.
    half.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 180, -180);
    half.closeSubpath();
    painter.setBrush(filled ? pen.color() : QColor(Qt::transparent));
    painter.drawPath(half);
    for (int ray = 0; ray < 5; ++ray) {
        // The rays stand 30 degrees apart, from 30 to 150. Ray 2 is at 90 degrees, with direction
        // (0, -1): straight up, as y grows downwards.
        const double angle = std::numbers::pi * (ray + 1) / 6.0;
        const QPointF direction(-std::cos(angle), -std::sin(angle));
        painter.drawLine(centre + direction * (radius + 1.4 * unit),
                         centre + direction * (radius + 3.0 * unit));
    }
    painter.drawLine(QPointF(1.5 * unit, centre.y()), QPointF(14.5 * unit, centre.y()));
    painter.end();
    return QIcon(pixmap);
}
