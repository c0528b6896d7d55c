#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include "core/shell/Page.h"

class MainModel;
class Store;
class WindowModel;
struct PageContext;

/// The part of the main window that one layout draws: the list of pages and the page on show. The window
/// around it keeps the toolbar, the banners, the menus and every sheet, and swaps the layout when the draft's
/// style changes; everything a layout shows lives in the models, so nothing is lost in the swap.
class WindowLayout : public QWidget
{
    Q_OBJECT

public:
    /// What a layout is built with.
    struct Environment
    {
        MainModel& model;
        Store& store;
        WindowModel& window;
        /// What the pages are built with; none: every page shows its empty state.
        PageContext* pages = nullptr;
        /// Starts a test of the lock.
        std::function<void()> startTrial;
    };

    using QWidget::QWidget;

    /// The property the classic layout carries, so that the shared views inside it draw their classic
    /// variant.
    static constexpr const char* classicProperty = "zelmarClassicLayout";

    /// Whether `widget` draws the classic variant: the value set nearest to it, so that a view that keeps
    /// its film look in both layouts sets the property to false for everything inside it.
    static bool inClassicLayout(const QWidget& widget)
    {
        for (const QWidget* ancestor = &widget; ancestor != nullptr; ancestor = ancestor->parentWidget()) {
            const QVariant value = ancestor->property(classicProperty);
            if (value.isValid()) {
                return value.toBool();
            }
        }
        return false;
    }

    /// The widget of `page`, built the first time the page is shown; null before and once let go.
    virtual QWidget* pageWidget(Page page) const = 0;

    /// Lets go of every page but the one on show, with its view-model; each is built again when next shown.
    /// The layout does so by itself once a page has been left for a few minutes.
    virtual void releaseHiddenPages() = 0;

    /// Takes the window's banners that stand above the page on show (a failed save, a notice), in order.
    virtual void holdPageBanners(const std::vector<QWidget*>& banners) = 0;
};
