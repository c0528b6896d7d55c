#pragma once

#include <functional>
#include <map>
#include <optional>

#include <QDialog>
#include <QPointer>
#include <QUuid>

#include "app/viewmodels/pages/editor/FolderEditorModel.h"
#include "app/viewmodels/pages/editor/RitualEditorModel.h"
#include "app/views/kit/PageWidget.h"
#include "app/views/shared/RitualPageFlow.h"
#include "app/views/shared/StepIconSheet.h"
#include "core/model/Config.h"
#include "core/model/Engagement.h"
#include "core/search/SettingsSearch.h"

class AdaptiveGrid;
class ComposerSheet;
class FolderEditorModel;
class QStackedWidget;
class QVBoxLayout;
struct PageContext;

/// The "Mes zelmars" page: the folder grid and the templates in a staged flow, or the editor of the open
/// folder (its flow or its advanced form). It shows its `RitualEditorModel` and forwards every press.
class RitualEditorPage final : public PageWidget
{
    Q_OBJECT

public:
    RitualEditorPage(PageContext& context, QWidget* parent = nullptr);
    ~RitualEditorPage() override;

    RitualEditorModel& model() { return *m_model; }

    RitualPageFlow& listFlow() { return *m_listFlow; }

    /// The editor of the open folder's flow or advanced form; null while the list shows.
    RitualPageFlow* editorFlow() const { return m_editorFlow; }

    ComposerSheet& composerSheet() const { return *m_composer; }

    /// The icon picker of the step the window names, while it names one.
    QDialog* iconSheet() const { return m_iconSheet->dialog(); }

protected:
    void sync() override;

private:
    RitualEditorPage(RitualEditorModel* model, QWidget* parent);

    /// The page intro both stages of the folder list open with.
    QWidget* intro(QWidget* page) const;
    QWidget* stageChoose();
    QWidget* stageCreate();
    void syncCards();
    void rebuildEditor();

    /// What the open folder's editor is drawn from, its name and reason aside.
    struct EditorInputs
    {
        Config draft;
        Config stored;
        std::optional<QString> message;
        bool advanced = false;
        std::optional<SettingsSearch::Target> target;
        std::optional<Engagement> engagement;

        bool operator==(const EditorInputs&) const = default;
    };

    EditorInputs editorInputs() const;
    static EditorInputs withoutTexts(EditorInputs inputs, const FolderEditorModel& folder);
    /// Shows a new name or reason in the fields of the editor on show; the fields typed in keep their undo.
    void syncEditorTexts(const FolderEditorModel& folder);

    /// A folder's card of the list, kept while the folder is listed.
    struct ShownCard
    {
        QWidget* box = nullptr;
        /// Shows a state of the card's folder in its widgets.
        std::function<void(const RitualEditorModel::Card&)> show;
    };

    ShownCard folderCard();

    // The open folder's stages.
    QWidget* moment(FolderEditorModel& folder);
    QWidget* stepsStage(FolderEditorModel& folder);
    QWidget* trial(FolderEditorModel& folder);
    QWidget* optionsStage(FolderEditorModel& folder);
    QWidget* identity(FolderEditorModel& folder);
    QWidget* rules(FolderEditorModel& folder);
    QWidget* manage(FolderEditorModel& folder);
    void addMessage(QVBoxLayout& column, const FolderEditorModel& folder);

    RitualEditorModel* m_model = nullptr;
    QStackedWidget* m_bodies = nullptr;
    RitualPageFlow* m_listFlow = nullptr;
    QWidget* m_cards = nullptr;
    AdaptiveGrid* m_grid = nullptr;
    std::map<QString, ShownCard> m_shownCards;
    QVBoxLayout* m_createMessage = nullptr;
    QWidget* m_editorBox = nullptr;
    QPointer<RitualPageFlow> m_editorFlow;
    QPointer<FolderEditorModel> m_builtFor;
    std::optional<EditorInputs> m_builtInputs;
    bool m_rebuildPending = false;
    ComposerSheet* m_composer = nullptr;
    StepIconSheet* m_iconSheet = nullptr;
};
