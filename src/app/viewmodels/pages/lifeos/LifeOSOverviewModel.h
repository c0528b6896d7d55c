#pragma once

#include <optional>
#include <vector>

#include <QObject>
#include <QString>
#include <QUrl>

#include "core/connections/LifeOSItem.h"
#include "core/connections/LifeOSOverview.h"

struct PageContext;

/// Reads today's ritual day of the user's LifeOS account, its tasks and planner slots, without changing
/// anything, and flags the requests already confirmed for that day that the reading does not show as sent.
/// Each reading writes one line in the connection log; a reading made with a key that has left the settings
/// leaves no trace.
class LifeOSOverviewModel final : public QObject
{
    Q_OBJECT

public:
    explicit LifeOSOverviewModel(PageContext& context, QObject* parent = nullptr);

    bool loading() const { return m_loading; }

    bool failed() const { return m_failed; }

    const std::optional<LifeOSOverview>& overview() const { return m_overview; }

    /// "Lire mon jour dans LifeOS" may be pressed.
    bool canRead() const;
    /// The day a reading asks for: the ritual day of now, under the stored reset time.
    QString dayToRead() const;
    void read();

    /// The confirmed requests of the overview's day that it does not show as LifeOS should hold them.
    std::vector<LifeOSItem> flagged() const;
    /// The warning line of a flagged request.
    static QString flaggedText(const LifeOSItem& item);
    /// The overview's day in the LifeOS planner.
    std::optional<QUrl> plannerURL() const;
    /// "checkmark.circle" for a task whose status is exactly "done", else "circle".
    static QString taskSymbol(const LifeOSOverview::TaskItem& task);

signals:
    void changed();

private:
    void configChanged();
    void clear();

    PageContext& m_context;
    bool m_loading = false;
    bool m_failed = false;
    std::optional<LifeOSOverview> m_overview;
    // What the change observers compare with.
    QString m_key;
    bool m_enabled = false;
};
