#include "app/views/main/WidgetDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

void chooseFile(QWidget* parent,
                const Dialogs::FileChoice& choice,
                QFileDialog::AcceptMode mode,
                QObject* context,
                std::function<void(std::optional<QString>)> answered)
{
    auto* dialog = new QFileDialog(parent, choice.title, choice.suggested);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!choice.filters.isEmpty()) {
        dialog->setNameFilters(choice.filters);
    }
    dialog->setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(
        dialog, &QFileDialog::finished, context, [dialog, answered = std::move(answered)](int result) {
            const QStringList files = dialog->selectedFiles();
            answered(result == QDialog::Accepted && !files.isEmpty() ? std::optional<QString>(files.front())
                                                                     : std::nullopt);
        });
    dialog->open();
}

}  // namespace

WidgetDialogs::WidgetDialogs(std::function<QWidget*()> parent)
    : m_parent(std::move(parent))
{}

void WidgetDialogs::confirm(const Confirmation& question,
                            QObject* context,
                            std::function<void(bool)> answered)
{
    QWidget* parent = m_parent ? m_parent() : nullptr;
    auto* box =
        new QMessageBox(QMessageBox::Question, question.title, question.title, QMessageBox::NoButton, parent);
    box->setInformativeText(question.message);
    QPushButton* yes = box->addButton(
        question.confirm, question.destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
    QPushButton* no = box->addButton(question.cancel, QMessageBox::RejectRole);
    box->setDefaultButton(yes);
    box->setEscapeButton(no);
    box->setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, context, [box, yes, answered = std::move(answered)] {
        answered(box->clickedButton() == yes);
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
