#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QUuid>

#include "core/model/Config.h"

/// A settings import shown to the user before it is applied: what the file holds, the settings in force
/// when it was read, and where it came from. Holds copies, so later changes to the settings do not reach it.
struct SettingsRestore
{
    /// Fresh for every proposal, so that the view showing it can tell two proposals apart.
    QUuid id = QUuid::createUuid();
    Config imported;
    Config current;
    std::optional<QDateTime> createdAt;
    std::optional<QString> appVersion;
    /// The name of the file (or snapshot) shown to the user.
    QString filename;

    /// A proposal with a fresh id.
    static SettingsRestore make(Config imported,
                                Config current,
                                std::optional<QDateTime> createdAt,
                                std::optional<QString> appVersion,
                                QString filename);

    /// The settings that applying the proposal stores: the import merged into the current settings, with
    /// every imported timed ritual and night block switched off.
    Config proposed() const;
};
