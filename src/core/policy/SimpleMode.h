#pragma once

#include <array>
#include <optional>

#include "core/shell/Page.h"

struct Config;

/// The reduced page set of the main window, shown while `Config::advancedMode` is off.
namespace SimpleMode {

/// The pages simple mode shows.
inline constexpr std::array<Page, 8> simplePages = {Page::today,
                                                    Page::ritual,
                                                    Page::templates,
                                                    Page::schedule,
                                                    Page::emergency,
                                                    Page::guide,
                                                    Page::lockScreen,
                                                    Page::general};

/// Whether the sidebar lists `page`: every page in advanced mode; in simple mode the simple pages, the
/// commitment page while a commitment runs, and the page being shown, so that it does not vanish under the
/// user.
bool isVisible(Page page, bool advanced, bool engaged, std::optional<Page> current);

/// True when the settings already use a feature outside the simple page set; settings files older than the
/// page-set switch take this as their `advancedMode`.
bool inferAdvanced(const Config& config);

}  // namespace SimpleMode
