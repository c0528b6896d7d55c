/*
 * Serves the page of one folder, whose id is fixed at construction, and keeps no copy of the
 * folder: getters read the draft, the store or the engagement anew at each call. Edits go through
 * FolderEditing, which sets the draft; the draft's signal then comes back as changed and the page
 * reads again. The morning's time and days are fields of the settings, while another folder's
 * belong to its program, so the schedule methods branch on isMorning. The two page flows keep
 * their stage in the ritual editor state, not here, so it outlasts this object.
 */
#include "app/viewmodels/pages/editor/FolderEditorModel.h"

#include <algorithm>

#include <QCoreApplication>

#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/pages/editor/FolderEditing.h"
#include "app/viewmodels/pages/editor/StepListEditing.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/WindowPolicy.h"
#include "core/editor/FolderOperations.h"
#include "core/editor/ProgramChange.h"
#include "core/model/Plan.h"
#include "core/policy/Blocks.h"
#include "core/policy/RitualConflicts.h"
#include "core/policy/Rituals.h"
#include "core/shell/FolderDetail.h"
#include "core/shell/PageRules.h"
#include "core/store/Store.h"

namespace {

// Opened by trial through the context's openAddress, as a way to try a block.
const char* const trialAddress = "zelmar://essai-blocage";

}  // namespace

