/*
 * Turns the settings draft into what a step and schedule editor shows, and sends its edits back
 * through the folder and step-list helpers. Cards and summaries are rebuilt from the draft at each
 * call. The open side panel lives in the window's ritual editor state, and panel() decides whether
 * it can still be shown before scheduleEditor() or stepComposer() builds an editor for it. Those
 * editors hold callbacks into this object, so it must outlive them. `changed` covers the content,
 * `panelChanged` the side panel.
 */
#include "app/viewmodels/pages/editor/ComposerModel.h"

#include <algorithm>

#include "app/viewmodels/pages/editor/FolderEditing.h"
#include "app/viewmodels/pages/editor/ScheduleEditor.h"
#include "app/viewmodels/pages/editor/StepComposer.h"
#include "app/viewmodels/pages/editor/StepListEditing.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/DraftSave.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/editor/ProgramChange.h"
#include "core/editor/ScheduleFreeze.h"
#include "core/editor/StepList.h"
#include "core/editor/UnlockRules.h"
#include "core/policy/RitualClockInput.h"
#include "core/policy/StepRules.h"
#include "core/records/RitualLength.h"
#include "core/shell/PageRules.h"
#include "core/store/Store.h"
#include "core/text/DayLabels.h"

namespace {

QString gone()
{
    return ComposerModel::tr("Ce zelmar n’est plus disponible.");
}

// Each number is padded to two digits: 7, 5, 9 and 30 give "07:05 — 09:30".
QString window(qint64 startHour, qint64 startMinute, qint64 endHour, qint64 endMinute)
{
    return QStringLiteral("%1:%2 — %3:%4")
        .arg(startHour, 2, 10, QLatin1Char('0'))
        .arg(startMinute, 2, 10, QLatin1Char('0'))
        .arg(endHour, 2, 10, QLatin1Char('0'))
        .arg(endMinute, 2, 10, QLatin1Char('0'));
}

bool isMorning(const QString& id)
{
    return id == QLatin1String(RitualFolder::morningID);
}

// A set iterates in ascending order without repeats, so the list comes out sorted and unique.
std::vector<qint64> dayList(const std::set<int>& days)
{
    return {days.begin(), days.end()};
}

}  // namespace

