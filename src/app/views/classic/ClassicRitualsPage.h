#pragma once

#include <QWidget>

class ClassicFolderEditor;
class ClassicFolderList;
class ClassicPageRefresh;
class QStackedWidget;
class RitualEditorModel;
struct PageContext;

/// The classic "Mes zelmars" page: the list of ritual folders, or the editor of the open one, over the view-
/// model of the film page. It hosts the icon sheet of a step; the window asks for a new step's kind and
/// for a deletion's confirmation through its dialogs.
class ClassicRitualsPage final : public QWidget
{
    Q_OBJECT

public:
    ClassicRitualsPage(PageContext& context, QWidget* parent = nullptr);
    ~ClassicRitualsPage() override;

    RitualEditorModel& model() const { return *m_model; }

    ClassicFolderList& list() const { return *m_list; }

    ClassicFolderEditor& editor() const { return *m_editor; }

    /// The list shows (no folder open).
    bool showsList() const;

private:
    void sync();

    RitualEditorModel* m_model = nullptr;
    QStackedWidget* m_bodies = nullptr;
    ClassicFolderList* m_list = nullptr;
    ClassicFolderEditor* m_editor = nullptr;
    ClassicPageRefresh* m_refresh = nullptr;
};
