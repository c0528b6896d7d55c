#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/policy/Anomaly.h"
#include "core/shell/Page.h"

/// The nine checks that tell whether Zelmar is set up to lock every morning, and the labels of the anomalies
/// it recorded. Pure functions of what the caller read, so that both main-window layouts show the same rows.
namespace InstallationChecks {

/// What the checks read of the machine.
struct Facts
{
    /// The running program, links resolved.
    QString program;
    /// Where an install puts the program: the user install's recorded path and the packaged one.
    QStringList installedPrograms;
    /// The systemd user unit or the desktop's autostart entry exists.
    bool startsWithSession = false;

    bool operator==(const Facts&) const = default;
};

struct Check
{
    bool ok = false;
    QString label;
    /// What to do when it fails.
    std::optional<QString> fix;
    /// The page that holds the fix, shown as a link.
    std::optional<Page> page;
};

/// What the checks depend on besides the machine.
struct Inputs
{
    /// The stored settings and progress, never the draft.
    Config config;
    AppState state;
    bool engaged = false;
    /// Absent while the session has not answered (see `checks`).
    std::optional<bool> agentLoaded;
    /// Absent while unknown: counts as allowed.
    std::optional<bool> notificationsAllowed;
};

/// The nine checks, in their fixed order. `unknownAgentLoaded`: a login agent the session has not answered
/// about yet counts as loaded (the classic layout's rule), else as not loaded.
std::vector<Check> checks(const Facts& facts, const Inputs& inputs, bool unknownAgentLoaded);

/// The section's footer: a call to act while a check fails, else the all-clear.
QString footer(const std::vector<Check>& checks);

/// The French label of an anomaly.
QString anomalyLabel(const Anomaly& anomaly);

/// The anomalies shown: the last ten, oldest first, or newest first when `newestFirst` (the classic layout's
/// order).
std::vector<Anomaly> shownAnomalies(const std::vector<Anomaly>& anomalies, bool newestFirst);

/// The running program and the places `make install` and a package put it; the session start found in the
/// user unit `userUnitFile`, the autostart entry `autostartFile`, or the machine-wide unit `machineUnitFile`
/// that a commitment installs in the user's stead.
Facts read(const QString& program,
           const QStringList& installedPrograms,
           const QString& userUnitFile,
           const QString& autostartFile,
           const QString& machineUnitFile = {});

}  // namespace InstallationChecks
