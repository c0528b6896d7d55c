#pragma once

#include "app/views/kit/SidebarLayout.h"

/// The film layout of the main window: the program's name above the list, each row with its symbol, and the
/// film pages.
class FilmLayout final : public SidebarLayout
{
    Q_OBJECT

public:
    FilmLayout(const Environment& environment, QWidget* parent = nullptr);

protected:
    QWidget* makePage(Page page, PageContext& context, QWidget* parent) override;
    QIcon rowIcon(Page page, const QColor& ink) const override;
};
