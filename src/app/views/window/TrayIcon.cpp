/*
 * Puts an icon and a menu in the desktop's tray and turns clicks on them into the callbacks given
 * at construction. The constructor builds the menu and the outline icon but leaves the icon hidden
 * until setWanted asks for it. setDone changes the image, setNotice the menu's first line and the
 * tooltip, and neither touches visibility.
 */
#include "app/views/window/TrayIcon.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

#include "app/views/kit/symbols/Symbols.h"

namespace {

// Calling an empty std::function throws, so an absent action is simply ignored.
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
    QAction* trial = m_menu->addAction(tr("Essayer le verrou"));
    trial->setIcon(Symbols::icon(u"play.fill", m_menu->palette().color(QPalette::Text)));
    connect(trial, &QAction::triggered, this, [this] { call(m_actions.startTrial); });
    m_menu->addSeparator();
    connect(
        m_menu->addAction(tr("Quitter Zelmar")), &QAction::triggered, this, [this] { call(m_actions.quit); });

    m_icon = new QSystemTrayIcon(sunrise(false), this);
    m_icon->setToolTip(QStringLiteral("Zelmar"));
    m_icon->setContextMenu(m_menu.get());
    // Only a plain click counts: a right click arrives with another reason, and Qt opens the
    // context menu itself. Without a panel action the click falls back to the main window.
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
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

void TrayIcon::setNotice(const std::optional<QString>& notice)
{
    if (!notice) {
        // Deleting a QAction also takes it out of its menu, and the null pointer tells the next
        // notice to make a new one.
        delete m_notice;
        m_notice = nullptr;
        m_icon->setToolTip(QStringLiteral("Zelmar"));
        return;
    }
    if (!m_notice) {
        m_notice = new QAction(m_menu.get());
        // A statement, not a command.
        m_notice->setEnabled(false);
        // value(0) gives null for an empty list instead of failing, and insertAction then appends.
        m_menu->insertAction(m_menu->actions().value(0), m_notice);
    }
    m_notice->setText(*notice);
    m_notice->setIcon(
        Symbols::icon(u"exclamationmark.triangle.fill", m_menu->palette().color(QPalette::Text)));
    m_icon->setToolTip(QStringLiteral("Zelmar — ") + *notice);
}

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
    return m_icon->isVisible() && isAvailable();
}

void TrayIcon::setDone(bool done)
{
    if (done != m_done) {
        m_done = done;
        m_icon->setIcon(sunrise(done));
    }
}

QIcon TrayIcon::sunrise(bool filled)
{
    return Symbols::icon(filled ? u"sunrise.fill" : u"sunrise", QColor(0xF2, 0xA3, 0x3A));
}
