#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "app/views/kit/PageKit.h"
#include "support/ReadableText.h"

namespace {

// A stage as the pages build it: a grid of cards in a scroll area that only scrolls down.
struct GridWindow
{
    explicit GridWindow(int cardWidth)
    {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto* scroll = new QScrollArea(&window);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        column->addWidget(scroll);
        auto* content = new QWidget;
        auto* inner = new QVBoxLayout(content);
        grid = new AdaptiveGrid(220, 14);
        for (int i = 0; i < 6; ++i) {
            auto* card = new QLabel(QStringLiteral("Modèle %1").arg(i + 1));
            card->setMinimumWidth(cardWidth);
            card->setAccessibleName(card->text());
            grid->add(card);
        }
        inner->addWidget(grid);
        inner->addStretch(1);
        scroll->setWidget(content);
    }

    void resize(QSize size)
    {
        window.resize(size);
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    }

    QWidget window;
    AdaptiveGrid* grid = nullptr;
};

// Cards as wide as the grid's minimum or wider: at any width, the rows wrap instead of running off the edge,
// also after the window was wider.
TEST(AdaptiveGridTest, RowsWrapToTheWidthAndNoCardRunsOffTheEdge)
{
    for (const int cardWidth : {220, 300}) {
        SCOPED_TRACE(cardWidth);
        GridWindow grid(cardWidth);
        grid.resize({1920, 600});
        grid.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid.window));
        grid.resize({1920, 600});
        EXPECT_GE(grid.grid->columns(), 4);
        EXPECT_TRUE(readsCleanly(grid.window));
        for (const QSize size : {QSize(700, 600), QSize(400, 600), QSize(980, 700)}) {
            grid.resize(size);
            EXPECT_LE(grid.grid->columns(), size.width() / cardWidth);
            EXPECT_TRUE(readsCleanly(grid.window)) << size.width();
        }
    }
}

}  // namespace
