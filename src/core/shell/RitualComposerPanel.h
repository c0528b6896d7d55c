#pragma once

#include <utility>

#include <QString>
#include <QUuid>

/// Which panel of the ritual composer sheet is open, and on which ritual folder (and step) it works.
struct RitualComposerPanel
{
    enum class Kind
    {
        /// The hours-and-weekdays editor of the folder.
        schedule,
        /// The composer of one step of the folder.
        step,
        /// The choice of a new step for the folder.
        add,
    };

    Kind kind = Kind::schedule;
    QString folderID;
    /// Only meaningful for `Kind::step`.
    QUuid stepID;

    bool operator==(const RitualComposerPanel&) const = default;

    static RitualComposerPanel schedule(QString folderID)
    {
        return {Kind::schedule, std::move(folderID), {}};
    }

    static RitualComposerPanel step(QString folderID, QUuid stepID)
    {
        return {Kind::step, std::move(folderID), stepID};
    }

    static RitualComposerPanel add(QString folderID) { return {Kind::add, std::move(folderID), {}}; }
};
