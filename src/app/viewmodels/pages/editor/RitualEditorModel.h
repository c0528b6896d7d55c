#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QString>

#include "app/viewmodels/pages/PageModel.h"
#include "core/model/RitualFolder.h"
#include "core/policy/Rituals.h"

class WindowPolicy;
class ComposerModel;
class FolderEditing;
class FolderEditorModel;
class PageFlow;
class StepListEditing;

/// The "Mes zelmars" page: the list of ritual folders with their cards and switches, the templates that
/// add a folder, the deletion with its confirmation, and the editor of the open folder. It edits the
/// draft only, through the folder and step-list operations, each edit saved at once.
class RitualEditorModel final : public PageModel
{
    Q_OBJECT

public:
    enum class Body
    {
        list,
        editor,
        advanced,
    };

    /// One folder card of the list.
    struct Card
    {
        RitualFolder folder;
        QString detail;
        FolderState state;
        QString stateLabel;
        /// The folder an enabled program collides with.
        std::optional<QString> conflict;
        bool switchOn = false;
        bool switchEnabled = false;
        bool canMoveUp = false;
        bool canMoveDown = false;
        bool canDelete = false;
    };

    /// One template card: the template and the colour of the folder it makes.
    struct TemplateCard
    {
        Rituals::Template entry;
        QString color;
    };

    /// `policy` decides whether a commitment freezes the morning folder's schedule in the editor.
    explicit RitualEditorModel(PageContext& context, const WindowPolicy& policy, QObject* parent = nullptr);
    ~RitualEditorModel() override;

    PageFlow& listFlow() const { return *m_listFlow; }

    Body body() const;
    /// The editor of the open folder; null while the list shows.
    FolderEditorModel* editor() const;

    std::vector<Card> cards() const;
    std::vector<TemplateCard> templates() const;
    std::optional<QString> message() const;

    /// Opens the folder in the editor; a card tap also clears the notice.
    void open(const QString& id);
    void edit(const QString& id);
    void setSwitch(const QString& id, bool on);
    void move(const QString& id, int offset);
    void add(const QString& templateID);
    /// Asks for confirmation, then deletes.
    void askDelete(const QString& id);

    FolderEditing& folders() const { return *m_folders; }

    StepListEditing& stepList() const { return *m_steps; }

    /// The open folder's composer: its rhythm card, its step cards and its sheet.
    ComposerModel& composer() const { return *m_composer; }

signals:
    /// Another folder opened (or the list came back): the editor is a new one.
    void editorChanged();

private:
    /// The menu's "Nouvelle étape": one button per kind appends an untitled step of it to the open folder.
    void askNewStep();
    void syncEditor();

    std::unique_ptr<FolderEditing> m_folders;
    std::unique_ptr<StepListEditing> m_steps;
    ComposerModel* m_composer = nullptr;
    PageFlow* m_listFlow = nullptr;
    QPointer<FolderEditorModel> m_editor;
    const WindowPolicy& m_policy;
    bool m_askingNewStep = false;
};
