#pragma once

#include "core/shell/Page.h"

class QWidget;
struct PageContext;

/// The one place that builds the widget of each page of the main window.
namespace PageFactory {

/// The widget of `page` over its own view-model, made with `context`; null for a page that is not built
/// yet, which the window shows as an empty state.
QWidget* make(Page page, PageContext& context, QWidget* parent);

}  // namespace PageFactory
