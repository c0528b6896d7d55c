#pragma once

#include "core/shell/Page.h"

class QWidget;
struct PageContext;

/// The one place that builds the widget of each page of the classic layout.
namespace ClassicPages {

/// The classic widget of `page` over the same view-model as its film page, made with `context`.
QWidget* make(Page page, PageContext& context, QWidget* parent);

}  // namespace ClassicPages