FolderEditorModel::FolderEditorModel(PageContext& context,
                                     FolderEditing& folders,
                                     StepListEditing& steps,
                                     QString folderID,
                                     const WindowPolicy& policy,
                                     QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_folders(folders)
    , m_steps(steps)
    , m_id(std::move(folderID))
    , m_policy(policy)
{
    // The lambdas below hold this reference, so the model must outlive both flows, which are
    // children of this object.
    MainModel& model = context.model;
    // title and symbol can be called here because the initializer list has already set the folder
    // operations and the id they read.
    m_flow = new PageFlow(title(),
                          symbol(),
                          {tr("Moment"), tr("Étapes"), tr("Essayer"), tr("Options")},
                          tr("Terminer"),
                          {[&model] { return model.ritualEditor().folderFlowStep(); },
                           [&model](int stage) {
                               model.ritualEditor().setFolderFlowStep(stage);
                           }},
                          this);
    // The stage can also be set from outside the flow, so the flow has to follow the state's
    // signal to stay in step.
    m_flow->follow(&model.ritualEditor(), &RitualEditorState::folderFlowStepChanged);
    // Finishing the main flow closes the folder by clearing the open id; finishing the advanced
    // one below only leaves the advanced part.
    connect(m_flow, &PageFlow::finished, this, [&model] { model.ritualEditor().setFolderID(std::nullopt); });

    m_advancedFlow = new PageFlow(title(),
                                  symbol(),
                                  {tr("Identité"), tr("Règles"), tr("Gérer")},
                                  tr("Terminer"),
                                  {[&model] { return model.ritualEditor().folderOptionsStep(); },
                                   [&model](int stage) {
                                       model.ritualEditor().setFolderOptionsStep(stage);
                                   }},
                                  this);
    // openAdvanced writes this stage directly into the state, and the flow learns of it through
    // this signal.
    m_advancedFlow->follow(&model.ritualEditor(), &RitualEditorState::folderOptionsStepChanged);
    connect(m_advancedFlow, &PageFlow::finished, this, &FolderEditorModel::closeAdvanced);

    // These signals cover what the getters read: the draft for most values, the search target for
    // showsAdvanced, the engagement for what it locks.
    connect(&model.settingsDraft(), &SettingsDraft::draftChanged, this, &FolderEditorModel::changed);
    connect(&model.navigation(), &Navigation::searchTargetChanged, this, &FolderEditorModel::changed);
    connect(&model.commitment(), &CommitmentFlow::engagementChanged, this, &FolderEditorModel::changed);
    for (const auto signal :
         {&RitualEditorState::folderMessageChanged, &RitualEditorState::composerAdvancedChanged}) {
        connect(&model.ritualEditor(), signal, this, &FolderEditorModel::changed);
    }
    // The headers name the folder as it is now: a rename or a new icon shows at once.
    connect(this, &FolderEditorModel::changed, this, [this] {
        // Once the folder is deleted title and symbol return empty strings, so the headers keep
        // their last text instead of going blank.
        if (folder()) {
            m_flow->setHeading(title(), symbol());
            m_advancedFlow->setHeading(title(), symbol());
        }
    });
}

FolderEditorModel::~FolderEditorModel() = default;

std::optional<RitualFolder> FolderEditorModel::folder() const
{
    return m_folders.folder(m_id);
}

std::optional<Program> FolderEditorModel::program() const
{
    const std::optional<RitualFolder> found = folder();
    return found ? found->program : std::nullopt;
}

bool FolderEditorModel::isMorning() const
{
    // Decided by the id alone, so it holds even when the draft cannot supply the folder.
    return m_id == QLatin1String(RitualFolder::morningID);
}

bool FolderEditorModel::isBlock() const
{
    const std::optional<Program> found = program();
    return found && found->isBlock();
}

bool FolderEditorModel::showsAdvanced() const
{
    // The advanced part shows either because it was opened by hand or because a search target is
    // set.
    return m_context.model.ritualEditor().composerAdvanced()
           || m_context.model.navigation().searchTarget().has_value();
}

void FolderEditorModel::openAdvanced(std::optional<int> stage)
{
    // The stage is set before the panel shows, so that it opens there; with no stage given, it
    // opens where it was last left.
    if (stage) {
        m_context.model.ritualEditor().setFolderOptionsStep(*stage);
    }
    m_context.model.ritualEditor().setComposerAdvanced(true);
}

void FolderEditorModel::closeAdvanced()
{
    // Both must be cleared, since either one alone keeps showsAdvanced true.
    m_context.model.ritualEditor().setComposerAdvanced(false);
    m_context.model.navigation().setSearchTarget(std::nullopt);
}

QString FolderEditorModel::title() const
{
    const std::optional<RitualFolder> found = folder();
    return found ? found->name : QString();
}

QString FolderEditorModel::symbol() const
{
    const std::optional<RitualFolder> found = folder();
    return found ? found->symbol : QString();
}

QString FolderEditorModel::color() const
{
    const std::optional<RitualFolder> found = folder();
    return found ? found->color : QString();
}

QString FolderEditorModel::name() const
{
    // Read through the same folder operations that rename writes with, whereas title takes the
    // name from the folder itself.
    return m_folders.name(m_id);
}

void FolderEditorModel::setName(const QString& name)
{
    m_folders.rename(m_id, name);
}

QString FolderEditorModel::stateLabel() const
{
    const std::optional<RitualFolder> found = folder();
    // The state is judged on the stored folder but the switch position comes from the draft; a
    // missing folder counts as switched off.
    return m_folders.state(m_id).label(found && found->enabled, m_context.locale(), m_context.homeZone);
}

QString FolderEditorModel::momentText() const
{
    // The morning is recognised by id and a block by its program; what remains gets the text of a
    // slot that locks the computer.
    if (isMorning()) {
        return tr(
            "Le zelmar du matin revient chaque jour à cette heure et reste dû jusqu'à ce qu'il soit fait.");
    }
    if (isBlock()) {
        return tr(
            "Jours où le blocage commence. Une plage qui passe minuit compte pour le jour où elle commence.");
    }
    return tr(
        "Quand la plage commence, l'ordinateur se verrouille, même en pleine utilisation, jusqu'à ce que "
        "les étapes soient faites. Ensuite il reste libre jusqu'à la fin de la plage.");
}

std::optional<QString> FolderEditorModel::message() const
{
    // There is one message for the whole ritual editor, so it may come from an action on another
    // folder.
    return m_context.model.ritualEditor().folderMessage();
}

std::vector<Step> FolderEditorModel::steps() const
{
    // No id is passed: the step operations choose the folder themselves, so this model must be the
    // one of the folder they act on.
    return m_steps.steps();
}

QString FolderEditorModel::summary(const Step& step)
{
    return PageRules::summary(step);
}

bool FolderEditorModel::canTry() const
{
    return !steps().empty();
}

void FolderEditorModel::tryIt()
{
    if (!canTry()) {
        return;
    }
    const Config& draft = m_context.model.settingsDraft().draft();
    // Only the morning has a required number of steps: with requiredSteps at 3 the preview gets 3
    // for the morning and 0 for a program.
    const int required = isMorning() ? static_cast<int>(draft.requiredSteps) : 0;
    m_context.model.showPreview(trialSteps(), title(), trialLook(), required);
}

std::vector<Step> FolderEditorModel::trialSteps() const
{
    // The preview runs the steps the plan would execute, while canTry looks at the list as edited.
    return Plan::executionSteps(steps());
}

LockLook FolderEditorModel::trialLook() const
{
    // The local copy must live until the look is built, because only a pointer to it is passed. A
    // folder without a program passes null, and the general look comes from the stored settings,
    // not the draft.
    const std::optional<Program> own = program();
    return LockLook::forProgram(own ? &*own : nullptr, m_context.store.config().lockLook).effective();
}

QString FolderEditorModel::pauseTitle() const
{
    const std::optional<Program> own = program();
    // The text names the action, not the state: an enabled program offers a pause, anything else
    // offers activation.
    return own && own->enabled ? tr("Mettre ce zelmar en pause") : tr("Activer ce zelmar");
}

QString FolderEditorModel::pauseSymbol() const
{
    const std::optional<Program> own = program();
    return own && own->enabled ? QStringLiteral("pause.circle") : QStringLiteral("play.circle");
}

bool FolderEditorModel::canPause() const
{
    // Needs a program, so the morning cannot be paused here, and neither a due folder nor an
    // engagement allows it.
    return program().has_value() && m_folders.state(m_id).kind != FolderState::Kind::due
           && !m_context.engaged();
}

void FolderEditorModel::togglePause()
{
    // canPause is asked again at the moment of the click, as the folder may have become due since
    // the button was drawn.
    if (const std::optional<Program> own = program(); own && canPause()) {
        m_folders.updateProgram(own->id, ProgramChange::flipEnabled());
    }
}

QStringList FolderEditorModel::colorKeys()
{
    return Rituals::colorKeys();
}

QStringList FolderEditorModel::symbols()
{
    return Rituals::symbols();
}

void FolderEditorModel::setColor(const QString& key)
{
    // Only the colour is given; the absent symbol marks it as not part of this edit. setSymbol
    // does the reverse.
    m_folders.setLook(m_id, std::nullopt, key);
}

void FolderEditorModel::setSymbol(const QString& name)
{
    m_folders.setLook(m_id, name, std::nullopt);
}

QString FolderEditorModel::detail() const
{
    const std::optional<RitualFolder> found = folder();
    return found ? FolderDetail::line(*found, m_context.model.settingsDraft().draft()) : QString();
}

std::optional<Program> FolderEditorModel::shownSchedule() const
{
    // Gives the program with its waiting change applied. The time, the days and the warning about
    // no days all read it, so an edit put off until tomorrow shows in the fields at once.
    const std::optional<Program> own = program();
    return own ? std::optional<Program>(ProgramChange::upcoming(*own)) : std::nullopt;
}

QTime FolderEditorModel::time(bool start) const
{
    // The morning has a single time, so start makes no difference to it.
    if (isMorning()) {
        const Config& draft = m_context.model.settingsDraft().draft();
        return QTime(static_cast<int>(draft.resetHour), static_cast<int>(draft.resetMinute));
    }
    const std::optional<Program> shown = shownSchedule();
    if (!shown) {
        // Midnight stands in when the program is gone, so the caller still receives a valid time.
        return QTime(0, 0);
    }
    return start ? QTime(static_cast<int>(shown->startHour), static_cast<int>(shown->startMinute))
                 : QTime(static_cast<int>(shown->endHour), static_cast<int>(shown->endMinute));
}

void FolderEditorModel::setTime(bool start, const QTime& time)
{
    // An invalid QTime gives -1 for its hour and minute, which must not reach the settings.
    if (!time.isValid() || !scheduleEditable()) {
        return;
    }
    if (isMorning()) {
        // The morning's time and days are set together, so the days are passed back as they stand
        // in the draft. The result can be dropped because a refusal is already in the folder
        // message.
        static_cast<void>(m_folders.setMorningSchedule(
            time.hour(), time.minute(), m_context.model.settingsDraft().draft().activeWeekdays));
    } else if (const std::optional<Program> own = program()) {
        m_folders.updateProgram(own->id, ProgramChange::setTime(start, time.hour(), time.minute()));
    }
}

std::vector<int> FolderEditorModel::days() const
{
    if (isMorning()) {
        // The settings store days as qint64 and the page works with int; setDays converts them
        // back.
        const std::vector<qint64>& active = m_context.model.settingsDraft().draft().activeWeekdays;
        return {active.cbegin(), active.cend()};
    }
    const std::optional<Program> shown = shownSchedule();
    return shown ? std::vector<int>(shown->weekdays.cbegin(), shown->weekdays.cend()) : std::vector<int>();
}

void FolderEditorModel::setDays(const std::vector<int>& days)
{
    if (!scheduleEditable()) {
        return;
    }
    if (isMorning()) {
        const Config& draft = m_context.model.settingsDraft().draft();
        // The mirror of setTime: new days, with the hour and minute taken from the draft, so both
        // setters go through the same collision check.
        static_cast<void>(m_folders.setMorningSchedule(
            draft.resetHour, draft.resetMinute, std::vector<qint64>(days.cbegin(), days.cend())));
    } else if (const std::optional<Program> own = program()) {
        m_folders.updateProgram(own->id, ProgramChange::setWeekdays({days.cbegin(), days.cend()}));
    }
}

std::optional<QString> FolderEditorModel::noDaysWarning() const
{
    // The morning has no program and therefore never gets this warning; it concerns a program
    // whose list of days is empty, waiting change included.
    const std::optional<Program> shown = shownSchedule();
    if (!shown || !shown->weekdays.empty()) {
        return std::nullopt;
    }
    return tr("Aucun jour coché : ce zelmar ne se déclenchera pas.");
}

ScheduleFreeze::Verdict FolderEditorModel::scheduleFreeze() const
{
    // The verdict combines four facts: whether the folder is due, whether an engagement runs,
    // whether this is the morning, and what the window policy says of an engaged morning.
    return ScheduleFreeze::of(m_folders.state(m_id).kind == FolderState::Kind::due,
                              m_context.engaged(),
                              isMorning(),
                              m_policy.engagedMorning());
}

QString FolderEditorModel::why() const
{
    return m_context.model.settingsDraft().draft().why;
}

void FolderEditorModel::setWhy(const QString& why)
{
    // Edits of a general setting copy the whole draft, change one field and apply the copy.
    // Starting from the stored settings instead would lose edits whose save failed and which only
    // the draft still holds.
    Config draft = m_context.model.settingsDraft().draft();
    draft.why = why;
    m_folders.apply(draft);
}

UnlockRules FolderEditorModel::unlockRules() const
{
    // Takes both the draft and the stored settings, so the rules can set the edited values against
    // the saved ones during an engagement.
    return UnlockRules(
        m_context.model.settingsDraft().draft(), m_context.store.config(), m_context.engaged());
}

bool FolderEditorModel::showsUnlockRules() const
{
    return isMorning() && UnlockRules::shown(m_context.model.settingsDraft().draft());
}

void FolderEditorModel::setRequiredSteps(qint64 steps)
{
    Config draft = m_context.model.settingsDraft().draft();
    draft.requiredSteps = steps;
    m_folders.apply(draft);
}

void FolderEditorModel::setRelockAfter(qint64 minutes)
{
    Config draft = m_context.model.settingsDraft().draft();
    draft.relockAfterMinutes = minutes;
    m_folders.apply(draft);
}

std::optional<QString> FolderEditorModel::signedNotice() const
{
    // The notice concerns the morning's steps under an engagement only. Its number comes from the
    // engagement, not from the current list, so adding steps does not raise it.
    if (!isMorning() || !m_context.engaged()) {
        return std::nullopt;
    }
    return tr("Engagé : tu peux modifier tes étapes, pas en avoir moins qu'à la signature (%1).")
        .arg(PageRules::signedStepCount(m_context.model.commitment().engagement()));
}

int FolderEditorModel::difficultyIndex() const
{
    const std::optional<Program> own = program();
    // A folder without a program is shown as stricte, which gives the labels and the detail an
    // entry to point at.
    const BlockDifficulty difficulty = own ? BlockDifficulties::of(*own) : BlockDifficulty::stricte;
    const auto& all = BlockDifficulties::all;
    // The index is the position in BlockDifficulties::all. The labels, the detail and
    // setDifficulty count in that same order, so they must keep reading the same list.
    return static_cast<int>(std::find(all.cbegin(), all.cend(), difficulty) - all.cbegin());
}

QStringList FolderEditorModel::difficultyLabels() const
{
    QStringList labels;
    for (const BlockDifficulty difficulty : BlockDifficulties::all) {
        labels << BlockDifficulties::label(difficulty);
    }
    return labels;
}

QString FolderEditorModel::difficultyDetail() const
{
    return BlockDifficulties::detail(BlockDifficulties::all[static_cast<std::size_t>(difficultyIndex())]);
}

bool FolderEditorModel::difficultyOffered(int index) const
{
    // During an engagement the choice can only stay or move further down the list: from index 1, 0
    // is refused while 1 and above are accepted.
    return !m_context.engaged() || index >= difficultyIndex();
}

void FolderEditorModel::setDifficulty(int index)
{
    const std::optional<Program> own = program();
    // The range is checked before the index is converted to an unsigned type, where -1 would
    // become a huge position. difficultyOffered comes last and repeats the engagement rule for
    // calls that did not ask first.
    if (!own || index < 0 || index >= static_cast<int>(BlockDifficulties::all.size())
        || !difficultyOffered(index)) {
        return;
    }
    // The program receives the difficulty's id, not its position, so the index stays a matter of
    // display.
    m_folders.updateProgram(own->id,
                            ProgramChange::setDifficulty(BlockDifficulties::id(
                                BlockDifficulties::all[static_cast<std::size_t>(index)])));
}

std::vector<BlockSection::Choice> FolderEditorModel::warningChoices() const
{
    return BlockSection::warningChoices();
}

qint64 FolderEditorModel::warning() const
{
    // The warning delay is a general setting, not part of the program: changing it from one folder
    // changes it for the others too.
    return m_context.model.settingsDraft().draft().blockWarningMinutes;
}

void FolderEditorModel::setWarning(qint64 minutes)
{
    Config draft = m_context.model.settingsDraft().draft();
    draft.blockWarningMinutes = minutes;
    m_folders.apply(draft);
}

std::optional<QString> FolderEditorModel::pendingNotice() const
{
    const std::optional<Program> own = program();
    // A folder without a program has no change waiting, so it gets no notice.
    return own ? BlockSection::pendingNotice(*own, m_context.locale()) : std::nullopt;
}

void FolderEditorModel::keepCurrentSchedule()
{
    m_folders.keepCurrentSchedule(m_id);
}

bool FolderEditorModel::switchOn() const
{
    const std::optional<Program> own = program();
    return own && own->enabled;
}

// The morning folder always gets false here, as it has no program; its switch is handled by
// FolderEditing::setEnabled.
bool FolderEditorModel::switchEnabled() const
{
    // For a program both layouts freeze the switch with the schedule.
    return program().has_value() && scheduleEditable();
}

void FolderEditorModel::setSwitch(bool on)
{
    // Goes straight to the program change, so switchEnabled has to be checked here rather than
    // left to FolderEditing::setEnabled.
    if (const std::optional<Program> own = program(); own && switchEnabled()) {
        m_folders.updateProgram(own->id, ProgramChange::setEnabled(on));
    }
}

bool FolderEditorModel::canTrial() const
{
    // openAddress may be left unset in the context, and calling it then would fail; the trial is
    // offered only for a block and with an opener present.
    return isBlock() && static_cast<bool>(m_context.openAddress);
}

void FolderEditorModel::trial()
{
    if (canTrial()) {
        m_context.openAddress(QString::fromLatin1(trialAddress));
    }
}

bool FolderEditorModel::canDelete() const
{
    return m_folders.canDelete(m_id);
}

std::optional<QString> FolderEditorModel::deleteHint() const
{
    // The hint depends on the same test as the button, so it shows exactly when deletion is
    // barred.
    if (canDelete()) {
        return std::nullopt;
    }
    // The engagement is named first, even if the folder is also due, since doing the steps would
    // not lift it.
    return m_context.engaged() ? tr("Impossible pendant un engagement.")
                               : tr("Impossible pendant que ce zelmar est en cours : fais-le d'abord.");
}
