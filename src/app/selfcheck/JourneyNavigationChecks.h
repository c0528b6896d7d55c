#pragma once

#include <functional>
#include <map>
#include <optional>

#include <QString>

#include "core/shell/Page.h"

class MainModel;

/// The self-check of what the main window's model does when the user changes page or ritual folder: which
/// staged flows restart, which notices go, when a search result's stage and an open editor survive.
namespace JourneyNavigationChecks {

/// How the window tells the model of a change: by default the model's own `didNavigate` and
/// `didSelectFolder`.
struct Navigation
{
    std::function<void(MainModel&, std::optional<Page>)> navigate;
    std::function<void(MainModel&)> selectFolder;
};

Navigation modelNavigation();

/// Runs the checks on fresh models whose locations lie under `temporaryRoot` (nothing is written there).
std::map<QString, bool> check(const QString& temporaryRoot, const Navigation& navigation = modelNavigation());

}  // namespace JourneyNavigationChecks
