#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/model/Program.h"
#include "core/model/RitualFolder.h"
#include "core/model/Step.h"

struct AppState;
struct Config;
struct Engagement;
class Calendar;

/// The folder view of every ritual: the morning ritual and the programs side by side, which of them is due,
/// their states, collisions and history. Pure functions of the settings, the progress and the moment.
namespace Rituals {

/// One entry of the catalogue offered when the user adds a folder.
struct Template
{
    /// The argument of `make`.
    QString id;
    QString name;
    QString symbol;
    /// Hours and purpose on one line.
    QString summary;

    bool operator==(const Template&) const = default;
};

/// The twelve colour keys offered for a folder, in the order the pickers show them.
QStringList colorKeys();
/// The 24 symbols offered for a folder.
QStringList symbols();
/// The ten folder templates, in the order the picker shows them.
std::vector<Template> templates();

/// A new program for a template id; "blocage" gives the default night block and any id outside the
/// catalogue the empty ritual "Nouveau zelmar". Every call gives fresh ids.
Program make(const QString& templateID);

/// The morning folder first, then one folder per program in settings order.
std::vector<RitualFolder> folders(const Config& config);
/// The folder whose id is exactly `id`.
std::optional<RitualFolder> folder(const Config& config, const QString& id);
/// The steps of the folder `id`; empty when no folder has that id.
std::vector<Step> steps(const Config& config, const QString& folderID);
/// Replaces the steps of the folder `id`; the settings stay unchanged when no folder has that id.
void setSteps(Config& config, std::vector<Step> steps, const QString& folderID);

}  // namespace Rituals
