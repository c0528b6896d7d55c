#pragma once

#include <map>

#include <QGroupBox>
#include <QPointer>
#include <QToolButton>
#include <QUuid>
#include <QWidget>

#include "app/viewmodels/pages/editor/ComposerModel.h"

class ClassicStepRows;
class QAbstractButton;
class QCheckBox;
class QMenu;
class PaletteRow;
class StepBadge;
class StepRowsModel;
class FolderEditorModel;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class RitualEditorModel;
class StepIconSheet;
class StepListEditing;
class SymbolLine;
struct PageContext;

/// One step of the classic step list: its header (icon, position and kind, switch, proof, actions), its
/// rows, its colour and icon, and a footer with its problem or what it asks. Steps dragged by their handle
/// drop onto it.
class ClassicStepSection final : public QGroupBox
{
    Q_OBJECT

public:
    ClassicStepSection(PageContext& context,
                       ComposerModel& composer,
                       StepListEditing& steps,
                       const ComposerModel::StepCard& card,
                       QString folderID,
                       QWidget* parent = nullptr);

    StepKind kind() const { return m_kind; }

    /// Shows `card`, the same step as it stands now.
    void showCard(const ComposerModel::StepCard& card);

    QCheckBox& enabledSwitch() const { return *m_switch; }

    /// "Monter", "Descendre", "Dupliquer", "Supprimer": the actions button's menu and the context menu.
    QMenu& actions() const { return *m_actions; }

    QAbstractButton& iconButton() const { return *m_icon; }

    ClassicStepRows& rows() const { return *m_rows; }

    SymbolLine& footer() const { return *m_footer; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    PageContext& m_context;
    ComposerModel& m_composer;
    QString m_folderID;
    QUuid m_id;
    StepKind m_kind;
    ComposerModel::StepCard m_card;
    QToolButton* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_off = nullptr;
    QCheckBox* m_switch = nullptr;
    SymbolLine* m_proof = nullptr;
    QMenu* m_actions = nullptr;
    StepRowsModel* m_rowsModel = nullptr;
    ClassicStepRows* m_rows = nullptr;
    PaletteRow* m_colors = nullptr;
    QPushButton* m_iconChoice = nullptr;
    SymbolLine* m_footer = nullptr;
};

/// The classic layout's step list of one ritual folder: a summary with the lock preview, one section per
/// step with its rows, its switch and its actions (move, duplicate, delete with undo, drag and drop, colour
/// and icon), and the kinds a new step may take. It edits the draft through the same operations as the film
/// composer (`ComposerModel`, `StepListEditing`) and only lays them out; each step's section stays as long
/// as the step does, so a field typed in keeps its focus while the draft changes.
///
/// Embedded in a folder editor of the rituals page: `new ClassicStepList(rituals, *rituals.editor())`,
/// rebuilt whenever `RitualEditorModel::editorChanged` gives another folder editor.
class ClassicStepList final : public QWidget
{
    Q_OBJECT

public:
    ClassicStepList(RitualEditorModel& rituals, FolderEditorModel& folder, QWidget* parent = nullptr);
    ~ClassicStepList() override;

    /// Puts a section (the morning's unlock rules) right after the summary; the list takes it over and
    /// shows it while the summary says the rules show.
    void setRulesSection(QWidget* section);

    /// The section of the step `id`; null when the folder does not hold it.
    ClassicStepSection* section(const QUuid& id) const;

    QPushButton& previewButton() const { return *m_preview; }

    /// The icon sheet of the step the window names, while it names one.
    QWidget* iconSheet() const;

private:
    void sync();
    void syncSections();
    QGroupBox* summarySection();
    QGroupBox* emptySection();
    QGroupBox* addSection();

    PageContext& m_context;
    ComposerModel& m_composer;
    StepListEditing& m_steps;
    QPointer<FolderEditorModel> m_folder;
    QString m_folderID;
    QVBoxLayout* m_column = nullptr;
    // Summary.
    QLabel* m_title = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_preview = nullptr;
    QPlainTextEdit* m_why = nullptr;
    SymbolLine* m_incomplete = nullptr;
    SymbolLine* m_signed = nullptr;
    QWidget* m_rules = nullptr;
    QGroupBox* m_empty = nullptr;
    // Steps, in the folder's order, then the undo line.
    QVBoxLayout* m_sections = nullptr;
    std::map<QUuid, ClassicStepSection*> m_byID;
    QWidget* m_undo = nullptr;
    SymbolLine* m_undoText = nullptr;
    StepIconSheet* m_iconSheet = nullptr;
};
