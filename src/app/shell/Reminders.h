#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include "core/model/Config.h"

class NotificationScheduler;
class Store;

/// Keeps the pending announcements ("zelmar.annonce." and the ritual's weekday) and the evening reminder
/// ("zelmar.rappel") in step with the stored settings.
class Reminders : public QObject
{
    Q_OBJECT

public:
    /// Minutes between an announcement and the ritual's start.
    static constexpr int minutesBefore = 5;
    static inline const QString announcementPrefix = QStringLiteral("zelmar.annonce.");
    static inline const QString eveningIdentifier = QStringLiteral("zelmar.rappel");

    struct Services
    {
        Store& store;
        NotificationScheduler& notifications;
        /// The one-line summary of the steps a ritual will run.
        std::function<QString(const std::vector<Step>&)> summary;
    };

    explicit Reminders(Services services, QObject* parent = nullptr);

    /// Schedules for the current settings now, and again after every change of the stored settings (on
    /// the event loop, once per distinct value).
    void watch();

    /// Removes all eight requests, then adds those the settings ask for: nothing unless the morning ritual
    /// is on, an emergency code exists, there are steps and notifications can be shown.
    void schedule();

private:
    void settingsChanged();

    Services m_services;
    std::optional<Config> m_scheduledFor;
};
