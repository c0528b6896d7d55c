#pragma once

#include <memory>

#include <QFrame>

#include "app/viewmodels/pages/editor/RitualEditorModel.h"
#include "app/views/classic/ClassicForm.h"

class ClassicNoticeLine;
class FolderTile;
class QCheckBox;
class QLabel;
class QMenu;
class QVBoxLayout;

/// One folder of the classic rituals list: its tile, name, summary, overlap and state, a chevron, and its
/// switch. A click (or Return) opens it; its context menu edits, moves and deletes it; a program's row is
/// dragged onto another program's row to take its place.
class ClassicFolderRow final : public QFrame
{
    Q_OBJECT

public:
    /// The drag payload: the dragged folder's id.
    static constexpr const char* mimeType = "application/x-zelmar-folder";

    ClassicFolderRow(RitualEditorModel& model, RitualEditorModel::Card card, QWidget* parent = nullptr);

    const QString& folderID() const { return m_card.folder.id; }

    /// Shows `card`, a later state of the same folder, in the widgets already there.
    void showCard(const RitualEditorModel::Card& card);

    QCheckBox& activation() const { return *m_switch; }

    /// The context menu as it would open now.
    std::unique_ptr<QMenu> menu();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    RitualEditorModel& m_model;
    RitualEditorModel::Card m_card;
    FolderTile* m_tile = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_disabledName = nullptr;
    QLabel* m_detail = nullptr;
    ClassicNoticeLine* m_overlap = nullptr;
    QLabel* m_state = nullptr;
    QCheckBox* m_switch = nullptr;
    QPoint m_pressed;
    bool m_pressing = false;
};

/// The classic rituals page's list: "Mes zelmars" with one row per folder in the draft's order, then
/// "Nouveau zelmar" with the templates that add a folder and the notice of the last folder operation.
class ClassicFolderList final : public ClassicForm
{
    Q_OBJECT

public:
    explicit ClassicFolderList(RitualEditorModel& model, QWidget* parent = nullptr);

    /// Re-reads the folders and the notice.
    void sync();

    std::vector<ClassicFolderRow*> rows() const;

    /// The notice line; null while there is none.
    QWidget* notice() const { return m_notice; }

private:
    RitualEditorModel& m_model;
    QVBoxLayout* m_rows = nullptr;
    QVBoxLayout* m_noticeBox = nullptr;
    QWidget* m_notice = nullptr;
};
