/*
 * Lets the user search the installed applications and pick one. Each edit of the search text asks
 * the rows model for the matches and rebuilds the list, and the chosen row is turned back into an
 * application by its index. List rows and m_shown must therefore stay in the same order.
 */
#include "app/views/shared/editor/ApplicationPicker.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/viewmodels/pages/editor/StepRowsModel.h"

ApplicationPicker::ApplicationPicker(const StepRowsModel& rows,
                                     std::function<void(const InstalledApplication&)> choose,
                                     QWidget* parent)
    : QDialog(parent)
    , m_rows(&rows)
    , m_choose(std::move(choose))
{
    // The model can go away while the list is open; m_rows then becomes null by itself and the
    // window closes.
    connect(&rows, &QObject::destroyed, this, &QWidget::close);
    setWindowTitle(tr("Choisir une app"));
    setWindowModality(Qt::WindowModal);
    resize(420, 480);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(tr("Rechercher une app"));
    m_search->setAccessibleName(tr("Rechercher une app"));
    m_search->setClearButtonEnabled(true);
    column->addWidget(m_search);
    m_list = new QListWidget(this);
    m_list->setAccessibleName(tr("Applications installées"));
    m_list->setIconSize(QSize(24, 24));
    m_list->setUniformItemSizes(true);
    column->addWidget(m_list, 1);

    connect(m_search, &QLineEdit::textChanged, this, &ApplicationPicker::fill);
    // Return in the search field takes the first application shown.
    connect(m_search, &QLineEdit::returnPressed, this, [this] { pick(m_list->currentRow()); });
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        pick(m_list->row(item));
    });
    fill();
    m_search->setFocus();
}

void ApplicationPicker::fill()
{
    if (!m_rows) {
        return;
    }
    m_shown = m_rows->applications(m_search->text());
    m_list->clear();
    for (const InstalledApplication& app : m_shown) {
        // The icon string is tried as a theme name first, then as a file path.
        auto* item = new QListWidgetItem(QIcon::fromTheme(app.icon, QIcon(app.icon)), app.name, m_list);
        item->setToolTip(app.id);
    }
    if (m_shown.empty()) {
        // This row has no application behind it: m_shown is empty, so pick() rejects its index.
        auto* none = new QListWidgetItem(tr("Aucune app ne correspond."), m_list);
        none->setFlags(Qt::NoItemFlags);
        return;
    }
    // Keeps a current row after each edit, which is what Return in the search field picks.
    m_list->setCurrentRow(0);
}

void ApplicationPicker::pick(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_shown.size()) {
        return;
    }
    // The list closes before the choice is handed over. Deletion on close is deferred to the event
    // loop, so m_choose can still be read after accept().
    const InstalledApplication app = m_shown[static_cast<std::size_t>(row)];
    accept();
    if (m_choose) {
        m_choose(app);
    }
}

ApplicationPicker* ApplicationPicker::openFor(StepRowsModel& rows, QWidget* window)
{
    // The callback holds the model weakly, so a choice made after it is gone is dropped.
    const QPointer<StepRowsModel> chooser(&rows);
    auto* picker = new ApplicationPicker(
        rows,
        [chooser](const InstalledApplication& app) {
            if (chooser) {
                chooser->chooseApp(app);
            }
        },
        window);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so callers get a pointer to a live dialog that later deletes itself.
    picker->open();
    return picker;
}
