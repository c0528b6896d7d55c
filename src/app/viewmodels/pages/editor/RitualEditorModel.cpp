/*
 * Backs the page that lists the ritual folders and swaps in an editor for the open one. The open
 * folder's id lives in the shared RitualEditorState: open() and edit() only write it, and
 * syncEditor() replaces the editor when that id or the draft changes. The menu's request for a new
 * step and the folder awaiting deletion are held in the same state, so their dialogs read it back
 * when answered. Cards and templates are rebuilt on each call, while list actions are handed to
 * FolderEditing.
 */
#include "app/viewmodels/pages/editor/RitualEditorModel.h"

#include <QCoreApplication>

#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/pages/editor/ComposerModel.h"
#include "app/viewmodels/pages/editor/FolderEditing.h"
#include "app/viewmodels/pages/editor/FolderEditorModel.h"
#include "app/viewmodels/pages/editor/StepListEditing.h"
#include "app/viewmodels/pages/editor/StepRowsModel.h"
#include "app/viewmodels/window/Dialogs.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/WindowPolicy.h"
#include "core/editor/FolderOperations.h"
#include "core/shell/FolderDetail.h"
#include "core/store/Store.h"

RitualEditorModel::RitualEditorModel(PageContext& context, const WindowPolicy& policy, QObject* parent)
    : PageModel(context, parent)
    , m_folders(std::make_unique<FolderEditing>(context))
    , m_steps(std::make_unique<StepListEditing>(context, *m_folders))
    , m_policy(policy)
{
    MainModel& model = context.model;
    m_composer = new ComposerModel(context, *m_folders, *m_steps, this);
    m_listFlow = PageFlow::forPage(model,
                                   Page::ritual,
                                   tr("Mes zelmars"),
                                   QStringLiteral("folder"),
                                   {tr("Choisir un zelmar"), tr("Créer un zelmar")},
                                   tr("Terminer"),
                                   this);
    connect(m_listFlow, &PageFlow::finished, this, [&model] { model.navigation().setPage(Page::today); });
    follow(&model.settingsDraft(), &SettingsDraft::draftChanged);
    follow(&model.ritualEditor(), &RitualEditorState::folderMessageChanged);
    follow(&model.ritualEditor(), &RitualEditorState::composerAdvancedChanged);
    follow(&model.navigation(), &Navigation::searchTargetChanged);
    // The draft is watched as well as the id, because an edit can remove the open folder while its
    // id stays set.
    connect(&model.ritualEditor(), &RitualEditorState::folderIDChanged, this, &RitualEditorModel::syncEditor);
    connect(&model.settingsDraft(), &SettingsDraft::draftChanged, this, &RitualEditorModel::syncEditor);
    connect(
        &model.ritualEditor(), &RitualEditorState::askNewStepChanged, this, &RitualEditorModel::askNewStep);
    // The signals only report later changes, so a folder id set before construction has to be
    // picked up here.
    syncEditor();
    // The menu may have asked before this page was built.
    askNewStep();
}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs their full definitions.
RitualEditorModel::~RitualEditorModel() = default;

void RitualEditorModel::syncEditor()
{
    const std::optional<QString>& id = context().model.ritualEditor().folderID();
    // An id whose folder is not in the draft counts as no folder. If the open folder "a" is
    // deleted, wanted becomes empty while current is "a", so the editor is dropped and the list
    // returns.
    const bool exists = id && m_folders->folder(*id);
    const QString wanted = exists ? *id : QString();
    const QString current = m_editor ? m_editor->id() : QString();
    // This runs on every draft change, including edits made in the editor itself. Comparing ids
    // keeps the same editor, and the stage its flows are at, as long as the same folder stays
    // open.
    if (wanted == current) {
        return;
    }
    if (m_editor) {
        // Deletion is deferred because the change may come from a call the old editor is still
        // running.
        m_editor->deleteLater();
    }
    // Assigned before the signals below, so a listener that calls editor() or body() already gets
    // the new state.
    m_editor =
        exists ? new FolderEditorModel(context(), *m_folders, *m_steps, wanted, m_policy, this) : nullptr;
    emit editorChanged();
    emit changed();
}

