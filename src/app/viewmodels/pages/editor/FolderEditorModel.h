#pragma once

#include <optional>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QUuid>

#include "core/editor/BlockSection.h"
#include "core/editor/ScheduleFreeze.h"
#include "core/editor/UnlockRules.h"
#include "core/model/LockLook.h"
#include "core/model/RitualFolder.h"
#include "core/model/Step.h"

struct PageContext;
class WindowPolicy;
class FolderEditing;
class PageFlow;
class StepListEditing;

/// The editor of one open ritual folder: its four-stage flow (moment, steps, trial, options) and the
/// three-stage advanced form (identity, rules, management), with a night block's section and the morning
/// ritual's unlock rules. It reads the draft each time it is asked and changes it through the folder and
/// step-list operations. Made for one folder id; the page makes a new one when another folder opens.
class FolderEditorModel final : public QObject
{
    Q_OBJECT

public:
    /// `policy` decides whether a commitment freezes the morning folder's schedule.
    FolderEditorModel(PageContext& context,
                      FolderEditing& folders,
                      StepListEditing& steps,
                      QString folderID,
                      const WindowPolicy& policy,
                      QObject* parent = nullptr);
    ~FolderEditorModel() override;

    const QString& id() const { return m_id; }

    /// The folder as the draft holds it; nothing once it is gone.
    std::optional<RitualFolder> folder() const;
    bool isMorning() const;
    bool isBlock() const;

    PageFlow& flow() const { return *m_flow; }

    PageFlow& advancedFlow() const { return *m_advancedFlow; }

    /// The advanced form shows instead of the flow (asked for, or led there by a search result).
    bool showsAdvanced() const;
    void openAdvanced(std::optional<int> stage = std::nullopt);
    void closeAdvanced();

    /// The folder's name as shown: "Matin" or "Sans nom" when empty.
    QString title() const;
    QString symbol() const;
    QString color() const;
    QString name() const;
    void setName(const QString& name);
    QString stateLabel() const;
    QString momentText() const;
    /// The refusal or notice shown at the foot of every stage.
    std::optional<QString> message() const;

    // Steps.
    std::vector<Step> steps() const;

    StepListEditing& stepList() const { return m_steps; }

    static QString summary(const Step& step);

    // Trial.
    /// The steps as the lock plays them and the look it draws them in, for the miniature and the dry run.
    std::vector<Step> trialSteps() const;
    LockLook trialLook() const;
    bool canTry() const;
    void tryIt();

    // Options.
    QString pauseTitle() const;
    QString pauseSymbol() const;
    bool canPause() const;
    void togglePause();

    // Identity.
    static QStringList colorKeys();
    static QStringList symbols();
    void setColor(const QString& key);
    void setSymbol(const QString& name);

    // Schedule.
    /// "window · days · N étapes" (a night block's difficulty instead of its steps).
    QString detail() const;
    /// A program as it will stand once its pending change applies: what its time and day controls show.
    std::optional<Program> shownSchedule() const;
    /// The morning ritual's time, or the shown start (`start`) or end of a program's window.
    QTime time(bool start) const;
    /// Sets the morning time, or one end of a program's window through the program rule.
    void setTime(bool start, const QTime& time);
    /// The morning ritual's active days in their stored order, or the shown days of a program.
    std::vector<int> days() const;
    /// Sets the morning days (refused when a program would then cover the morning) or a program's.
    void setDays(const std::vector<int>& days);

    /// The schedule's controls take changes: not due now, and no commitment (the classic layout leaves the
    /// morning folder's open during one).
    bool scheduleEditable() const { return scheduleFreeze().editable; }

    /// "Aucun jour coché : ce zelmar ne se déclenchera pas." for a program without a day.
    std::optional<QString> noDaysWarning() const;

    // Rules.
    /// The lock line under the schedule: why it is frozen, or that the times stored at the commitment apply.
    std::optional<QString> frozenNotice() const { return scheduleFreeze().notice; }

    QString why() const;
    void setWhy(const QString& why);
    UnlockRules unlockRules() const;
    /// The morning editor shows its unlock rules in the advanced mode, or once either rule is set.
    bool showsUnlockRules() const;
    void setRequiredSteps(qint64 steps);
    void setRelockAfter(qint64 minutes);
    /// "Engagé : tu peux modifier tes étapes, pas en avoir moins qu'à la signature (N)." while committed.
    std::optional<QString> signedNotice() const;

    // Night block.
    int difficultyIndex() const;
    QStringList difficultyLabels() const;
    QString difficultyDetail() const;
    /// While a commitment runs only a difficulty at least as strict as the block's is offered.
    bool difficultyOffered(int index) const;
    void setDifficulty(int index);
    std::vector<BlockSection::Choice> warningChoices() const;
    qint64 warning() const;
    void setWarning(qint64 minutes);
    std::optional<QString> pendingNotice() const;
    void keepCurrentSchedule();

    // Management.
    bool switchOn() const;
    bool switchEnabled() const;
    void setSwitch(bool on);
    bool canTrial() const;
    void trial();
    bool canDelete() const;
    /// Why deleting is impossible now; nothing when it is possible.
    std::optional<QString> deleteHint() const;

signals:
    void changed();

private:
    std::optional<Program> program() const;
    ScheduleFreeze::Verdict scheduleFreeze() const;

    PageContext& m_context;
    FolderEditing& m_folders;
    StepListEditing& m_steps;
    QString m_id;
    const WindowPolicy& m_policy;
    PageFlow* m_flow = nullptr;
    PageFlow* m_advancedFlow = nullptr;
};
