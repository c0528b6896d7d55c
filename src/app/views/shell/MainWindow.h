#pragma once

#include <QWidget>

class MainModel;
class QLabel;
class QListWidget;

/// The plain main window: the list of pages, and the title of the page chosen, over the main model. It
/// only shows the model's page and forwards the user's choice to it.
class MainWindow final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int maxWidth = 980;
    static constexpr int maxHeight = 700;

    explicit MainWindow(MainModel& model, QWidget* parent = nullptr);

    /// The first size: the screen's free area less 60 by 70, at most 980 by 700; 980 by 700 without one.
    static QSize initialSize(const QSize& available);

    QListWidget& pages() { return *m_pages; }

private:
    void sync();
    void choose(int row);

    MainModel& m_model;
    QListWidget* m_pages = nullptr;
    QLabel* m_title = nullptr;
};