void RitualEditorModel::askNewStep()
{
    // The request stays set until the dialog is answered, so the flag is what stops a second
    // dialog from opening meanwhile.
    if (!context().model.ritualEditor().askNewStep() || m_askingNewStep) {
        return;
    }
    m_askingNewStep = true;
    Dialogs::Pick question{tr("Nouvelle étape"), tr("Quel type d'étape ajouter ?"), {}, tr("Annuler")};
    // The options follow the order of StepKinds::all, so the index handed back can be used
    // directly on that array.
    for (const StepKind kind : StepKinds::all) {
        question.options.append(StepKinds::label(kind));
    }
    context().dialogs.pick(question, this, [this](std::optional<int> chosen) {
        m_askingNewStep = false;
        // A night block has no steps: its folder takes none.
        if (chosen && *chosen >= 0 && *chosen < static_cast<int>(StepKinds::all.size())) {
            m_steps->append(StepKinds::all[static_cast<std::size_t>(*chosen)]);
        }
        // Cleared after a cancel too, otherwise the next menu request would not be a change and
        // would go unnoticed.
        context().model.ritualEditor().setAskNewStep(false);
    });
}

RitualEditorModel::Body RitualEditorModel::body() const
{
    if (!m_editor) {
        return Body::list;
    }
    return m_editor->showsAdvanced() ? Body::advanced : Body::editor;
}

FolderEditorModel* RitualEditorModel::editor() const
{
    return m_editor.data();
}

std::vector<RitualEditorModel::Card> RitualEditorModel::cards() const
{
    PageContext& c = context();
    const Config& draft = c.model.settingsDraft().draft();
    std::vector<Card> list;
    for (const RitualFolder& folder : Rituals::folders(draft)) {
        Card card;
        card.folder = folder;
        card.detail = FolderDetail::line(folder, draft);
        card.state = m_folders->state(folder.id);
        card.stateLabel = card.state.label(folder.enabled, c.locale(), c.homeZone);
        card.conflict = FolderOperations::conflictName(folder, draft);
        // The morning folder's switch reads the stored configuration, not the draft, and shows on
        // during an engagement. Other folders show their own enabled flag from the draft.
        card.switchOn = folder.isMorning() ? (c.store.config().enabled || c.engaged()) : folder.enabled;
        card.switchEnabled = m_folders->switchEnabled(folder.id);
        card.canMoveUp = FolderOperations::canMove(draft, folder.id, -1);
        card.canMoveDown = FolderOperations::canMove(draft, folder.id, 1);
        card.canDelete = m_folders->canDelete(folder.id);
        list.push_back(std::move(card));
    }
    return list;
}

std::vector<RitualEditorModel::TemplateCard> RitualEditorModel::templates() const
{
    std::vector<TemplateCard> list;
    for (const Rituals::Template& entry : Rituals::templates()) {
        // A folder is made from the template just to read its colour; it is not added to the
        // draft.
        list.push_back({entry, Rituals::make(entry.id).color});
    }
    return list;
}

std::optional<QString> RitualEditorModel::message() const
{
    return context().model.ritualEditor().folderMessage();
}

void RitualEditorModel::open(const QString& id)
{
    context().model.ritualEditor().setFolderMessage(std::nullopt);
    context().model.ritualEditor().setFolderID(id);
}

// Unlike open(), this leaves the current folder message in place.
void RitualEditorModel::edit(const QString& id)
{
    context().model.ritualEditor().setFolderID(id);
}

void RitualEditorModel::setSwitch(const QString& id, bool on)
{
    m_folders->setEnabled(id, on);
    // Emitted whether or not the switch was accepted, so a view that already flipped its control
    // reads the real state again.
    emit changed();
}

void RitualEditorModel::move(const QString& id, int offset)
{
    m_folders->move(id, offset);
}

void RitualEditorModel::add(const QString& templateID)
{
    m_folders->add(templateID);
    emit changed();
}

void RitualEditorModel::askDelete(const QString& id)
{
    if (!m_folders->canDelete(id)) {
        return;
    }
    MainModel& model = context().model;
    // The id is kept in the shared state instead of being captured by the callback. Clearing it
    // while the dialog is open therefore cancels the deletion, even if the answer is yes.
    model.ritualEditor().setAskDeleteFolder(id);
    const Dialogs::Confirmation question{
        tr("Supprimer ce zelmar ?"),
        tr("Ses étapes et ses horaires seront effacés. Les autres zelmars ne changent pas."),
        tr("Supprimer"),
        tr("Annuler"),
        true};
    context().dialogs.confirm(question, this, [this](bool yes) {
        MainModel& m = context().model;
        if (!yes || !m.ritualEditor().askDeleteFolder()) {
            m.ritualEditor().setAskDeleteFolder(std::nullopt);
            return;
        }
        m_folders->remove(*m.ritualEditor().askDeleteFolder());
        emit changed();
    });
}
