#pragma once

#include <vector>

#include <QObject>
#include <QString>

#include "app/viewmodels/pages/lifeos/LifeOSRows.h"

struct PageContext;

/// The history of the LifeOS exchanges: the pending and confirmed requests kept in the progress, newest day
/// first, under a filter. It only reads; the rows are read again when the progress or the settings change,
/// never on a repaint.
class LifeOSHistoryModel final : public QObject
{
    Q_OBJECT

public:
    enum class Filter
    {
        all,
        pending,
        sent,
    };

    explicit LifeOSHistoryModel(PageContext& context, QObject* parent = nullptr);

    /// The picker's options: filter and label, in order.
    static std::vector<std::pair<Filter, QString>> filters();

    Filter filter() const { return m_filter; }

    void setFilter(Filter filter);

    const std::vector<LifeOSRow>& rows() const { return m_rows; }

    /// Grows each time the rows are read again, so that a view rebuilds its rows only then.
    int revision() const { return m_revision; }

    /// The items the history lists under `filter`: pending then sent, stably sorted by day (later first),
    /// then by sending moment (unsent first, then the latest).
    static std::vector<LifeOSItem> items(const AppState& state, Filter filter);

signals:
    void changed();

private:
    void reload();

    PageContext& m_context;
    Filter m_filter = Filter::all;
    std::vector<LifeOSRow> m_rows;
    int m_revision = 0;
    // What the rows were read from.
    bool m_read = false;
    std::vector<LifeOSItem> m_pending;
    std::vector<LifeOSItem> m_sent;
    std::optional<QString> m_destination;
};
