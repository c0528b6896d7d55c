/*
 * Lists the two window styles on offer and builds the layout widget for one: classic has its own
 * branch, and other values fall through to film.
 */
#include "app/views/window/WindowLayouts.h"

#include "app/views/classic/ClassicLayout.h"
#include "app/views/film/FilmLayout.h"

namespace WindowLayouts {

std::vector<WindowStyle> offered()
{
    return {WindowStyle::film, WindowStyle::classic};
}

WindowLayout* make(WindowStyle style, const WindowLayout::Environment& environment, QWidget* parent)
{
    if (style == WindowStyle::classic) {
        return new ClassicLayout(environment, parent);
    }
    return new FilmLayout(environment, parent);
}

}  // namespace WindowLayouts
