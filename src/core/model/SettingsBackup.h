#pragma once

#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "core/Result.h"
#include "core/model/Config.h"

/// The settings export file: the settings that make sense on another machine or at another time, in an
/// envelope with a format tag and a version. It never carries the emergency code, the service keys or the
/// connections, and it always arrives switched off. The store's copies of replaced settings and the cloud
/// snapshots use the same form.
namespace SettingsBackup {

/// The format tag of the file.
inline constexpr char format[] = "zelmar-settings";
/// The only version written and read.
inline constexpr qint64 version = 1;

/// When and by which version a valid file was written; each absent when the file does not say.
struct Information
{
    std::optional<QDateTime> createdAt;
    std::optional<QString> appVersion;

    bool operator==(const Information&) const = default;
};

/// What a valid file holds.
struct Contents
{
    Config config;
    Information information;
};

enum class ExportError
{
    /// A number of the settings is not finite: JSON cannot hold it.
    nonFiniteNumber,
};

/// The file of `config`: its transferable settings over a new record's defaults, switched off, without
/// code, salt, service keys or LifeOS destination; pretty-printed with sorted keys, dates as seconds since
/// 2001, so the same input always gives the same bytes. Fails only on a number that is not finite.
[[nodiscard]] Result<QByteArray, ExportError>
exportFile(const Config& config, const QDateTime& createdAt, const std::optional<QString>& appVersion);

/// The settings of a valid file (tag "zelmar-settings", version 1) as decoded; nothing for anything else.
std::optional<Config> read(const QByteArray& bytes);

/// The date and version of a valid file; nothing when the file is not valid.
std::optional<Information> information(const QByteArray& bytes);

/// The settings, date and version of a valid file from one decoding; nothing for anything else.
std::optional<Contents> contents(const QByteArray& bytes);

/// `target` with the transferable settings taken from `imported`; the look's photo stays the target's and
/// every other field keeps the target's value.
Config merge(const Config& imported, Config target);

}  // namespace SettingsBackup
