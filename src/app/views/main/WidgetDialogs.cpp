/*
 * Puts questions and file choices to the user in Qt dialogs and hands each answer to a callback. A
 * call builds a dialog over whatever widget the parent function returns at that moment, connects
 * its finished signal and returns at once, so the answer arrives later from the event loop.
 * Backing out is reported as false or as no value. If the context object is destroyed first, Qt
 * drops the connection and the callback does not run.
 */
#include "app/views/main/WidgetDialogs.h"

#include <algorithm>
#include <vector>

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Shared by the open and save choosers, which differ only in `mode`. Several selected files would
// still give one answer, the first path.
void chooseFile(QWidget* parent,
                const Dialogs::FileChoice& choice,
                QFileDialog::AcceptMode mode,
                QObject* context,
                std::function<void(std::optional<QString>)> answered)
{
    auto* dialog = new QFileDialog(parent, choice.title, choice.suggested);
    dialog->setAcceptMode(mode);
    // Opening needs a file that exists, while saving must also accept a name not yet on disk.
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!choice.filters.isEmpty()) {
        dialog->setNameFilters(choice.filters);
    }
    dialog->setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(
        dialog, &QFileDialog::finished, context, [dialog, answered = std::move(answered)](int result) {
            // The dialog is still alive here, because delete-on-close defers the deletion to the
            // event loop. A cancelled dialog can still list a selection, so the result code is
            // checked too.
            const QStringList files = dialog->selectedFiles();
            answered(result == QDialog::Accepted && !files.isEmpty() ? std::optional<QString>(files.front())
                                                                     : std::nullopt);
        });
    dialog->open();
}

/// A window-modal question over `parent`, deleted once answered.
QMessageBox* questionBox(QWidget* parent, const QString& title, const QString& message)
{
    // The title serves as both window title and main text. No standard buttons are set, so callers
    // must add their own.
    auto* box = new QMessageBox(QMessageBox::Question, title, title, QMessageBox::NoButton, parent);
    box->setInformativeText(message);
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
    QMessageBox* box = questionBox(m_parent ? m_parent() : nullptr, question.title, question.message);
    QPushButton* yes = box->addButton(
        question.confirm, question.destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
    QPushButton* no = box->addButton(question.cancel, QMessageBox::RejectRole);
    box->setDefaultButton(yes);
    // Escape or closing the window counts as clicking `no`, so it answers false.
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
    QMessageBox* box = questionBox(m_parent ? m_parent() : nullptr, question.title, question.message);
    // Kept in the order of `question.options`, since a button's position becomes the answer.
    std::vector<QAbstractButton*> options;
    for (const QString& option : question.options) {
        options.push_back(box->addButton(option, QMessageBox::AcceptRole));
    }
    box->setEscapeButton(box->addButton(question.cancel, QMessageBox::RejectRole));
    QObject::connect(box, &QMessageBox::finished, context, [box, options, answered = std::move(answered)] {
        // Clicking the second of three options gives 1. The cancel button is not in the list, so
        // cancelling or pressing Escape gives no value.
        const auto chosen = std::find(options.begin(), options.end(), box->clickedButton());
        answered(chosen == options.end() ? std::nullopt
                                         : std::optional<int>(static_cast<int>(chosen - options.begin())));
    });
    box->open();
}

void WidgetDialogs::chooseFileToOpen(const FileChoice& choice,
                                     QObject* context,
                                     std::function<void(std::optional<QString>)> answered)
{
    chooseFile(
        m_parent ? m_parent() : nullptr, choice, QFileDialog::AcceptOpen, context, std::move(answered));
}

void WidgetDialogs::chooseFileToSave(const FileChoice& choice,
                                     QObject* context,
                                     std::function<void(std::optional<QString>)> answered)
{
    chooseFile(
        m_parent ? m_parent() : nullptr, choice, QFileDialog::AcceptSave, context, std::move(answered));
}
