#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include "core/model/Config.h"
#include "core/shell/Page.h"
#include "core/shell/WindowStyle.h"

class MainModel;
class Store;

/// The rules of the main window that differ between its layouts: where a failed save of the draft shows and
/// what a change of page, of ritual folder or of the webhook's address forgets. One object per layout, shared
/// and without state.
class WindowPolicy
{
public:
    virtual ~WindowPolicy() = default;

    /// The layout `config` asks for: "macos" exactly is the classic one, every other value the film one.
    static WindowStyle styleOf(const Config& config);

    /// The policy of `style`'s layout.
    static const WindowPolicy& of(WindowStyle style);

    /// Saves the model's draft (see `DraftSave::save`); a failure shows where this layout shows it. Returns
    /// whether the settings were written.
    [[nodiscard]] virtual bool save(MainModel& model, Store& store, const QDateTime& now) const = 0;

    /// Forgets what belongs to the page left; the window calls it after every change of `page`.
    virtual void didNavigate(MainModel& model, std::optional<Page> page) const = 0;

    /// Forgets what belongs to the ritual folder left; the window calls it after every change of `folderID`.
    virtual void didSelectFolder(MainModel& model) const = 0;

    /// The draft's webhook address or key changed: what becomes of the last test's line and of a test on
    /// its way.
    virtual void didEditWebhook(MainModel& model) const = 0;

protected:
    WindowPolicy() = default;
    WindowPolicy(const WindowPolicy&) = default;
    WindowPolicy& operator=(const WindowPolicy&) = default;
};
