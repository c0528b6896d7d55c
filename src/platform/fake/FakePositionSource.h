#pragma once

#include "platform/PositionSource.h"

/// A position source that tests answer by hand: they grant or refuse the permission, deliver readings and
/// failures, and read what was asked of it.
class FakePositionSource final : public PositionSource
{
    Q_OBJECT

public:
    using PositionSource::PositionSource;

    Permission permission() const override { return m_permission; }

    void requestPermission() override { ++m_permissionRequests; }

    void startWatching() override { m_watching = true; }

    void stopWatching() override { m_watching = false; }

    void requestReading() override { ++m_readingRequests; }

    /// The user's answer (or a change made in the desktop's settings).
    void answer(Permission permission)
    {
        if (m_permission != permission) {
            m_permission = permission;
            emit permissionChanged();
        }
    }

    void deliver(const LocationFix& fix) { emit positioned(fix); }

    void fail() { emit failed(); }

    int permissionRequests() const { return m_permissionRequests; }

    int readingRequests() const { return m_readingRequests; }

    bool watching() const { return m_watching; }

private:
    Permission m_permission = Permission::notDetermined;
    int m_permissionRequests = 0;
    int m_readingRequests = 0;
    bool m_watching = false;
};
