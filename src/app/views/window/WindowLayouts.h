#pragma once

#include <vector>

#include "app/viewmodels/window/WindowPolicy.h"
#include "app/views/kit/WindowLayout.h"

/// The layouts the main window can draw: a new layout is one more case here and its widgets.
namespace WindowLayouts {

/// The styles with a layout of their own.
std::vector<WindowStyle> offered();

/// A new layout widget for `style` (one of `offered()`; the film layout for any other).
WindowLayout* make(WindowStyle style, const WindowLayout::Environment& environment, QWidget* parent);

}  // namespace WindowLayouts
