/*
 * Puts each question in a dialog opened with `open()`, so the call returns at once and the answer
 * comes later through `answered`. Every method builds its dialog on the heap, ties the callback to
 * the dialog's `finished` signal and leaves the dialog to delete itself on closing. The callback
 * is bound to `context`: once that object is gone the answer is dropped, so a callback may use
 * what lives as long as `context`. The file choosers differ only in the modes they hand to one
 * shared helper.
 */
#include "app/views/kit/WidgetDialogs.h"

#include <memory>

#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Answers with the first selected path when the dialog is accepted, and with nothing when it is
// cancelled or holds no selection. `context` must not be null, since Qt refuses a connection
// without a receiver and the answer would never come.
void chooseFile(QWidget* parent,
                const Dialogs::FileChoice& choice,
                QFileDialog::AcceptMode mode,
                QFileDialog::FileMode files,
                QObject* context,
                std::function<void(std::optional<QString>)> answered)
{
    auto* dialog = new QFileDialog(parent, choice.title, choice.suggested);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(files);
    if (files == QFileDialog::Directory) {
        dialog->setOption(QFileDialog::ShowDirsOnly);
    }
    // With no filters given, the dialog keeps its own default.
    if (!choice.filters.isEmpty()) {
        dialog->setNameFilters(choice.filters);
    }
    // A window-modal dialog blocks only the windows above it, so without a parent it would block
    // nothing.
    dialog->setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // `finished` comes for acceptance and cancelling alike, so each closing gives one answer. The
    // dialog can still be read here because deletion on close is deferred to the event loop.
    QObject::connect(
        dialog, &QFileDialog::finished, context, [dialog, answered = std::move(answered)](int result) {
            const QStringList files = dialog->selectedFiles();
            answered(result == QDialog::Accepted && !files.isEmpty() ? std::optional<QString>(files.front())
                                                                     : std::nullopt);
        });
    dialog->open();
}

/// A window-modal question over `parent`, deleted once answered.
QMessageBox* questionBox(QWidget* parent, const QString& title, const QString& message)
{
    auto* box = new QMessageBox(QMessageBox::Question, title, title, QMessageBox::NoButton, parent);
    box->setInformativeText(message);
    // A message box sizes itself to its shortest line, which wraps a two-line question into a narrow column
    // and cuts its title: it is given a reading width.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        // The spacer goes in a new row below the existing ones and spans every column: with three
        // rows it lands in row 3, adding 360 pixels of minimum width and no height of its own. A
        // layout that is not a grid is left as it is.
        grid->addItem(new QSpacerItem(360, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(),
                      0,
                      1,
                      grid->columnCount());
    }
    box->setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

}  // namespace

WidgetDialogs::WidgetDialogs(std::function<QWidget*()> parent)
    : m_parent(std::move(parent))
{}

void WidgetDialogs::confirm(const Confirmation& question,
                            QObject* context,
                            std::function<void(bool)> answered)
{
    // An empty `m_parent` is tested first, because calling an empty `std::function` throws.
    QMessageBox* box = questionBox(m_parent ? m_parent() : nullptr, question.title, question.message);
    QPushButton* yes = box->addButton(
        question.confirm, question.destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
    QPushButton* no = box->addButton(question.cancel, QMessageBox::RejectRole);
    // Enter takes the confirming button; Escape takes the cancelling one, and anything but a click
    // on `yes` answers false.
    box->setDefaultButton(yes);
    box->setEscapeButton(no);
    QObject::connect(box, &QMessageBox::finished, context, [box, yes, answered = std::move(answered)] {
        answered(box->clickedButton() == yes);
    });
    box->open();
}

void WidgetDialogs::pick(const Pick& question,
                         QObject* context,
                         std::function<void(std::optional<int>)> answered)
{
    // One button per row: a row of many buttons would cut their labels, as a message box's does.
    QWidget* parent = m_parent ? m_parent() : nullptr;
    auto* dialog = new QDialog(parent);
    dialog->setWindowTitle(question.title);
    dialog->setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Wide enough for the title in the window's bar and the message on one line.
    dialog->setMinimumWidth(360);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(8);
    auto* message = new QLabel(question.message, dialog);
    message->setWordWrap(true);
    column->addWidget(message);
    column->addSpacing(4);
    // Shared by the option buttons, which write it, and the `finished` handler, which reads it. It
    // stays empty unless an option is clicked, so Cancel, Escape and closing the window all answer
    // with nothing.
    auto chosen = std::make_shared<std::optional<int>>();
    for (int index = 0; index < question.options.size(); ++index) {
        auto* option = new QPushButton(question.options[index], dialog);
        // Push buttons in a dialog are auto-default unless told otherwise, which would let Enter
        // pick an option by accident.
        option->setAutoDefault(false);
        column->addWidget(option);
        // The index is stored before `accept()`, which emits `finished` before it returns. Each
        // button keeps its own copy of the index, so the third one answers 2.
        QObject::connect(option, &QPushButton::clicked, dialog, [dialog, chosen, index] {
            *chosen = index;
            dialog->accept();
        });
    }
    column->addSpacing(8);
    auto* cancel = new QPushButton(question.cancel, dialog);
    cancel->setAutoDefault(false);
    column->addWidget(cancel, 0, Qt::AlignRight);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(
        dialog, &QDialog::finished, context, [chosen, answered = std::move(answered)] { answered(*chosen); });
    dialog->open();
}

void WidgetDialogs::chooseFileToOpen(const FileChoice& choice,
                                     QObject* context,
                                     std::function<void(std::optional<QString>)> answered)
{
    chooseFile(m_parent ? m_parent() : nullptr,
               choice,
               QFileDialog::AcceptOpen,
               QFileDialog::ExistingFile,
               context,
               std::move(answered));
}

void WidgetDialogs::chooseFileToSave(const FileChoice& choice,
                                     QObject* context,
                                     std::function<void(std::optional<QString>)> answered)
{
    chooseFile(m_parent ? m_parent() : nullptr,
               choice,
               QFileDialog::AcceptSave,
               QFileDialog::AnyFile,
               context,
               std::move(answered));
}

// A folder is picked in open mode, with the helper hiding plain files.
void WidgetDialogs::chooseFolder(const FileChoice& choice,
                                 QObject* context,
                                 std::function<void(std::optional<QString>)> answered)
{
    chooseFile(m_parent ? m_parent() : nullptr,
               choice,
               QFileDialog::AcceptOpen,
               QFileDialog::Directory,
               context,
               std::move(answered));
}
