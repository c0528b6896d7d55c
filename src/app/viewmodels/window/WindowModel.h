#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QStringList>

#include "app/viewmodels/window/WindowPolicy.h"

class MainModel;
class Store;

/// The rules of one main window, whatever its layout: it saves the draft whenever it differs from the stored
/// settings, applies what a change of page or folder forgets, counts the ritual's issues for the badge,
/// resumes an unfinished onboarding, reads the shortcut names at each showing and applies the black-and-white
/// display.
/// The layout in use follows the draft's style among those the window can draw; the rules that differ
/// between layouts come from its `WindowPolicy`.
/// The program's window model owns the main model and its areas for the whole run; the main window, made
/// and let go again as it is shown and hidden, attaches to it while it exists, and the rules hold only
/// then. A window model made over a model it does not own is attached from the start, for as long as it
/// lives.
class WindowModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(WindowStyle style READ style NOTIFY styleChanged)
    Q_PROPERTY(int ritualIssues READ ritualIssues NOTIFY ritualIssuesChanged)

public:
    struct Hooks
    {
        /// The moment a save is made at; none: the wall clock.
        std::function<QDateTime()> now;
        /// Reads the names of the user's shortcuts, off the window's thread; none: no names are read.
        std::function<QStringList()> shortcutNames;
        /// Whether shortcuts can run here at all, read with the names; none: taken as yes.
        std::function<bool()> shortcutsRunnable;
        /// Puts the black-and-white display on or off; none: nothing is applied.
        std::function<void(bool)> applyMonochrome;
        /// Each showing of the window reopens an unfinished onboarding at its stored stage.
        bool resumeOnboarding = false;
        /// The layouts the window can draw; a style without one is drawn, and ruled, as the film layout.
        std::vector<WindowStyle> offered{WindowStyle::film};
    };

    /// A window model over `model`, which outlives it, attached at once with `hooks`.
    WindowModel(MainModel& model, Store& store, Hooks hooks, QObject* parent = nullptr);
    /// The program's window model: it owns `model`, and no window is attached yet.
    WindowModel(std::unique_ptr<MainModel> model, Store& store, QObject* parent = nullptr);
    ~WindowModel() override;

    MainModel& model() { return m_model; }

    /// `window` came: the rules hold with its hooks and the layout follows the draft among its layouts, as
    /// for a new window model. A window attached before is let go first.
    void attach(const QObject* window, Hooks hooks);

    /// `window` goes: the rules stop until a window attaches again. Nothing when `window` is not the one
    /// attached.
    void detach(const QObject* window);

    /// The layout the window shows: the draft's style when the window offers it, the film layout otherwise.
    WindowStyle style() const { return m_style; }

    const WindowPolicy& policy() const { return WindowPolicy::of(m_style); }

    /// The morning ritual's steps in the draft that have an issue, for the ritual page's badge.
    int ritualIssues() const { return m_ritualIssues; }

    /// Saves the draft now ("Réessayer"); returns whether the settings were written.
    [[nodiscard]] bool save();

    /// Whether the draft differs from the stored settings, so that a retry has something to save.
    bool unsaved() const;

    /// Drops the draft's unsaved edits and the save error with them.
    void revert();

    /// The window came on screen: the black-and-white display follows the draft, an unfinished onboarding
    /// reopens when the window was `opened` (not when it only comes back after a lock), and the shortcut
    /// names are read again.
    void shown(bool opened = true);

signals:
    void styleChanged();
    void ritualIssuesChanged();

private:
    void draftChanged();
    void loadShortcutNames();
    void resumeOnboarding();

    std::unique_ptr<MainModel> m_owned;
    MainModel& m_model;
    Store& m_store;
    Hooks m_hooks;
    /// The attached window, and the context of what its rules connect and wait for; none while detached.
    const QObject* m_window = nullptr;
    std::unique_ptr<QObject> m_attached;
    WindowStyle m_style = WindowStyle::film;
    int m_ritualIssues = 0;
    bool m_monochrome = false;
    bool m_shownOnce = false;
    /// The shortcut names being read on a worker thread: its read goes through the attached window's hooks.
    QFuture<std::pair<QStringList, bool>> m_shortcutRead;
};
