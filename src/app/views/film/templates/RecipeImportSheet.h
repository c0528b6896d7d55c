#pragma once

#include <map>

#include <QDialog>
#include <QUuid>

#include "app/viewmodels/pages/templates/RecipeImport.h"

class QCheckBox;
class QPushButton;
class ToneLabel;

/// The sheet in which the user ticks the steps of a ready-made recipe and confirms their addition; it shows
/// `RecipeImport` and forwards the ticks and the two buttons to it.
class RecipeImportSheet final : public QDialog
{
    Q_OBJECT

public:
    RecipeImportSheet(PageContext& context, const RecipeProposal& proposal, QWidget* parent);
    ~RecipeImportSheet() override;

    RecipeImport& import() { return *m_import; }

    QCheckBox& stepBox(const QUuid& id) { return *m_boxes.at(id); }

    ToneLabel& lengthText() { return *m_length; }

    ToneLabel& connectionNote() { return *m_connection; }

    ToneLabel& commitmentNote() { return *m_commitment; }

    QPushButton& confirmButton() { return *m_confirm; }

    QPushButton& cancelButton() { return *m_cancel; }

    /// Escape and the window's close button cancel.
    void reject() override;

private:
    void sync();

    RecipeImport* m_import;
    std::map<QUuid, QCheckBox*> m_boxes;
    ToneLabel* m_length = nullptr;
    ToneLabel* m_connection = nullptr;
    ToneLabel* m_commitment = nullptr;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_cancel = nullptr;
};