// Works on helpers owned by the caller, which must outlive this model because only references are
// kept. Sharing the step helper also shares its last deletion, which undoText() reads.
ComposerModel::ComposerModel(PageContext& context,
                             FolderEditing& folders,
                             StepListEditing& steps,
                             QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_folders(folders)
    , m_steps(steps)
{
    follow();
}

// Owns its helpers instead of borrowing them. Members are initialised in the order the class
// declares them, not the order written here, so m_ownFolders has to be declared before m_ownSteps,
// and both before the references taken from them.
ComposerModel::ComposerModel(PageContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_ownFolders(std::make_unique<FolderEditing>(context))
    , m_ownSteps(std::make_unique<StepListEditing>(context, *m_ownFolders))
    , m_folders(*m_ownFolders)
    , m_steps(*m_ownSteps)
{
    follow();
}

ComposerModel::~ComposerModel() = default;

void ComposerModel::follow()
{
    MainModel& model = m_context.model;
    connect(&model.settingsDraft(), &SettingsDraft::draftChanged, this, &ComposerModel::changed);
    connect(&model.commitment(), &CommitmentFlow::engagementChanged, this, &ComposerModel::changed);
    connect(&model.ritualEditor(), &RitualEditorState::folderIDChanged, this, &ComposerModel::changed);
    connect(
        &model.ritualEditor(), &RitualEditorState::composerPanelChanged, this, &ComposerModel::panelChanged);
    // The selected folder drives both signals: the content changes with it, and panel() hides a
    // step or add panel whose folder is no longer the selected one.
    connect(&model.ritualEditor(), &RitualEditorState::folderIDChanged, this, &ComposerModel::panelChanged);
}

std::optional<QString> ComposerModel::scheduleRestriction(const QString& folderID) const
{
    if (!m_folders.folder(folderID)) {
        return gone();
    }
    // The stored folder decides whether it is due: an unsaved edit does not make it run now. The composer's
    // schedule sheet belongs to the film layout, which freezes the morning folder too.
    const bool due = m_folders.state(folderID).kind == FolderState::Kind::due;
    return ScheduleFreeze::of(
               due, m_context.engaged(), isMorning(folderID), ScheduleFreeze::EngagedMorning::frozen)
        .notice;
}

ComposerModel::ScheduleCard ComposerModel::scheduleCard(const RitualFolder& folder) const
{
    // A folder without a program takes its hours from the draft's own start time. It has a single
    // time and no end, so the card shows no window.
    if (!folder.program) {
        const Config& draft = m_context.model.settingsDraft().draft();
        return {
            RitualClockInput::format(static_cast<int>(draft.resetHour), static_cast<int>(draft.resetMinute)),
            DayLabels::daysLabel(draft.activeWeekdays),
            std::nullopt};
    }
    const Program& own = *folder.program;
    const Program upcoming = ProgramChange::upcoming(own);
    // The card leads with the upcoming hours and days. While a change is pending, the program's
    // own fields are still the current hours, and they are added below so that both can be read.
    ScheduleCard card{window(upcoming.startHour, upcoming.startMinute, upcoming.endHour, upcoming.endMinute),
                      DayLabels::daysLabel(dayList(upcoming.weekdays)),
                      std::nullopt};
    if (own.pending) {
        card.currentHours = window(own.startHour, own.startMinute, own.endHour, own.endMinute);
    }
    return card;
}

void ComposerModel::openSchedule(const QString& folderID)
{
    m_context.model.ritualEditor().setComposerPanel(RitualComposerPanel::schedule(folderID));
}

std::vector<ComposerModel::StepCard> ComposerModel::stepCards(const QString& folderID,
                                                              WindowStyle style) const
{
    const std::vector<Step> steps = StepList::of(m_context.model.settingsDraft().draft(), folderID).steps();
    // Asked once for the whole folder, as the answer does not depend on the step; the switch lock
    // is asked for each step.
    const bool deleteLocked = m_steps.deleteLocked(folderID);
    const bool classic = style == WindowStyle::classic;
    std::vector<StepCard> cards;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        StepCard card;
        card.step = step;
        const QString kind = StepKinds::label(step.kind);
        // A list of one step goes through the same estimate as the whole ritual in stepSummary().
        const QString minutes = QString::number(RitualLength::minutes({step}));
        card.title = classic                ? tr("Étape %1 · %2").arg(i + 1).arg(kind)
                     : step.title.isEmpty() ? kind
                                            : step.title;
        const std::optional<QString> issue = StepRules::issue(step);
        // The order of these cases decides what wins. Outside the classic style a disabled step is
        // described as skipped and carries no warning, even if it is incomplete; in the classic
        // style an issue is shown whether the step is enabled or not.
        if (!step.enabled && !classic) {
            card.detail = tr("Désactivée : passée sur le verrou");
        } else if (issue) {
            card.detail = *issue;
            card.warning = true;
        } else if (classic) {
            card.detail = StepRules::detail(step.kind) + u' ' + StepRules::proofReason(step.kind)
                          + tr(" Environ ") + minutes + tr(" min.");
        } else {
            card.detail = kind + tr(" · environ ") + minutes + tr(" min");
        }
        // The position counts from 1 with two digits, so the first card reads "01" and the tenth
        // "10".
        card.position = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        const ProofStrength proof = StepRules::proof(step.kind);
        card.proof = ProofStrengths::label(proof);
        card.proofSymbol = ProofStrengths::symbol(proof);
        card.proofReason = StepRules::proofReason(step.kind);
        card.switchLocked = m_steps.switchLocked(step, folderID);
        card.deleteLocked = deleteLocked;
        card.canMoveUp = i != 0;
        // With three steps, the card at index 2 gives 3 != 3 and cannot move down. A single step
        // can move neither way.
        card.canMoveDown = i + 1 != steps.size();
        cards.push_back(std::move(card));
    }
    return cards;
}

ComposerModel::StepSummary ComposerModel::stepSummary(const QString& folderID) const
{
    const std::vector<Step> steps = StepList::of(m_context.model.settingsDraft().draft(), folderID).steps();
    // The lock's own estimate, so that the editor and the lock never tell two lengths for one ritual.
    const int minutes = RitualLength::minutes(steps);
    int incomplete = 0;
    for (const Step& step : steps) {
        incomplete += StepRules::issue(step) ? 1 : 0;
    }
    StepSummary summary;
    if (steps.empty()) {
        // The minutes are left out when there are no steps, and one step has its own wording
        // because the plural text would not fit it.
        summary.title = tr("Aucune étape");
    } else if (steps.size() == 1) {
        summary.title = tr("1 étape · environ %1 min").arg(minutes);
    } else {
        summary.title = tr("%1 étapes · environ %2 min").arg(steps.size()).arg(minutes);
    }
    summary.note = isMorning(folderID)
                       ? tr("Ce que tu fais chaque matin avant de pouvoir utiliser ton ordinateur. Tout "
                            "s'enregistre au fur et à mesure.")
                       : tr("Ce que tu fais au début de la plage avant de retrouver ton ordinateur. Tout "
                            "s'enregistre au fur et à mesure.");
    const Config& draft = m_context.model.settingsDraft().draft();
    // The unlock rules belong to the morning folder alone; for any other folder this stays false
    // whatever the draft holds.
    summary.showsUnlockRules = isMorning(folderID) && UnlockRules::shown(draft);
    if (incomplete == 1) {
        summary.incomplete = tr("1 étape incomplète : le matin, elle serait passée. Complète-la ci-dessous.");
    } else if (incomplete > 1) {
        summary.incomplete =
            tr("%1 étapes incomplètes : le matin, elles seraient passées. Complète-les ci-dessous.")
                .arg(incomplete);
    }
    return summary;
}

void ComposerModel::openStep(const QString& folderID, const QUuid& id)
{
    m_context.model.ritualEditor().setComposerPanel(RitualComposerPanel::step(folderID, id));
}

void ComposerModel::openAdd(const QString& folderID)
{
    m_context.model.ritualEditor().setComposerPanel(RitualComposerPanel::add(folderID));
}

void ComposerModel::setStepEnabled(const QUuid& id, bool enabled, const QString& folderID)
{
    m_steps.setEnabled(id, enabled, folderID);
}

void ComposerModel::deleteStep(const QUuid& id, const QString& folderID)
{
    m_steps.deleteStep(id, folderID);
    // undoText() reads the deletion kept by m_steps, and follow() connects nothing from m_steps,
    // so the change is announced here. restoreDeleted() does the same.
    emit changed();
}

std::optional<QString> ComposerModel::undoText(const QString& folderID) const
{
    const std::optional<StepListEditing::Deleted>& deleted = m_steps.deleted();
    // The undo line appears only in the folder the step was deleted from, not in another one
    // opened since.
    if (!deleted || deleted->folder != folderID) {
        return std::nullopt;
    }
    const Step& step = deleted->step;
    const QString title = step.title.isEmpty() ? StepKinds::label(step.kind) : step.title;
    return tr("« %1 » supprimée").arg(title);
}

void ComposerModel::restoreDeleted()
{
    m_steps.restoreDeleted();
    emit changed();
}

bool ComposerModel::dropOn(const QString& dragged, const QUuid& target, const QString& folderID)
{
    return m_steps.dropOn(dragged, target, folderID);
}

void ComposerModel::moveStep(const QUuid& id, int offset)
{
    m_steps.move(id, offset);
}

void ComposerModel::duplicateStep(const QUuid& id)
{
    m_steps.duplicate(id);
}

// Decides what can be shown now, rather than what was last asked for: a panel whose folder or step
// has gone reads as none, while the stored request stays as it is. The functions that build the
// editors rely on this check before they dereference the panel.
ComposerModel::Panel ComposerModel::panel() const
{
    const MainModel& model = m_context.model;
    const std::optional<RitualComposerPanel>& panel = model.ritualEditor().composerPanel();
    if (!panel) {
        return Panel::none;
    }
    const std::optional<RitualFolder> folder = m_folders.folder(panel->folderID);
    if (!folder) {
        return Panel::none;
    }
    // The step and add panels need their folder to be the selected one. The schedule panel does
    // not, so it can open for a folder that is not selected.
    const bool selected = model.ritualEditor().folderID() == panel->folderID;
    switch (panel->kind) {
    case RitualComposerPanel::Kind::schedule:
        return Panel::schedule;
    case RitualComposerPanel::Kind::step: {
        // The step may have been deleted while its panel was open; without this lookup the panel
        // would stay up for a step the draft no longer holds.
        const bool holds =
            StepList::of(model.settingsDraft().draft(), panel->folderID).find(panel->stepID) != nullptr;
        return selected && holds ? Panel::step : Panel::none;
    }
    case RitualComposerPanel::Kind::add:
        return selected ? Panel::add : Panel::none;
    }
    return Panel::none;
}

void ComposerModel::close()
{
    m_context.model.ritualEditor().setComposerPanel(std::nullopt);
}

std::unique_ptr<ScheduleEditor> ComposerModel::scheduleEditor()
{
    // This check is also what makes the two dereferences below valid: panel() answers schedule
    // only when a panel is set and its folder exists.
    if (panel() != Panel::schedule) {
        return nullptr;
    }
    const QString id = m_context.model.ritualEditor().composerPanel()->folderID;
    const RitualFolder folder = *m_folders.folder(id);
    const std::optional<QString> restriction = scheduleRestriction(id);
    ScheduleEditor::Setup setup;
    setup.hasEnd = folder.program.has_value();
    setup.canEdit = !restriction;
    setup.restriction = restriction;
    if (folder.program) {
        // The fields start from the upcoming program, so reopening the sheet shows the hours last
        // asked for and not those a pending change will replace.
        const Program upcoming = ProgramChange::upcoming(*folder.program);
        setup.startHour = static_cast<int>(upcoming.startHour);
        setup.startMinute = static_cast<int>(upcoming.startMinute);
        setup.endHour = static_cast<int>(upcoming.endHour);
        setup.endMinute = static_cast<int>(upcoming.endMinute);
        setup.days = upcoming.weekdays;
    } else {
        const Config& draft = m_context.model.settingsDraft().draft();
        setup.startHour = static_cast<int>(draft.resetHour);
        setup.startMinute = static_cast<int>(draft.resetMinute);
        for (const qint64 day : draft.activeWeekdays) {
            setup.days.insert(static_cast<int>(day));
        }
    }
    // The folder is captured by value, since this callback runs long after the function has
    // returned. commitSchedule() then uses the copy for its id and program and checks again that
    // the folder exists.
    setup.commit = [this, folder](int sh, int sm, int eh, int em, const std::set<int>& days) {
        return commitSchedule(folder, sh, sm, eh, em, days);
    };
    setup.close = [this] {
        close();
    };
    return std::make_unique<ScheduleEditor>(std::move(setup));
}

// Applies the edited hours in two steps: first to the draft, then to the store, and only if the
// draft really took them. Returns nothing on success, otherwise the text to show. The folder and
// the restriction are checked again, as either may have changed while the sheet was open.
std::optional<QString> ComposerModel::commitSchedule(const RitualFolder& folder,
                                                     int startHour,
                                                     int startMinute,
                                                     int endHour,
                                                     int endMinute,
                                                     const std::set<int>& days)
{
    MainModel& model = m_context.model;
    // Refuses only when both fail: the folder is not the selected one and the window is not on the
    // schedule page either.
    if (model.ritualEditor().folderID() != folder.id && model.navigation().page() != Page::schedule) {
        return gone();
    }
    if (!m_folders.folder(folder.id)) {
        return gone();
    }
    if (const std::optional<QString> restriction = scheduleRestriction(folder.id)) {
        return restriction;
    }
    // Cleared first, so that a message found at the end comes from this attempt and not from an
    // earlier edit.
    model.ritualEditor().setFolderMessage(std::nullopt);
    // An empty result means saved. On failure the draft's own error is preferred, with a general
    // sentence when it has none.
    const auto saved = [&]() -> std::optional<QString> {
        if (DraftSave::saveChange(model, m_context.store, m_context.now())) {
            return std::nullopt;
        }
        return model.settingsDraft().saveError().value_or(tr("Ces horaires n’ont pas pu être appliqués."));
    };
    if (!folder.program) {
        // The return value is dropped on purpose; reading the draft back decides. If 07:30 was
        // asked for and the draft still holds 07:00, nothing is saved and the folder message is
        // returned instead.
        static_cast<void>(m_folders.setMorningSchedule(startHour, startMinute, dayList(days)));
        const Config& draft = model.settingsDraft().draft();
        const std::set<int> stored(draft.activeWeekdays.begin(), draft.activeWeekdays.end());
        if (draft.resetHour == startHour && draft.resetMinute == startMinute && stored == days) {
            return saved();
        }
    } else {
        m_folders.updateProgram(folder.program->id, [=](Program& program) {
            program.startHour = startHour;
            program.startMinute = startMinute;
            program.endHour = endHour;
            program.endMinute = endMinute;
            program.weekdays = days;
        });
        // The program is looked up again by id, because `folder` is a copy taken when the sheet
        // opened and does not show the update just made.
        const std::vector<Program>& programs = model.settingsDraft().draft().programs;
        const auto found = std::ranges::find_if(
            programs, [&folder](const Program& program) { return program.id == folder.program->id; });
        if (found != programs.end()) {
            // Compared through the upcoming program, the same reading that filled the sheet. The
            // program's own fields may still hold the current hours while a change is pending, and
            // would then look like a refusal.
            const Program upcoming = ProgramChange::upcoming(*found);
            if (upcoming.startHour == startHour && upcoming.startMinute == startMinute
                && upcoming.endHour == endHour && upcoming.endMinute == endMinute
                && upcoming.weekdays == days) {
                return saved();
            }
        }
    }
    return model.ritualEditor().folderMessage().value_or(tr("Ces horaires n’ont pas pu être appliqués."));
}

std::unique_ptr<StepComposer> ComposerModel::stepComposer()
{
    if (panel() != Panel::step) {
        return nullptr;
    }
    // A copy, because the panel can be closed or replaced while the composer lives. For the same
    // reason the lambdas below capture the ids by value and look everything else up when called.
    const RitualComposerPanel opened = *m_context.model.ritualEditor().composerPanel();
    const QString folderID = opened.folderID;
    const QUuid id = opened.stepID;
    const bool morning = isMorning(folderID);
    const auto selected = [this, folderID] {
        return m_context.model.ritualEditor().folderID() == folderID;
    };
    // The position is found afresh on each call and not stored, since a move, an insertion or a
    // deletion would make a stored index point at another step.
    const auto index = [this, folderID, id] {
        return StepList::of(m_context.model.settingsDraft().draft(), folderID).indexOf(id);
    };
    const auto count = [this, folderID] {
        return StepList::of(m_context.model.settingsDraft().draft(), folderID).steps().size();
    };
    // In the morning folder under a commitment, a step can go only while more steps remain than
    // were signed. With 3 signed, a list of 4 gives 3 >= 4, so one may be deleted; at 3 steps the
    // deletion is held.
    const auto held = [this, morning, count] {
        return morning && m_context.engaged()
               && PageRules::signedStepCount(m_context.model.commitment().engagement())
                      >= static_cast<int>(count());
    };
    StepComposer::Host host;
    host.read = [this, id] {
        return m_steps.step(id);
    };
    host.write = [this](const Step& step) {
        m_steps.setStep(step);
    };
    host.canMoveUp = [index] {
        // A step that is no longer found counts as position 0, so it cannot move up, in line with
        // canMoveDown below.
        return index().value_or(0) != 0;
    };
    host.canMoveDown = [index, count] {
        const std::optional<std::size_t> at = index();
        // For three steps, index 1 gives 2 < 3 and may move down, while index 2 gives 3 < 3 and
        // may not.
        return at && *at + 1 < count();
    };
    host.canDelete = [held] {
        return !held();
    };
    const auto move = [this, selected, id](int offset) {
        // The move names only the step, not its folder, so it goes ahead only while the panel's
        // folder is still selected; otherwise the composer closes. After a move, `panelChanged` is
        // emitted because the answers of canMoveUp and canMoveDown may have changed.
        if (selected()) {
            m_steps.move(id, offset);
            emit panelChanged();
        } else {
            close();
        }
    };
    host.moveUp = [move] {
        move(-1);
    };
    host.moveDown = [move] {
        move(1);
    };
    host.duplicate = [this, selected, index, id] {
        // If the folder or the step has gone, nothing is copied, but the composer closes either
        // way.
        if (selected() && index()) {
            m_steps.duplicate(id);
        }
        close();
    };
    // Removed here, a step leaves no undo: only a card's deletion does.
    host.remove = [this, selected, index, held, id] {
        if (selected() && index()) {
            // Asked again at the click, since a commitment may have begun after canDelete was
            // read. This is the one path that leaves the composer open, because the step is still
            // there.
            if (held()) {
                return;
            }
            std::vector<Step> steps = m_steps.steps();
            std::erase_if(steps, [&id](const Step& step) { return step.id == id; });
            m_steps.setSteps(steps);
        }
        close();
    };
    host.done = [this] {
        close();
    };
    return std::make_unique<StepComposer>(std::move(host));
}

std::vector<ComposerModel::KindChoice> ComposerModel::kinds()
{
    std::vector<KindChoice> choices;
    for (const StepKind kind : StepKinds::all) {
        choices.push_back({kind, StepKinds::label(kind), StepRules::detail(kind), StepKinds::symbol(kind)});
    }
    return choices;
}

// Appends a step of this kind and, on success, turns the add panel into that step's own panel. Any
// failed condition closes the panel and leaves the steps as they were.
void ComposerModel::add(StepKind kind)
{
    const MainModel& model = m_context.model;
    // Copied, so that the folder's id is still at hand for openStep() whatever happens to the
    // panel in between.
    const std::optional<RitualComposerPanel> opened = model.ritualEditor().composerPanel();
    if (!opened || model.ritualEditor().folderID() != opened->folderID) {
        close();
        return;
    }
    const std::optional<RitualFolder> folder = m_folders.folder(opened->folderID);
    // A folder whose program is a block takes no new step here; a folder without a program passes
    // this test.
    if (!folder || (folder->program && folder->program->isBlock())) {
        close();
        return;
    }
    const std::optional<QUuid> added = m_steps.append(kind);
    // Without an id there is no step to open, so an append that gave none ends with the panel
    // closed.
    if (!added) {
        close();
        return;
    }
    openStep(opened->folderID, *added);
}
