#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include "app/services/publish/OutboundCall.h"

class Store;

/// Asks LifeOS whom the stored key belongs to and whether it may write, without writing anything there; the
/// outcome goes to the progress's check fields and to the connection log.
class LifeOSKeyCheck : public QObject
{
    Q_OBJECT

public:
    /// `link.origin` is the LifeOS service's.
    LifeOSKeyCheck(Store& store, OutboundLink link, QObject* parent = nullptr);

    /// Starts a check of the key now in the settings and returns; its outcome is dropped when the key changes
    /// before the answer comes. Checks may overlap.
    void check();

private:
    void record(const QString& key, const QString& status, std::optional<int> code, const QString& logCode);

    Store& m_store;
    OutboundLink m_link;
};
