#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include "app/viewmodels/window/WindowStyle.h"
#include "core/editor/ScheduleFreeze.h"
#include "core/model/Config.h"
#include "core/practice/EngagementDuration.h"
#include "core/shell/Page.h"

class MainModel;
class Store;

/// The rules of the main window that differ between its layouts: where a failed save of the draft shows, what
/// a change of page, of ritual folder or of the webhook's address forgets, and the values the pages' models
/// read (through their context) where the layouts answer differently. One object per layout, shared and
/// without state.
class WindowPolicy
{
public:
    virtual ~WindowPolicy() = default;

    /// The layout `config` asks for: "macos" exactly is the classic one, every other value the film one.
    static WindowStyle styleOf(const Config& config);

    /// The policy of `style`'s layout.
    static const WindowPolicy& of(WindowStyle style);

    /// The policy of the layout `model`'s window shows; the film one while no window shows.
    static const WindowPolicy& current(const MainModel& model);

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

    /// What the person types to confirm a commitment.
    virtual CommitmentConfirmation::Form commitmentConfirmation() const = 0;

    /// Whether a commitment leaves the morning folder's time and days open in the folder editor.
    virtual ScheduleFreeze::EngagedMorning engagedMorning() const = 0;

    /// Whether the diagnostics count a login agent the session has not answered about yet as loaded.
    virtual bool countsUnknownAgentLoaded() const = 0;

    /// Whether the diagnostics list the anomalies newest first (else oldest first).
    virtual bool listsAnomaliesNewestFirst() const = 0;

    /// Whether a search result that names a page and none of its sections stays pending once the page shows
    /// (else it is forgotten, so that the next visit starts at the first stage).
    virtual bool keepsSearchTargetWithoutSection() const = 0;

    /// Whether a webhook test may start while another is on its way, each answer heard in the order they come
    /// (else one test at a time, and an answer that an edit of the address or key outlived is dropped).
    virtual bool overlapsWebhookTests() const = 0;

protected:
    WindowPolicy() = default;
    WindowPolicy(const WindowPolicy&) = default;
    WindowPolicy& operator=(const WindowPolicy&) = default;
};
