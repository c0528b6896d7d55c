/*
 * Drives a lock session from the decision to raise it until it is torn down. `checkAndLock` picks
 * a night block, the morning ritual or a due program, and `lock` resets the shared `LockModel`,
 * starts the draft, shows the windows and starts the poll. `tick` then holds the lock and ends
 * blocks and abandoned tests, while the hooks run the steps. Ends go through `unlock`, which may
 * wait for the account's password, records the outcome unless it is `none`, and calls `tearDown`.
 * Delayed callbacks carry the session number, so one left over from an earlier session does
 * nothing.
 */
#include "app/lock/LockController.h"

#include <algorithm>
#include <chrono>

#include <QImage>

#include "core/connections/LifeOSDayLine.h"
#include "core/model/Plan.h"
#include "core/policy/BlockPauses.h"
#include "core/policy/Blocks.h"
#include "core/policy/DayClock.h"
#include "core/policy/EmergencyInputs.h"
#include "core/policy/Policy.h"
#include "core/policy/RitualStates.h"
#include "core/policy/StepRules.h"
#include "core/policy/Streak.h"
#include "core/policy/Tamper.h"
#include "core/policy/Unlock.h"
#include "core/store/Seal.h"
#include "core/store/Store.h"
#include "platform/Clock.h"
#include "platform/DisplayAwake.h"
#include "platform/IdleTime.h"
#include "platform/SoundPlayer.h"
#include "platform/UserAccount.h"

using namespace std::chrono_literals;

namespace {

// Bounds how late `tick` notices a block's end, a finished pause countdown or an abandoned test,
// and how long a covered lock waits to be raised again.
constexpr auto pollInterval = 500ms;
constexpr auto autoStartDelay = 800ms;
constexpr auto celebrationDelay = 1800ms;
// Long enough for `unlock` to have finished its teardown, so the settings do not open behind the
// lock windows.
constexpr auto userSettingsDelay = 1000ms;
/// How long the lock says it leaves the session locked for another program before it goes.
constexpr auto leaveLockedDelay = 5s;
/// A lock raised this soon after the last input interrupts the user.
constexpr int interruptionSeconds = 60;
/// A test run left alone this long ends by itself.
constexpr int abandonedTrialSeconds = 600;
/// A signal earlier than this after its step appeared is not believed.
constexpr qint64 signalDelayMs = 5000;
/// The night block whose end cannot be computed locks for an hour.
constexpr qint64 blockFallbackSeconds = 3600;
/// How long the test of the night-block screen lasts.
constexpr qint64 blockTrialSeconds = 120;

const QString displayAwakeReason = QStringLiteral("Zelmar en cours");

/// `text` without the given characters at either end.
QString trimmed(const QString& text, QStringView characters)
{
    // Both ends move inward and the inner characters stay: two spaces, "a b" and one space give
    // begin 2 and end 5, so `mid(2, 3)` returns "a b". Text made up of the given characters alone
    // stops at begin == end and gives an empty string.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && characters.contains(text[begin])) {
        ++begin;
    }
    while (end > begin && characters.contains(text[end - 1])) {
        --end;
    }
    return text.mid(begin, end - begin);
}

// The result is part of the draft scope built by `programScope`; another letter case or added
// braces would give the same program a different scope.
QString upperID(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

/// Turns the session just raised for `block` into a night-block session: no steps, no password, the pause
/// area at rest.
void showBlock(
    LockModel& model, const Program& block, const QDateTime& end, int pausesLeft, const QTimeZone& zone)
{
    // Runs after `lock` has filled the model as for a ritual, and overwrites what a block does not
    // have. The end set here is what `tick` compares with the clock to end the session.
    model.setZone(zone);
    model.setSteps({});
    model.setIndex(0);
    model.setRequired(0);
    model.setBlockEnd(end);
    model.setAskPassword(false);
    model.setBlockDifficulty(BlockDifficulties::of(block));
    model.setPausesLeft(pausesLeft);
    model.setAskingPause(false);
    model.setPauseReason(QString());
    model.setPauseCountdownEnd(std::nullopt);
}

}  // namespace

