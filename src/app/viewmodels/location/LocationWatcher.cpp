#include "app/viewmodels/location/LocationWatcher.h"

LocationWatcher::LocationWatcher(PositionSource& source, QObject* parent)
    : QObject(parent)
    , m_source(source)
{
    connect(&m_source, &PositionSource::permissionChanged, this, &LocationWatcher::onPermissionChanged);
    connect(&m_source, &PositionSource::positioned, this, &LocationWatcher::onPositioned);
    // A failed reading answers the waiting requests; the last fix and the watch stay as they are.
    connect(&m_source, &PositionSource::failed, this, [this] { flush(std::nullopt); });
}

void LocationWatcher::start()
{
    if (status() == Permission::notDetermined) {
        m_source.requestPermission();
    }
    if (!m_running) {
        m_running = true;
        m_source.startWatching();
        emit runningChanged();
    }
    requestLocation();
}

void LocationWatcher::stop()
{
    if (m_running) {
        m_running = false;
        m_source.stopWatching();
        emit runningChanged();
    }
}

void LocationWatcher::requestLocation()
{
    if (permitted()) {
        m_source.requestReading();
    }
}

void LocationWatcher::requestOnce(QObject* context, Answer answer)
{
    m_waiting.push_back(Waiting{context, std::move(answer)});
    switch (status()) {
    case Permission::notDetermined:
        // The request waits for the user's answer.
        m_source.requestPermission();
        break;
    case Permission::denied:
        // A refusal is not final on this system: the answer comes as a reading or as a new refusal.
        m_source.requestPermission();
        break;
    case Permission::granted:
        m_source.requestReading();
        break;
    }
}

void LocationWatcher::askAgainIfDenied()
{
    if (denied()) {
        m_source.requestPermission();
    }
}

void LocationWatcher::onPermissionChanged()
{
    emit statusChanged();
    if (denied()) {
        flush(std::nullopt);
    } else if (permitted() && (m_running || !m_waiting.empty())) {
        if (m_running) {
            // Allowed after a refusal: the watch, refused too, starts again.
            m_source.startWatching();
        }
        m_source.requestReading();
    }
}

void LocationWatcher::onPositioned(const LocationFix& fix)
{
    const bool changed = m_fix != fix;
    m_fix = fix;
    if (changed) {
        emit fixChanged();
    }
    flush(fix);
    emit fixReceived();
}

void LocationWatcher::flush(const std::optional<LocationFix>& fix)
{
    std::vector<Waiting> waiting;
    waiting.swap(m_waiting);
    for (const Waiting& request : waiting) {
        if (request.context) {
            request.answer(fix);
        }
    }
}
