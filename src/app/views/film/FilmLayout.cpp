#include "app/views/film/FilmLayout.h"

#include "app/views/film/PageFactory.h"
#include "app/views/kit/symbols/Symbols.h"

FilmLayout::FilmLayout(const Environment& environment, QWidget* parent)
    : SidebarLayout(environment,
                    Look{.minimumWidth = 210, .maximumWidth = 280, .idealWidth = 236, .header = true},
                    parent)
{
    assemble();
}

QWidget* FilmLayout::makePage(Page page, PageContext& context, QWidget* parent)
{
    return PageFactory::make(page, context, parent);
}

QIcon FilmLayout::rowIcon(Page page, const QColor& ink) const
{
    return Symbols::icon(Pages::symbol(page), ink);
}
