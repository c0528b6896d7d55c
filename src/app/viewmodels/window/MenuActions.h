#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QVariant>

class MainModel;
class Store;

/// What the main menu and the tray panel ask of the program, and the main menu's content. Actions that would
/// put the main window forward are refused while a lock is up, except those that only change the model.
class MenuActions final
{
public:
    struct Hooks
    {
        std::function<bool()> isLocked;
        /// Shows the main window (its host keeps it hidden while a lock is up).
        std::function<void()> showMainWindow;
        std::function<bool()> mainWindowVisible;
        /// A sheet is open over the main window.
        std::function<bool()> hasSheet;
        /// Starts a test of the morning ritual's lock.
        std::function<void()> startTrial;
        std::function<void()> showNextActionWindow;
        std::function<void(bool)> applyMonochrome;
        std::function<void()> checkForUpdates;
        std::function<void()> openFeedback;
    };

    /// Items that the window system handles itself rather than this object.
    enum class Role
    {
        action,
        separator,
        about,
        hide,
        quit,
        undo,
        redo,
        cut,
        copy,
        paste,
        selectAll,
        minimize,
        close,
    };

    struct Item
    {
        QString title;
        /// Portable key text ("Ctrl+Shift+F"), empty for none.
        QString shortcut;
        Role role = Role::action;
        std::function<void()> run;
    };

    struct Menu
    {
        QString title;
        std::vector<Item> items;
    };

    MenuActions(MainModel& model, Store& store, Hooks hooks);

    /// The five menus of the menu bar, in order.
    std::vector<Menu> menus();

    void showSchedule();
    void showPage(int tag);
    void showAdditionalPage(const QVariant& page);
    void searchSettings();
    void newStep();
    void startTrial();
    void toggleMonochrome();
    void showNextAction();
    void showMainWindow();

private:
    bool locked() const;

    MainModel& m_model;
    Store& m_store;
    Hooks m_hooks;
};