LockController::LockController(Store& store,
                               Clock& clock,
                               IdleTime& idle,
                               DisplayAwake& displayAwake,
                               UserAccount& account,
                               SoundPlayer& sound,
                               LockWindowHost& windows,
                               const QTimeZone& homeZone,
                               QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_clock(clock)
    , m_idle(idle)
    , m_displayAwake(displayAwake)
    , m_account(account)
    , m_sound(sound)
    , m_windows(windows)
    , m_homeZone(homeZone)
    , m_model(std::make_unique<LockModel>(clock, homeZone, account.fullName()))
    , m_progress(std::make_unique<RitualProgress>(store, *m_model))
    , m_lockedAt(clock.now())
{
    // Points each hook at its do-nothing default before anything can call one.
    setHooks({});
    m_model->setController(this);

    // The draft follows every change of what the user types or ticks, synchronously.
    connect(m_model.get(), &LockModel::textChanged, this, &LockController::onDraftFieldChanged);
    connect(m_model.get(), &LockModel::linesChanged, this, &LockController::onDraftFieldChanged);
    connect(m_model.get(), &LockModel::checkedChanged, this, &LockController::onDraftFieldChanged);

    // Exposure counts while a session is up; a status change that comes with hiding the windows
    // must not make the model visible again.
    connect(&m_windows, &LockWindowHost::statusChanged, this, [this] {
        if (m_isLocked) {
            m_model->setVisible(m_windows.status().firstExposed);
        }
    });
    connect(&m_windows, &LockWindowHost::raisingFailed, this, &LockController::recordCoveredLock);

    // The baseline that `followResetTime` compares with, so it is taken before settings changes
    // are listened to.
    m_schedule = Policy::scheduleInForce(m_clock.now(), m_store.config(), commitment());
    connect(&m_store, &Store::configChanged, this, &LockController::followResetTime);
}

LockController::~LockController() = default;

void LockController::recordCoveredLock()
{
    // The host has already given the input back; what is left is to keep the sign for the user to see.
    const Anomaly anomaly{m_clock.now(), Anomaly::Kind::lockCovered, 0, false};
    // A failed save is told by the store's own flag.
    static_cast<void>(m_store.update(Tamper::noted(anomaly, m_store.state())));
    emit raisingFailed();
}

void LockController::setHooks(const Hooks& hooks)
{
    // No hook pointer is null after this, which is why the rest of the class calls them unchecked.
    // A later call replaces the whole set: a hook left out goes back to its default.
    m_hooks.steps = hooks.steps ? hooks.steps : &m_noSteps;
    m_hooks.outside = hooks.outside ? hooks.outside : &m_noOutside;
    m_hooks.prompt = hooks.prompt ? hooks.prompt : &m_noPrompt;
    m_hooks.pauses = hooks.pauses ? hooks.pauses : &m_noPauses;
    m_hooks.media = hooks.media ? hooks.media : &m_noMedia;
    m_hooks.location = hooks.location ? hooks.location : &m_noLocation;
    m_hooks.outlets = hooks.outlets ? hooks.outlets : &m_noOutlets;
}

void LockController::setContent(LockWindowHost::ContentFactory content)
{
    m_content = std::move(content);
}

void LockController::followResetTime()
{
    const QDateTime now = m_clock.now();
    const Policy::Schedule schedule = Policy::scheduleInForce(now, m_store.config(), commitment());
    // Most settings changes leave the reset time alone and must not touch the stored progress.
    if (schedule.resetHour == m_schedule.resetHour && schedule.resetMinute == m_schedule.resetMinute) {
        return;
    }
    // Needs the old schedule still in `m_schedule` next to the new one, so the assignment comes
    // after this call.
    const std::optional<AppState> carried =
        Policy::carriedUnlock(now, m_schedule, schedule, m_store.state(), calendar());
    m_schedule = schedule;
    // A failed write is the store's to report; the next lock check then decides on the stored progress.
    if (carried) {
        static_cast<void>(m_store.update(*carried));
    }
}

Calendar LockController::calendar() const
{
    // Built on each call because `m_homeZone` refers to the owner's value; a stored calendar would
    // keep a former zone.
    return Calendar(m_homeZone);
}

std::optional<Engagement> LockController::commitment() const
{
    return m_store.activeCommitment();
}

bool LockController::outsideRunning() const
{
    return m_hooks.outside->running();
}

void LockController::setLocked(bool locked)
{
    if (m_isLocked != locked) {
        m_isLocked = locked;
        emit isLockedChanged();
    }
}

// The decision.

void LockController::checkAndLock()
{
    // A session that is up is raised again, not decided anew. While a step runs outside, the lock
    // is lowered on purpose and stays so.
    if (m_isLocked) {
        if (!outsideRunning()) {
            showWindows();
        }
        return;
    }
    // May store a carried unlock, so it comes before the state is read; a copy taken earlier could
    // make the morning due again.
    followResetTime();
    const QDateTime now = m_clock.now();
    const Config config = m_store.config();
    const AppState state = m_store.state();
    const Calendar cal = calendar();

    if (const std::optional<BlockOccurrence> block = Blocks::active(now, config, state, cal)) {
        // An end that cannot be computed becomes one hour from now, so the block still has an end
        // for `tick` to reach.
        const QDateTime end = Blocks::end(*block, cal).value_or(now.addSecs(blockFallbackSeconds));
        lockBlock(block->program, end);
        return;
    }
    // Within a block's hours nothing else may lock, even when the block is done or paused.
    if (Blocks::covering(now, config, cal)) {
        return;
    }
    LocationSource& location = *m_hooks.location;
    // The decision below uses whatever fix the source holds at that point; a later one can still
    // end the session through `locationChanged`.
    if (config.vacationZone.enabled && location.permitted()) {
        location.requestLocation();
    }
    const std::optional<Engagement> engagement = commitment();
    const std::optional<LocationFix> fix = location.fix();
    // The morning ritual is tried before the programs, so it wins when both are due.
    if (Policy::shouldLock(now, config, state, engagement, fix, cal)) {
        lock(false, std::nullopt);
        return;
    }
    if (const std::optional<Program> due = Policy::dueProgram(now, config, state, cal)) {
        // `dueProgram` is not given the fix, unlike `shouldLock`, so the vacation zone is checked
        // here.
        if (config.vacationZone.isAway(fix, now, engagement.has_value())) {
            return;
        }
        lock(false, due);
    }
}

void LockController::locationChanged()
{
    if (!m_isLocked || m_model->isTest() || outsideRunning()) {
        return;
    }
    const std::optional<LocationFix> fix = m_hooks.location->fix();
    // Without a fix nothing shows that the user is away, so the session stays up.
    if (!fix) {
        return;
    }
    if (m_store.config().vacationZone.isAway(fix, m_clock.now(), commitment().has_value())) {
        unlock(Outcome::away);
    }
}

void LockController::handleSignal(const std::optional<QString>& key)
{
    // A signal may not skip a resume choice or a password prompt that is still open.
    if (!m_isLocked || m_model->resumeChoice() || m_model->askPassword()) {
        return;
    }
    const std::optional<Step> step = m_model->current();
    if (!step || step->kind != StepKind::signal) {
        return;
    }
    const Config config = m_store.config();
    if (config.requireKeyForSignal) {
        // No stored key yet means no signal can be trusted: an empty key would match a missing one.
        if (config.apiKey.isEmpty() || !Seal::matches(key.value_or(QString()), config.apiKey)) {
            return;
        }
    }
    LockOutsideSteps& outside = *m_hooks.outside;
    const bool running = outside.running();
    // The delay counts from the start of the outside step, or else from when the step was shown.
    // Shown at 10:00:00.000, a signal at 10:00:04.999 is ignored and one at 10:00:05.000 counts.
    // With no start time known, the delay is not checked.
    const std::optional<QDateTime> start = running ? outside.startedAt() : m_stepShownAt;
    if (start && start->msecsTo(m_clock.now()) < signalDelayMs) {
        return;
    }
    // A step running outside is closed by its own runner, so no entry is added here.
    if (running) {
        outside.finish(true, std::nullopt);
        return;
    }
    // Added before `advance`: if advancing ends the session, `unlock` copies the entries and a
    // later one would be lost.
    RitualResult::Entry entry;
    entry.title = step->title;
    entry.kind = StepKind::signal;
    entries().push_back(entry);
    m_hooks.steps->advance(true, true);
}

// Raising and holding the lock.

void LockController::lock(bool test, const std::optional<Program>& program)
{
    if (m_isLocked) {
        return;
    }
    // `isLockedChanged` goes out here, before the model is filled, so a directly connected slot
    // still finds the previous session's values in it.
    setLocked(true);
    ++m_session;
    m_raising = true;

    if (!m_displayAwake.isHeld()) {
        // A display that dims anyway is no reason to keep the lock down.
        (void)m_displayAwake.hold(displayAwakeReason);
    }
    const QDateTime now = m_clock.now();
    const Config config = m_store.config();
    const AppState state = m_store.state();
    LockModel& model = *m_model;

    m_lockedAt = now;
    // A test run shows the program's name and steps but keeps no current program, so none is
    // handed to the record when it ends.
    m_currentProgram = test ? std::nullopt : program;
    model.setProgramName(program ? std::optional<QString>(program->name) : std::nullopt);

    const std::vector<Step> base =
        program ? program->steps : Policy::effectiveSteps(config, commitment().has_value());
    model.setSteps(Plan::executionSteps(base));
    // Counted after `Plan::executionSteps`, not from `base`, because the requirement applies to
    // the steps as they are run.
    const int count = static_cast<int>(model.steps().size());
    // The `requiredSteps` setting belongs to the morning ritual; a program passes 0 in its place.
    model.setRequired(Unlock::required(program ? 0 : config.requiredSteps, count));

    model.setCompleted(0);
    model.setDoneIDs({});
    model.setTimerEnd(std::nullopt);
    model.setExternalLeft(std::nullopt);
    m_hooks.steps->stop();
    model.setIndex(0);
    m_stepShownAt = now;
    model.setChecked({});
    model.setChecklistFocusIndex(0);
    model.setCelebrating(false);

    model.setWhy(trimmed(config.why, u" \t\n\r"));
    applyLook(program);
    model.setLines({});
    model.setFirstName(trimmed(config.firstName, u" \t"));

    // The session keeps this day key in the model, where `startDraft` and `unlock` read it, even
    // if it runs past the reset time. It must therefore be set before the draft starts.
    const QString today = todayKey();
    model.setAtRisk(Streak::atRisk(state.completedDays, today));
    m_progress->clear();
    model.setDayKey(today);

    // Last morning's memory is offered to a real morning ritual, not to a test or a program.
    model.setPreviousMorning(!test && !program ? m_store.morningMemory() : std::nullopt);
    model.setDayLine(std::nullopt);
    if (!test && config.lifeOSEnabled) {
        if (const std::optional<HttpRequest> request = LifeOSDayLine::request(today, config.lifeOSKey)) {
            // The reply may come after the controller is gone.
            const QPointer<LockController> alive(this);
            m_hooks.outlets->fetchDayLine(*request, [this, alive](const QByteArray& body) {
                if (alive.isNull()) {
                    return;
                }
                if (std::optional<QString> line = LifeOSDayLine::line(body)) {
                    m_model->setDayLine(std::move(line));
                }
            });
        }
    }

    model.setText(QString());
    model.setMessage(std::nullopt);
    model.setCode(QString());
    model.setShowEmergency(false);
    model.setShortcutRunning(false);
    model.setIsTest(test);

    m_endAwaitingPassword.reset();
    m_leavingLocked = false;
    model.setAskPassword(config.requireDevicePassword && !model.isPreview());
    model.setPassword(QString());
    model.setWrongPasswords(0);
    if (model.askPassword()) {
        loadAvatar();
    }

    // Left over from an earlier block, a past end would make the first `tick` close the new
    // session. `lockBlock` and `lockBlockTrial` set their own end after this method returns.
    model.setBlockEnd(std::nullopt);
    model.setPauseCountdownEnd(std::nullopt);
    model.setAskingPause(false);

    if (test) {
        model.setInterrupted(false);
    } else {
        // An unknown idle time does not count as the user being at work.
        const std::optional<int> idle = m_idle.idleSeconds();
        // Input 59 seconds ago marks the session as interrupting; 60 seconds ago does not.
        model.setInterrupted(idle && *idle < interruptionSeconds);
        m_hooks.media->stopAll();
    }

    // Cleared before the draft starts, because the value is read again at the end of this method
    // to decide whether the steps may begin.
    model.setResumeChoice(false);
    model.setResumeNotice(std::nullopt);
    model.setCheckpointFailed(false);

    // Tests and night blocks get no draft, so there is nothing of theirs to resume.
    if (!test && !(program && program->isBlock())) {
        startDraft();
    }

    model.setRemaining(EmergencyInputs::remaining(config, state, commitment(), now, calendar()));

    // Comes once the model is filled, since the windows are built from the look set by
    // `applyLook`.
    showWindows();
    m_poll = m_clock.makeTimer(this);
    connect(m_poll.get(), &Timer::fired, this, &LockController::tick);
    m_poll->start(pollInterval, Timer::Mode::repeating);
    m_raising = false;

    if (model.resumeChoice()) {
        return;
    }
    // A session with nothing to do, such as 0 completed of 0 required, goes straight to the
    // celebration. If a password is still asked it takes this branch instead, where
    // `autoStartIfNeeded` returns at once.
    if (model.completed() < model.required() || model.askPassword()) {
        autoStartIfNeeded();
    } else {
        celebrateThenUnlock();
    }
}

void LockController::lockBlock(const Program& program, const QDateTime& end)
{
    // `lock` has the same guard, but without this one `showBlock` would still run and wipe the
    // steps of the session that is up.
    if (m_isLocked) {
        return;
    }
    lock(false, program);
    showBlock(
        *m_model, program, end, Blocks::pausesLeft(m_clock.now(), m_store.state(), calendar()), m_homeZone);
}

void LockController::lockBlockTrial()
{
    if (m_isLocked) {
        return;
    }
    const std::vector<Program>& programs = m_store.config().programs;
    const auto first = std::find_if(
        programs.begin(), programs.end(), [](const Program& program) { return program.isBlock(); });
    // The default block lives only for this test and is never stored.
    Program block = first != programs.end() ? *first
                                            : Program::make(tr("Blocage de nuit"),
                                                            23,
                                                            0,
                                                            6,
                                                            0,
                                                            {},
                                                            QStringLiteral("moon.stars.fill"),
                                                            QStringLiteral("indigo"));
    // The default block is not given its kind above; this makes `isBlock` hold for it as for a
    // stored one.
    block.kind = QLatin1String(Program::kindBlock);
    lock(true, block);
    // Read after the raise, so the two minutes start once the lock is up. `tick` ends the trial at
    // that moment; `trialAbandoned` leaves out runs that have a block end.
    const QDateTime now = m_clock.now();
    showBlock(*m_model,
              block,
              now.addSecs(blockTrialSeconds),
              Blocks::pausesLeft(now, m_store.state(), calendar()),
              m_homeZone);
}

void LockController::requestPause()
{
    m_hooks.pauses->requestPause();
}

std::optional<QString> LockController::programScope(const Program& program, const QDateTime& moment) const
{
    const std::optional<QString> day = program.occurrence(moment, calendar());
    if (!day) {
        return std::nullopt;
    }
    // The parts are the word program, the upper-case id and the done key of the run's day, joined
    // by dots. Two runs share a draft when all of these match.
    return QStringLiteral("program.") + upperID(program.id) + QLatin1Char('.') + program.doneKey(*day);
}

void LockController::startDraft()
{
    std::optional<QString> scope;
    // The run is looked up at the time of locking, not the present. A program with no run covering
    // that moment falls back to the morning scope.
    if (m_currentProgram) {
        scope = programScope(*m_currentProgram, m_lockedAt);
    }
    if (!scope) {
        scope = QStringLiteral("morning.") + m_model->dayKey();
    }
    m_progress->start(*scope, m_lockedAt);
}

void LockController::showWindows()
{
    const LockLook& look = m_model->look();
    // `tick` calls this at each poll, so windows are built only when needed and otherwise just
    // raised. An empty `m_builtLook` differs from any look and forces a build.
    if (!m_windows.isShown() || m_builtLook != look) {
        m_builtLook = look;
        // A copy is handed over, as `m_content` must remain for the next build. With no factory
        // set, each screen gets a null widget.
        LockWindowHost::ContentFactory content = m_content;
        if (!content) {
            content = [](int) -> QWidget* {
                return nullptr;
            };
        }
        m_windows.show(std::move(content));
    } else {
        m_windows.raiseAll();
    }
    m_model->setVisible(true);
}

void LockController::applyLook(const std::optional<Program>& program)
{
    const QDateTime now = m_clock.now();
    const Config config = m_store.config();
    const AppState state = m_store.state();
    const LockLook look = LockLook::forProgram(program ? &*program : nullptr, config.lockLook).effective();
    m_model->setLook(look);
    // Any background other than "light" takes the dark scheme.
    m_model->setScheme(look.background == QLatin1String("light") ? LockModel::ColorScheme::light
                                                                 : LockModel::ColorScheme::dark);
    m_model->setStreak(Streak::current(state.completedDays, todayKey()));

    std::vector<LockModel::NextRitual> next;
    for (const Rituals::FolderEntry& entry : Rituals::today(now, config, state, std::nullopt, calendar())) {
        // A ritual starting exactly now is left out; it has to lie strictly ahead.
        if (entry.state.kind == FolderState::Kind::upcoming && entry.state.date && *entry.state.date > now) {
            next.push_back({entry.folder.id,
                            entry.folder.name,
                            *entry.state.date,
                            entry.folder.symbol,
                            entry.folder.color});
        }
    }
    m_model->setNextRituals(std::move(next));
}

QString LockController::todayKey() const
{
    const QDateTime now = m_clock.now();
    // Clock and schedule are read on each call, so the key can change during a session that
    // crosses the reset time.
    const Policy::Schedule schedule = Policy::scheduleInForce(now, m_store.config(), commitment());
    return DayClock::dayKey(now, schedule.resetHour, schedule.resetMinute, calendar());
}

bool LockController::checklistKey(const LockKey& key)
{
    LockModel& model = *m_model;
    // In these states the keys belong to something else on the screen, or the lock is lowered for
    // an outside step.
    if (!m_isLocked || model.resumeChoice() || model.askPassword() || model.showEmergency()
        || model.celebrating() || outsideRunning()) {
        return false;
    }
    const std::optional<Step> step = model.current();
    if (!step || step->kind != StepKind::checklist) {
        return false;
    }
    const int count = static_cast<int>(StepRules::checklistItems(*step).size());
    if (count < 1) {
        return false;
    }
    // The command key of other systems is Control here, their option key Alt, their control key Meta.
    const bool command = key.modifiers.testFlag(Qt::ControlModifier);
    const bool option = key.modifiers.testFlag(Qt::AltModifier);
    const bool control = key.modifiers.testFlag(Qt::MetaModifier);

    int target = 0;
    if (command) {
        if (!option) {
            return false;
        }
        bool number = false;
        // With Control and Alt held the text may not be a digit, so the key code is the second
        // try. Both count from zero: a typed 3 gives 3 - 1 = 2, and `Key_3` - `Key_1` is also 2. A
        // typed 0 gives -1 and is refused below.
        const int n = key.text.toInt(&number);
        if (number) {
            target = n - 1;
        } else if (key.key >= Qt::Key_1 && key.key <= Qt::Key_9) {
            target = key.key - Qt::Key_1;
        } else {
            return false;
        }
    } else if (option || control) {
        return false;
    } else {
        const int focus = model.checklistFocusIndex();
        switch (key.key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_hooks.steps->submitChecklist();
            return true;
        case Qt::Key_Down:
            model.setChecklistFocusIndex((focus + 1) % count);
            return true;
        case Qt::Key_Up:
            // Adding `count` keeps the sum from going negative: with 4 items, Up from 0 gives (0 +
            // 4 - 1) % 4 = 3. Down from 3 gives 4 % 4 = 0.
            model.setChecklistFocusIndex((focus + count - 1) % count);
            return true;
        case Qt::Key_Space:
            target = focus;
            break;
        default:
            return false;
        }
    }
    if (target < 0 || target >= count) {
        return false;
    }
    // A held key is still used up, but does not flip the tick again and again.
    if (!key.isRepeat) {
        model.setChecklistFocusIndex(target);
        std::set<qint64> checked = model.checked();
        // `erase` returns 0 when the item was not ticked, and it is then added. Setting the new
        // set also saves the draft, through `checkedChanged`.
        if (!checked.erase(target)) {
            checked.insert(target);
        }
        model.setChecked(std::move(checked));
    }
    return true;
}

// Saving progress.

void LockController::onDraftFieldChanged()
{
    // `lock` empties these fields after `m_isLocked` is already true, so `persistProgress` would
    // not stop the save of a half-filled session.
    if (m_raising) {
        return;
    }
    persistProgress(m_model->text(), m_model->lines(), m_model->checked());
}

void LockController::persistProgress(const std::optional<QString>& text,
                                     const std::optional<QStringList>& lines,
                                     const std::optional<std::set<qint64>>& checked)
{
    if (!m_isLocked || (m_currentProgram && m_currentProgram->isBlock())) {
        return;
    }
    m_progress->save(text, lines, checked);
}

void LockController::saveNow()
{
    // Three empty values leave the model's own to be saved. The save runs in the background, hence
    // the wait after it.
    persistProgress(std::nullopt, std::nullopt, std::nullopt);
    m_store.waitForCheckpoints();
}

// The poll.

void LockController::tick()
{
    if (!m_isLocked) {
        return;
    }
    if (trialAbandoned()) {
        unlock(Outcome::none);
        return;
    }
    m_hooks.prompt->retryBiometryIfRefused();
    const QDateTime now = m_clock.now();
    // Checked before the pause countdown: when both are reached in the same poll, the block ends
    // and no pause starts.
    if (m_model->blockEnd() && now >= *m_model->blockEnd()) {
        unlock(Outcome::none);
        return;
    }
    if (m_model->pauseCountdownEnd() && now >= *m_model->pauseCountdownEnd()) {
        // Cleared first, or the next poll would start the pause a second time. The return keeps
        // this poll from raising the windows after the pause has begun.
        m_model->setPauseCountdownEnd(std::nullopt);
        m_hooks.pauses->startPause();
        return;
    }
    // While a step runs in another application the lock stays lowered and the step follows the poll.
    if (!outsideRunning()) {
        showWindows();
    } else {
        m_hooks.outside->tick();
    }
}

void LockController::autoStartIfNeeded()
{
    if (m_model->resumeChoice() || m_model->askPassword()) {
        return;
    }
    const std::optional<Step> step = m_model->current();
    if (!step || !step->autoStart) {
        return;
    }
    // These steps are filled in by the user, so they wait for them even when marked to start by
    // themselves.
    if (step->kind == StepKind::write || step->kind == StepKind::bullets
        || step->kind == StepKind::checklist) {
        return;
    }
    const quint64 session = m_session;
    const QUuid id = step->id;
    m_clock.singleShot(autoStartDelay, this, [this, session, id] {
        const std::optional<Step> current = m_model->current();
        // During the delay the session may have ended, or the user moved to another step; the
        // session number and the step's id catch both.
        if (!m_isLocked || m_session != session || outsideRunning() || !current || current->id != id) {
            return;
        }
        m_hooks.steps->startCurrent();
    });
}

// The end.

void LockController::celebrateThenUnlock()
{
    LockModel& model = *m_model;
    const QString day = todayKey();
    QStringList days = m_store.state().completedDays;
    // Works on a copy to show the streak as it will be; the stored days are untouched here. A test
    // run adds no day, and a day already there is not added twice.
    if (!model.isTest() && !days.contains(day)) {
        days.append(day);
    }
    model.setStreakAfter(Streak::current(days, day));
    model.setCelebrating(true);
    m_hooks.media->restoreSound();
    (void)m_sound.playCompletion();  // a silent machine still celebrates

    const quint64 session = m_session;
    m_clock.singleShot(celebrationDelay, this, [this, session] {
        // The session may have ended some other way meanwhile, and another begun.
        if (!m_isLocked || m_session != session || !m_model->celebrating()) {
            return;
        }
        unlock(m_model->isTest() ? Outcome::none : Outcome::completed);
    });
}

bool LockController::trialAbandoned() const
{
    const LockModel& model = *m_model;
    // A block trial has its own end, and a step running outside may leave this machine's input
    // idle for good reason.
    if (!model.isTest() || model.blockEnd() || outsideRunning() || m_hooks.outside->processRunning()) {
        return false;
    }
    if (model.timerEnd() && *model.timerEnd() > m_clock.now()) {
        return false;
    }
    // An unknown idle time does not end the run; 599 seconds keeps it up and 600 ends it.
    const std::optional<int> idle = m_idle.idleSeconds();
    return idle && *idle >= abandonedTrialSeconds;
}

void LockController::unlock(Outcome outcome)
{
    // A first end that needs the password is parked and comes back here later, once the password
    // is given or with `m_leavingLocked` set, which lets it through.
    if (m_windows.liftNeedsPassword() && !m_leavingLocked) {
        holdEndForPassword(outcome);
        return;
    }
    m_endAwaitingPassword.reset();
    m_leavingLocked = false;
    // The session's last checkpoint is on disk, and told, before anything reads or moves it.
    m_store.waitForCheckpoints();
    SessionRecord::Session session;
    session.program = m_currentProgram;
    session.lockedAt = m_lockedAt;
    if (const std::optional<RitualDraft>& draft = m_progress->draft()) {
        session.draftStartedAt = draft->startedAt;
        session.draftDay = draft->day;
    }
    session.dayKey = m_model->dayKey();
    session.doneIDs = m_model->doneIDs();
    session.entries = m_progress->entries();
    session.memory = m_progress->memoryEntries();
    const SessionRecord record(m_store, m_clock, *m_hooks.outlets, m_homeZone);
    // Prepared for each outcome, `none` included, while the progress is still in place; it is
    // moved to the journal further down.
    const QStringList deliveries = record.prepareDeliveries(outcome, session);

    m_hooks.prompt->stopBiometry();
    if (m_model->changePasswordAfter()) {
        m_model->setChangePasswordAfter(false);
        // The pointer is copied so that the delayed call reaches the prompt of this session even
        // if the hooks are replaced meanwhile.
        LockUnlockPrompt* prompt = m_hooks.prompt;
        m_clock.singleShot(userSettingsDelay, this, [prompt] { prompt->openUserSettings(); });
    }

    // Tests, and blocks that reach their end, finish with `none`: nothing is recorded or moved to
    // the journal, and the lock just comes down.
    if (outcome != Outcome::none) {
        session.morningDay = todayKey();
        record.record(outcome, session, deliveries);
        m_currentProgram.reset();
        m_progress->moveToJournal(outcome == Outcome::completed);
    }
    // Comes last, so the outcome is recorded before `isLockedChanged` tells others that the lock
    // is gone.
    tearDown();
}

void LockController::holdEndForPassword(Outcome outcome)
{
    if (m_endAwaitingPassword) {
        return;  // asked already: the first end stands
    }
    m_endAwaitingPassword = outcome;
    LockModel& model = *m_model;
    // Clearing these stops the other ways to end: the celebration's delayed unlock finds it over,
    // and `tick` no longer sees a block end.
    model.setCelebrating(false);
    model.setBlockEnd(std::nullopt);
    model.setShowEmergency(false);
    m_hooks.steps->stop();
    if (!m_hooks.prompt->canCheckPassword()) {
        // Set before the delayed `unlock`, which would otherwise come back here and find the end
        // already waiting.
        m_leavingLocked = true;
        model.setMessage(
            tr("Un autre verrou d'écran tenait la session avant Zelmar et ton mot de passe ne peut "
               "pas être vérifié ici : la session reste verrouillée par cet autre verrou."));
        const quint64 session = m_session;
        m_clock.singleShot(leaveLockedDelay, this, [this, session] {
            if (m_isLocked && m_session == session && m_endAwaitingPassword) {
                unlock(*m_endAwaitingPassword);
            }
        });
        return;
    }
    model.setPassword(QString());
    model.setWrongPasswords(0);
    loadAvatar();
    model.setAskPassword(true);
    model.setMessage(
        tr("Un autre verrou d'écran tenait la session avant Zelmar : tape le mot de passe de ton "
           "compte pour la rouvrir."));
}

bool LockController::passwordConfirmed()
{
    // The host is told first, because `unlock` asks it again whether lifting still needs the
    // password.
    m_windows.passwordConfirmed();
    // The password may have been the one asked at the start of a session; no end is waiting then,
    // and the caller carries on with the steps.
    if (!m_isLocked || !m_endAwaitingPassword || m_leavingLocked) {
        return false;
    }
    const Outcome outcome = *m_endAwaitingPassword;
    unlock(outcome);
    return true;
}

void LockController::loadAvatar()
{
    // A loaded picture is kept for later sessions. A file that cannot be read leaves a null image,
    // so the next prompt tries again.
    if (m_model->avatar().isNull()) {
        if (const std::optional<QString> picture = m_account.picturePath()) {
            m_model->setAvatar(QImage(*picture));
        }
    }
}

void LockController::tearDown()
{
    m_hooks.media->restoreSound();
    // Goes before the windows are hidden, so status changes they send meanwhile find no session
    // and leave the model's visibility alone.
    setLocked(false);
    m_hooks.outside->stop();
    m_poll.reset();
    m_displayAwake.release();
    m_hooks.steps->stop();
    m_model->setTimerEnd(std::nullopt);
    m_windows.hide();
    // Makes the next session build its windows anew, even with the same look.
    m_builtLook.reset();
    m_model->setVisible(false);
}

void LockController::endTest()
{
    if (m_isLocked && m_model->isTest()) {
        unlock(Outcome::none);
    }
}
