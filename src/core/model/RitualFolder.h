#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include "core/model/Program.h"
#include "core/model/Step.h"

/// One ritual as the folder list shows it: the morning ritual or a program of the settings. Built on demand,
/// never stored.
struct RitualFolder
{
    /// The morning folder's id, the only one that is not a program's UUID text.
    static constexpr const char* morningID = "matin";

    /// "matin", or the program's upper-case UUID text.
    QString id;
    QString name;
    QString symbol;
    QString color;
    std::vector<Step> steps;
    bool enabled = true;
    /// The program behind the folder; absent for the morning folder.
    std::optional<Program> program;

    bool operator==(const RitualFolder&) const = default;

    bool isMorning() const { return !program.has_value(); }
};

/// Where a folder stands at a moment. Four states carry the moment they speak of.
struct FolderState
{
    enum class Kind
    {
        /// Starts at `date`.
        upcoming,
        /// A night block locks until `date`.
        blocked,
        /// A night block runs, but a pause lasts until `date`.
        paused,
        /// A night block starts at `date`.
        blockStarts,
        done,
        passed,
        due,
        missed,
        off,
    };

    Kind kind = Kind::off;
    /// Present exactly for `upcoming`, `blocked`, `paused` and `blockStarts`.
    std::optional<QDateTime> date;

    bool operator==(const FolderState&) const = default;

    static FolderState upcoming(const QDateTime& at) { return {Kind::upcoming, at}; }

    static FolderState blocked(const QDateTime& until) { return {Kind::blocked, until}; }

    static FolderState paused(const QDateTime& until) { return {Kind::paused, until}; }

    static FolderState blockStarts(const QDateTime& at) { return {Kind::blockStarts, at}; }

    static FolderState of(Kind kind) { return {kind, std::nullopt}; }

    /// The French label, translated for the current locale; a date is written as `locale`'s short time in
    /// `zone`. `enabled` only tells "Désactivé" from "Pas aujourd'hui" for `off`.
    QString label(bool enabled, const QLocale& locale, const QTimeZone& zone) const;
    /// System symbol name.
    QString symbol() const;
};
