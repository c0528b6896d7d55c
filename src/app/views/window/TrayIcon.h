#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QIcon>
#include <QObject>
#include <QRect>

class QAction;
class QMenu;
class QSystemTrayIcon;

/// The application's icon in the desktop's tray, with its menu: the main window, a test of the lock and
/// quitting. Where the desktop has no tray nothing is shown, and the main window stands in for it.
class TrayIcon final : public QObject
{
    Q_OBJECT

public:
    /// What the menu's items ask; each may be empty.
    struct Actions
    {
        std::function<void()> openMainWindow;
        std::function<void()> startTrial;
        std::function<void()> quit;
        /// Opens or closes the panel, under the icon's place (invalid when the tray gives none).
        std::function<void(const QRect&)> togglePanel;
    };

    explicit TrayIcon(Actions actions, QObject* parent = nullptr);
    ~TrayIcon() override;

    /// Whether the desktop shows tray icons at all.
    static bool isAvailable();

    /// Shows or removes the icon; where no tray exists yet, a wanted icon appears once one does.
    void setWanted(bool wanted);
    bool isShown() const;

    /// A rising sun over the horizon, filled once today's ritual is done.
    void setDone(bool done);

    /// A warning the menu shows first and the tooltip carries (the seals being off); none removes it.
    void setNotice(const std::optional<QString>& notice);

    /// The program's sunrise, filled or in outline.
    static QIcon sunrise(bool filled);

    QMenu& menu() { return *m_menu; }

private:
    Actions m_actions;
    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon* m_icon = nullptr;
    QAction* m_notice = nullptr;
    bool m_done = false;
};
