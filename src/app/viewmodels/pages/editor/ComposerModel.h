#pragma once

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <QObject>
#include <QString>
#include <QUuid>

#include "app/viewmodels/window/WindowStyle.h"
#include "core/model/RitualFolder.h"
#include "core/model/Step.h"
#include "core/shell/RitualComposerPanel.h"

struct PageContext;
class FolderEditing;
class ScheduleEditor;
class StepComposer;
class StepListEditing;

/// The composer of one ritual folder: the card of its rhythm, the cards of its steps, and the sheet that
/// edits its schedule, one step, or chooses the kind of a new step. Which panel the sheet shows is the
/// window model's composer panel; the edits go to the draft through the folder and step-list operations.
class ComposerModel final : public QObject
{
    Q_OBJECT

public:
    /// The card that states a folder's rhythm, with a change waiting for tomorrow already applied.
    struct ScheduleCard
    {
        QString time;
        QString days;
        /// The hours stored today while a change waits: shown after "Changement prévu pour demain".
        std::optional<QString> currentHours;
    };

    struct StepCard
    {
        Step step;
        /// The step's title (film), or "Étape N · kind" (classic).
        QString title;
        QString detail;
        /// The detail is the step's problem (orange), not its duration.
        bool warning = false;
        /// "01", "02" …
        QString position;
        /// How well the step's kind proves it was done, and why.
        QString proof;
        QString proofSymbol;
        QString proofReason;
        bool switchLocked = false;
        bool deleteLocked = false;
        bool canMoveUp = false;
        bool canMoveDown = false;
    };

    enum class Panel
    {
        none,
        schedule,
        step,
        add,
    };

    /// A kind card of the step-kind choice.
    struct KindChoice
    {
        StepKind kind;
        QString title;
        QString detail;
        QString symbol;
    };

    ComposerModel(PageContext& context,
                  FolderEditing& folders,
                  StepListEditing& steps,
                  QObject* parent = nullptr);
    /// A composer with operations of its own, for a page other than the ritual editor.
    explicit ComposerModel(PageContext& context, QObject* parent = nullptr);
    ~ComposerModel() override;

    /// Why the folder's schedule may not change now; nothing when it may.
    std::optional<QString> scheduleRestriction(const QString& folderID) const;
    ScheduleCard scheduleCard(const RitualFolder& folder) const;
    void openSchedule(const QString& folderID);

    /// The film cards say a switched-off step is passed over; the classic sections keep showing its problem
    /// or what it asks, since an incomplete step stays incomplete when switched back on.
    std::vector<StepCard> stepCards(const QString& folderID, WindowStyle style) const;

    /// The head of a folder's step list: its count and estimate, and its incomplete steps (switched-off
    /// ones included).
    struct StepSummary
    {
        /// "Aucune étape", "1 étape · environ N min", "N étapes · environ N min".
        QString title;
        QString note;
        /// How many steps would be passed over as they stand; nothing when none.
        std::optional<QString> incomplete;
        /// The morning's unlock rules show under the summary: asked for (advanced mode) or already in use.
        bool showsUnlockRules = false;
    };

    StepSummary stepSummary(const QString& folderID) const;
    void openStep(const QString& folderID, const QUuid& id);
    void openAdd(const QString& folderID);
    void setStepEnabled(const QUuid& id, bool enabled, const QString& folderID);
    void deleteStep(const QUuid& id, const QString& folderID);
    /// "« Titre » supprimée" while the last deleted step came from this folder.
    std::optional<QString> undoText(const QString& folderID) const;
    void restoreDeleted();
    bool dropOn(const QString& dragged, const QUuid& target, const QString& folderID);
    /// The menu's moves and copy act on the folder open in the editor.
    void moveStep(const QUuid& id, int offset);
    void duplicateStep(const QUuid& id);

    /// The panel the sheet shows now: none when its folder or step is gone, or is not the one selected.
    Panel panel() const;
    void close();

    /// A new schedule editor for the schedule panel's folder; null for another panel.
    std::unique_ptr<ScheduleEditor> scheduleEditor();
    /// Applies a schedule to the folder (as it stood when its editor opened); nothing, or the reason it was
    /// not applied.
    std::optional<QString> commitSchedule(const RitualFolder& folder,
                                          int startHour,
                                          int startMinute,
                                          int endHour,
                                          int endMinute,
                                          const std::set<int>& days);

    /// A new composer for the step panel's step; null for another panel.
    std::unique_ptr<StepComposer> stepComposer();

    static std::vector<KindChoice> kinds();
    /// Appends a step of `kind` to the add panel's folder and opens its composer; closes otherwise.
    void add(StepKind kind);

signals:
    void changed();
    /// The panel the sheet must show changed (or its step moved).
    void panelChanged();

private:
    void follow();

    PageContext& m_context;
    std::unique_ptr<FolderEditing> m_ownFolders;
    std::unique_ptr<StepListEditing> m_ownSteps;
    FolderEditing& m_folders;
    StepListEditing& m_steps;
};
