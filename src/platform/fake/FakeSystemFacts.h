/*
 * Serves public fields as the answers to the SystemFacts queries, so a test assigns a field and
 * the next query returns it. Only installedAmong computes something, by picking from `apps`.
 */
#pragma once

#include "platform/SystemFacts.h"

/// Facts set by the test: nothing installed, no session start and no notification service by default.
class FakeSystemFacts final : public SystemFacts
{
public:
    QString running = QStringLiteral("/tmp/zelmar");
    QStringList installed;
    QString autostart;
    QString machineUnit;
    QString toProtect = QStringLiteral("/tmp/zelmar");
    // Starts as a definite false; nullopt is a third value that a test can set.
    std::optional<bool> notificationService = false;
    std::vector<SystemApplication> apps;

    QString runningProgram() const override { return running; }

    QStringList installedPrograms() const override { return installed; }

    QString autostartEntry() const override { return autostart; }

    QString machineUnitFile() const override { return machineUnit; }

    QString programToProtect() const override { return toProtect; }

    std::optional<bool> notificationServiceAnswers() const override { return notificationService; }

    std::vector<SystemApplication> applications() const override { return apps; }

    std::vector<SystemApplication> installedAmong(const QStringList& ids) const override
    {
        std::vector<SystemApplication> found;
        // The outer loop follows `ids`, so the result takes the order asked for: b, a gives b, a
        // however `apps` is sorted. An unknown id adds nothing, and an id given twice yields its
        // application twice.
        for (const QString& id : ids) {
            for (const SystemApplication& app : apps) {
                if (app.id == id) {
                    found.push_back(app);
                }
            }
        }
        return found;
    }
};
