/*
 * Compares the model's state with the windows already open and opens or closes them to match. The
 * two QPointers are the only memory: Qt nulls them once a closed window is deleted, so a later
 * call can open a new one, and repeated calls never stack a second window on the first.
 */
#include "app/views/shared/journal/JournalSheets.h"

#include <QMessageBox>

#include "app/viewmodels/pages/journal/JournalModel.h"
#include "app/views/shared/journal/JournalComparisonSheet.h"

JournalComparisonSheet* JournalSheets::comparison() const
{
    return m_sheet.data();
}

QMessageBox* JournalSheets::alert() const
{
    return m_alert.data();
}

void JournalSheets::sync(JournalModel& model, QWidget* parent)
{
    if (model.comparison() && !m_sheet) {
        m_sheet = new JournalComparisonSheet(*model.comparison(), model.context().accessibility, parent);
        m_sheet->setAttribute(Qt::WA_DeleteOnClose);
        // `finished` is also sent by the `close` below, so the model can hear of a closing it
        // asked for itself.
        QObject::connect(m_sheet, &QDialog::finished, &model, &JournalModel::closeComparison);
        m_sheet->open();
    } else if (!model.comparison() && m_sheet) {
        m_sheet->close();
    }
    const std::optional<QString> alert = model.alert();
    if (alert && !m_alert) {
        m_alert = new QMessageBox(QMessageBox::Warning, tr("Journal"), *alert, QMessageBox::Ok, parent);
        m_alert->setWindowModality(Qt::WindowModal);
        m_alert->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(m_alert, &QDialog::finished, &model, &JournalModel::dismissAlert);
        m_alert->open();
    }
}
