/*
 * A row picked in the list goes through `choose` to the model, and the model's `pageChanged` comes
 * back through `sync`, which sets the row and the title. List rows follow the order of
 * `Pages::all`, so a row number is also the index of its page.
 */
#include "app/views/shell/MainWindow.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

#include "app/viewmodels/MainModel.h"
#include "core/shell/Page.h"

MainWindow::MainWindow(MainModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setWindowTitle(QStringLiteral("Zelmar"));
    setMinimumSize(680, 520);

    m_pages = new QListWidget(this);
    m_pages->setMaximumWidth(240);
    for (const Page page : Pages::all) {
        m_pages->addItem(Pages::title(page));
    }
    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    QFont font = m_title->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    m_title->setFont(font);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(m_title, 1);

    connect(m_pages, &QListWidget::currentRowChanged, this, &MainWindow::choose);
    connect(&m_model, &MainModel::pageChanged, this, &MainWindow::sync);
    sync();
}

QSize MainWindow::initialSize(const QSize& available)
{
    if (!available.isValid() || available.isEmpty()) {
        return {maxWidth, maxHeight};
    }
    // A free area of 1366 by 768 gives 980 by 698: the width is capped, the height is 768 less 70.
    return {std::min(available.width() - 60, maxWidth), std::min(available.height() - 70, maxHeight)};
}

void MainWindow::sync()
{
    const Page page = m_model.page().value_or(Page::today);
    const auto found = std::find(Pages::all.begin(), Pages::all.end(), page);
    // Setting the row would otherwise emit `currentRowChanged` and send the page back through
    // `choose`, as if the user had picked it.
    const QSignalBlocker quiet(m_pages);
    m_pages->setCurrentRow(static_cast<int>(found - Pages::all.begin()));
    m_title->setText(Pages::title(page));
}

void MainWindow::choose(int row)
{
    // The list reports row -1 when it has no current item.
    if (row < 0 || row >= static_cast<int>(Pages::all.size())) {
        return;
    }
    const Page page = Pages::all[static_cast<std::size_t>(row)];
    m_model.setPage(page);
    m_model.didNavigate(page);
}
