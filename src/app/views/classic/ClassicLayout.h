#pragma once

#include "app/views/kit/SidebarLayout.h"

/// The classic layout of the main window, in the desktop's own style and palette: a sidebar of pages, each
/// row with its coloured tile, beside plain grouped forms over the same models as the film pages.
class ClassicLayout final : public SidebarLayout
{
    Q_OBJECT

public:
    ClassicLayout(const Environment& environment, QWidget* parent = nullptr);

    /// The tile of `page`'s row: its symbol in white on its colour, rounded.
    static QPixmap tile(Page page, qreal ratio);

protected:
    QWidget* makePage(Page page, PageContext& context, QWidget* parent) override;
    QIcon rowIcon(Page page, const QColor& ink) const override;
};
