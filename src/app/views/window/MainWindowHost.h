#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include "app/viewmodels/window/MenuActions.h"
#include "app/views/window/MainFrame.h"

class LockControl;
class QTimer;
class MainModel;
class Preferences;
class Store;

/// Owns the main window: makes it on first use and brings it up, but never while a lock is up, so that
/// nothing the menus, the tray or an address asks can put it over the lock; they change the model only. A
/// window left hidden for `releaseDelay` is let go with its pages, and made again from the model when next
/// shown: a program at rest in the tray keeps no page in memory. A start in the tray that makes no window
/// gives back what starting used after the same delay.
class MainWindowHost final : public QObject
{
    Q_OBJECT

public:
    MainWindowHost(MainModel& model,
                   const LockControl& lock,
                   Store& store,
                   MainFrame::Hooks hooks,
                   QObject* parent = nullptr);
    ~MainWindowHost() override;

    /// The menus the window shows, asked when it is made.
    void setMenus(std::function<std::vector<MenuActions::Menu>()> menus) { m_menus = std::move(menus); }

    /// Shows the window, creating it the first time, out of the task bar's minimised state and in front;
    /// does nothing while a lock is up.
    void show();
    /// Hides the window when it exists; it keeps its state for the next `show`.
    void hide();

    /// Hides the window for a lock, remembering whether it was on screen (or minimised) so that the end of
    /// the lock brings back just that; a window already hidden stays hidden.
    void hideForLock();
    /// Shows the window now, or when the lock that is up comes down.
    void showAfterLock();
    /// Follows the lock: hides the window when one comes up and brings back what it hid when it goes.
    void lockChanged();

    bool isVisible() const;
    bool hasSheet() const;

    /// The window, or null before the first `show` and once let go.
    MainFrame* window() const { return m_window.get(); }

    /// Where a window whose frame stood at `frame` goes back among the screens' `areas` (their free parts):
    /// where it stood, moved just enough to lie within the screen that holds most of it (the first when none
    /// does, as after a monitor was unplugged); a window larger than the screen keeps its top-left corner on
    /// it.
    static QRect placeOnScreens(const QRect& frame, const QList<QRect>& areas);
    /// How long a hidden window is kept before it is let go.
    void setReleaseDelay(std::chrono::milliseconds delay);

    /// Keeps the window's place in `preferences` when it hides, and opens a new window there: after a
    /// restart, or once a window let go is made again.
    void keepPlaceIn(Preferences& preferences) { m_preferences = &preferences; }

    /// The key of the window's place among the preferences.
    static inline const QString placeKey = QStringLiteral("ZelmarMain");

    /// Runs each time the window was let go (and once after a start in the tray), when what it held may go
    /// back to the system.
    void setReleased(std::function<void()> released) { m_released = std::move(released); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Raises the window's open sheets over it and gives them the keyboard.
    void raiseSheets();
    /// Hides the window's open sheets and dialogs with it, remembered for its next showing: a window that
    /// leaves the screen (closed, hidden for a lock) would leave them on screen alone.
    void hideSheets();
    /// Shows the sheets that went with the window, in the order they were opened.
    void showSheets();
    /// Whether sheets hidden with the window wait for its next showing.
    bool holdsSheets() const;
    /// Puts the window back where it stood before the lock, before it shows again.
    void restorePlace();
    /// Puts the window where a frame at `frame` with its inside at `geometry` stood, moved onto the screens.
    void placeAt(const QRect& frame, const QRect& geometry);
    /// Writes where the shown window stands to the preferences.
    void savePlace();
    /// Puts a new window where the preferences say the last one stood.
    void reopenPlace();
    /// Makes the window when it is not there.
    void make();
    /// Lets the hidden window go, unless it shows again or keeps a sheet open.
    void release();

    MainModel& m_model;
    const LockControl& m_lock;
    Store& m_store;
    MainFrame::Hooks m_hooks;
    std::function<std::vector<MenuActions::Menu>()> m_menus;
    std::function<void()> m_released;
    std::unique_ptr<MainFrame> m_window;
    Preferences* m_preferences = nullptr;
    QTimer* m_release = nullptr;
    /// What the end of the lock brings back: nothing, the window, or the window minimised.
    enum class AfterLock
    {
        nothing,
        shown,
        minimised,
    };
    AfterLock m_afterLock = AfterLock::nothing;
    /// The window was asked for while the lock was up: its showing at the end of the lock is an opening.
    bool m_askedDuringLock = false;
    /// The window's frame and inner geometry when the lock hid it.
    QRect m_frameBeforeLock;
    QRect m_geometryBeforeLock;

    /// A sheet that left the screen with the window, and where its frame stood.
    struct HiddenSheet
    {
        QPointer<QWidget> sheet;
        QPoint frame;
    };

    /// The sheets that left the screen with the window, each before the dialogs opened over it.
    QList<HiddenSheet> m_hiddenSheets;
};
