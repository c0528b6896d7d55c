#include "app/views/main/WindowLayouts.h"

#include "app/views/main/FilmLayout.h"

namespace WindowLayouts {

std::vector<WindowStyle> offered()
{
    return {WindowStyle::film};
}

WindowLayout* make(WindowStyle style, const WindowLayout::Environment& environment, QWidget* parent)
{
    // The film layout is the only one drawn so far: `offered()` never names another style.
    static_cast<void>(style);
    return new FilmLayout(environment, parent);
}

}  // namespace WindowLayouts
