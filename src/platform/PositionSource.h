#pragma once

#include <QObject>

#include "core/model/LocationFix.h"

/// The machine's position, at the precision of a town: the user's permission, a watch that reports when
/// the machine has moved far, and single readings on request. Readings and failures come as signals.
class PositionSource : public QObject
{
    Q_OBJECT

public:
    enum class Permission
    {
        /// Nobody has asked yet.
        notDetermined,
        /// Refused by the user, or positioning cannot be had here at all.
        denied,
        granted,
    };

    ~PositionSource() override = default;

    virtual Permission permission() const = 0;

    /// Asks for the permission; the answer comes as `permissionChanged`, or as `failed` when none came.
    virtual void requestPermission() = 0;

    /// Reports a reading whenever the machine has moved far, until `stopWatching`.
    virtual void startWatching() = 0;
    virtual void stopWatching() = 0;

    /// Asks for one reading now; it comes as `positioned`, or `failed`.
    virtual void requestReading() = 0;

signals:
    void permissionChanged();
    void positioned(const LocationFix& fix);
    /// A reading that was asked for could not be had.
    void failed();

protected:
    explicit PositionSource(QObject* parent = nullptr)
        : QObject(parent)
    {}
};
