/*
 * Stores the lock screen's state and announces its changes. Most setters hand the new value to
 * ModelField::assign and emit the field's signal only when that returns true, so the value is
 * already in place when a slot reads it back. Each setter touches its own field alone; related
 * fields are brought into agreement by the caller, through several calls. The few computed
 * answers, such as the current step and whether it may be skipped, are worked out from the stored
 * fields at each call.
 */
#include "app/viewmodels/lock/LockModel.h"

#include "app/viewmodels/lock/PreviewJourney.h"
#include "app/viewmodels/shared/ModelField.h"
#include "core/policy/DayClock.h"
#include "platform/Clock.h"

// The day key is computed from the clock and zone parameters, not from m_clock and m_zone: members
// are initialised in declaration order, and those two are declared last, so they do not hold a
// value yet at that point. The clock is kept by address and must outlive the model.
LockModel::LockModel(const Clock& clock, const QTimeZone& zone, QString fullName, QObject* parent)
    : QObject(parent)
    , m_dayKey(DayClock::dayKey(clock.now(), 0, 0, Calendar(zone)))
    , m_fullName(std::move(fullName))
    , m_clock(&clock)
    , m_zone(zone)
{}

QDateTime LockModel::now() const
{
    return m_clock->now();
}

// Out of line: the journey's type is complete only here.
LockModel::~LockModel() = default;

// Returns a copy, so the caller's step survives a later setSteps. An empty list gives nothing even
// at index 0. The sign is tested before the cast, so that only an index of at least 0 is compared
// as an unsigned number.
std::optional<Step> LockModel::current() const
{
    if (m_index < 0 || static_cast<size_t>(m_index) >= m_steps.size()) {
        return std::nullopt;
    }
    return m_steps[static_cast<size_t>(m_index)];
}

// Compares the steps left after this one with the completions still missing. With 5 steps, 1
// completed and 3 required, index 1 leaves 3 steps for 2 missing, so skipping is allowed; index 3
// leaves 1, so it is not.
bool LockModel::canSkip() const
{
    // Signed and 64 bits wide, so the subtractions below can go to zero or lower without wrapping
    // as they would in size_t.
    const qint64 count = static_cast<qint64>(m_steps.size());
    // Refuses once the steps are used up or enough are completed. With required at 0, its starting
    // value, the answer is therefore false.
    if (m_index >= count || m_completed >= m_required) {
        return false;
    }
    return count - m_index - 1 >= qint64{m_required} - m_completed;
}

// Compares pointers by hand instead of using ModelField::assign. The QPointer turns null by
// itself, without a signal, when its object is destroyed; a later call with null then finds
// nothing changed and emits nothing.
void LockModel::setBiometry(QObject* biometry)
{
    if (m_biometry == biometry) {
        return;
    }
    m_biometry = biometry;
    emit biometryChanged();
}

// Emits nothing, since the controller is not a property; whoever needs it asks for it when it is
// needed.
void LockModel::setController(QObject* controller)
{
    m_controller = controller;
}

// Replacing a journey destroys the earlier one here, which needs the complete PreviewJourney type
// and so keeps this body out of the header. Pointers obtained from previewJourney() before the
// call are then dangling.
void LockModel::setPreviewJourney(std::unique_ptr<PreviewJourney> journey)
{
    m_previewJourney = std::move(journey);
}

// Leaves the index as it was. Going from 5 steps at index 4 to 2 steps makes current() return
// nothing until setIndex is called, and slots on stepsChanged run in that state.
void LockModel::setSteps(std::vector<Step> steps)
{
    if (ModelField::assign(m_steps, std::move(steps))) {
        emit stepsChanged();
    }
}

void LockModel::setDayKey(QString dayKey)
{
    if (ModelField::assign(m_dayKey, std::move(dayKey))) {
        emit dayKeyChanged();
    }
}

void LockModel::setPreviousMorning(std::optional<MorningMemory> previousMorning)
{
    if (ModelField::assign(m_previousMorning, std::move(previousMorning))) {
        emit previousMorningChanged();
    }
}

void LockModel::setDayLine(std::optional<QString> dayLine)
{
    if (ModelField::assign(m_dayLine, std::move(dayLine))) {
        emit dayLineChanged();
    }
}

// Moves the position only. The typed text, the lines, the ticks and the checklist focus keep the
// values of the step before until their own setters run. The index is not checked against the
// steps; current() does that when it is read.
void LockModel::setIndex(int index)
{
    if (ModelField::assign(m_index, std::move(index))) {
        emit indexChanged();
    }
}

void LockModel::setText(QString text)
{
    if (ModelField::assign(m_text, std::move(text))) {
        emit textChanged();
    }
}

// No message and an empty message are different values of the optional; clearing takes
// std::nullopt.
void LockModel::setMessage(std::optional<QString> message)
{
    if (ModelField::assign(m_message, std::move(message))) {
        emit messageChanged();
    }
}

void LockModel::setShowEmergency(bool showEmergency)
{
    if (ModelField::assign(m_showEmergency, std::move(showEmergency))) {
        emit showEmergencyChanged();
    }
}

// Closing or opening the prompt does not clear the typed password or the count of wrong ones.
void LockModel::setAskPassword(bool askPassword)
{
    if (ModelField::assign(m_askPassword, std::move(askPassword))) {
        emit askPasswordChanged();
    }
}

void LockModel::setPassword(QString password)
{
    if (ModelField::assign(m_password, std::move(password))) {
        emit passwordChanged();
    }
}

void LockModel::setWrongPasswords(int wrongPasswords)
{
    if (ModelField::assign(m_wrongPasswords, std::move(wrongPasswords))) {
        emit wrongPasswordsChanged();
    }
}

void LockModel::setChangePasswordAfter(bool changePasswordAfter)
{
    if (ModelField::assign(m_changePasswordAfter, std::move(changePasswordAfter))) {
        emit changePasswordAfterChanged();
    }
}

void LockModel::setShowPasswordHelp(bool showPasswordHelp)
{
    if (ModelField::assign(m_showPasswordHelp, std::move(showPasswordHelp))) {
        emit showPasswordHelpChanged();
    }
}

void LockModel::setBiometryAvailable(bool biometryAvailable)
{
    if (ModelField::assign(m_biometryAvailable, std::move(biometryAvailable))) {
        emit biometryAvailableChanged();
    }
}

void LockModel::setAvatar(QImage avatar)
{
    if (ModelField::assign(m_avatar, std::move(avatar))) {
        emit avatarChanged();
    }
}

void LockModel::setFullName(QString fullName)
{
    if (ModelField::assign(m_fullName, std::move(fullName))) {
        emit fullNameChanged();
    }
}

void LockModel::setCode(QString code)
{
    if (ModelField::assign(m_code, std::move(code))) {
        emit codeChanged();
    }
}

void LockModel::setShortcutRunning(bool shortcutRunning)
{
    if (ModelField::assign(m_shortcutRunning, std::move(shortcutRunning))) {
        emit shortcutRunningChanged();
    }
}

void LockModel::setIsTest(bool isTest)
{
    if (ModelField::assign(m_isTest, std::move(isTest))) {
        emit isTestChanged();
    }
}

void LockModel::setRemaining(int remaining)
{
    if (ModelField::assign(m_remaining, std::move(remaining))) {
        emit remainingChanged();
    }
}

// Replaces the whole set. To change one tick, a caller copies checked(), edits the copy and passes
// it back.
void LockModel::setChecked(std::set<qint64> checked)
{
    if (ModelField::assign(m_checked, std::move(checked))) {
        emit checkedChanged();
    }
}

void LockModel::setIsPreview(bool isPreview)
{
    if (ModelField::assign(m_isPreview, std::move(isPreview))) {
        emit isPreviewChanged();
    }
}

void LockModel::setCelebrating(bool celebrating)
{
    if (ModelField::assign(m_celebrating, std::move(celebrating))) {
        emit celebratingChanged();
    }
}

void LockModel::setResumeChoice(bool resumeChoice)
{
    if (ModelField::assign(m_resumeChoice, std::move(resumeChoice))) {
        emit resumeChoiceChanged();
    }
}

void LockModel::setResumeNotice(std::optional<QString> resumeNotice)
{
    if (ModelField::assign(m_resumeNotice, std::move(resumeNotice))) {
        emit resumeNoticeChanged();
    }
}

void LockModel::setCheckpointFailed(bool checkpointFailed)
{
    if (ModelField::assign(m_checkpointFailed, std::move(checkpointFailed))) {
        emit checkpointFailedChanged();
    }
}

void LockModel::setChecklistFocusIndex(int checklistFocusIndex)
{
    if (ModelField::assign(m_checklistFocusIndex, std::move(checklistFocusIndex))) {
        emit checklistFocusIndexChanged();
    }
}

void LockModel::setStreakAfter(int streakAfter)
{
    if (ModelField::assign(m_streakAfter, std::move(streakAfter))) {
        emit streakAfterChanged();
    }
}

void LockModel::setWhy(QString why)
{
    if (ModelField::assign(m_why, std::move(why))) {
        emit whyChanged();
    }
}

void LockModel::setLines(QStringList lines)
{
    if (ModelField::assign(m_lines, std::move(lines))) {
        emit linesChanged();
    }
}

void LockModel::setScheme(ColorScheme scheme)
{
    if (ModelField::assign(m_scheme, std::move(scheme))) {
        emit schemeChanged();
    }
}

void LockModel::setAtRisk(bool atRisk)
{
    if (ModelField::assign(m_atRisk, std::move(atRisk))) {
        emit atRiskChanged();
    }
}

void LockModel::setInterrupted(bool interrupted)
{
    if (ModelField::assign(m_interrupted, std::move(interrupted))) {
        emit interruptedChanged();
    }
}

void LockModel::setProgramName(std::optional<QString> programName)
{
    if (ModelField::assign(m_programName, std::move(programName))) {
        emit programNameChanged();
    }
}

void LockModel::setFirstName(QString firstName)
{
    if (ModelField::assign(m_firstName, std::move(firstName))) {
        emit firstNameChanged();
    }
}

// Feeds canSkip(), which has no signal of its own: a view showing its answer has to follow
// completedChanged, requiredChanged, indexChanged and stepsChanged.
void LockModel::setCompleted(int completed)
{
    if (ModelField::assign(m_completed, std::move(completed))) {
        emit completedChanged();
    }
}

void LockModel::setRequired(int required)
{
    if (ModelField::assign(m_required, std::move(required))) {
        emit requiredChanged();
    }
}

void LockModel::setTimerEnd(std::optional<QDateTime> timerEnd)
{
    if (ModelField::assign(m_timerEnd, std::move(timerEnd))) {
        emit timerEndChanged();
    }
}

// An empty optional is not the same as one holding 0.0, so a move from one to the other counts as
// a different value.
void LockModel::setExternalLeft(std::optional<double> externalLeft)
{
    if (ModelField::assign(m_externalLeft, std::move(externalLeft))) {
        emit externalLeftChanged();
    }
}

// Does not adjust the completed count, although canSkip() relies on that count and never looks at
// this set.
void LockModel::setDoneIDs(std::set<QUuid> doneIDs)
{
    if (ModelField::assign(m_doneIDs, std::move(doneIDs))) {
        emit doneIDsChanged();
    }
}

void LockModel::setBlockEnd(std::optional<QDateTime> blockEnd)
{
    if (ModelField::assign(m_blockEnd, std::move(blockEnd))) {
        emit blockEndChanged();
    }
}

void LockModel::setBlockDifficulty(BlockDifficulty blockDifficulty)
{
    if (ModelField::assign(m_blockDifficulty, std::move(blockDifficulty))) {
        emit blockDifficultyChanged();
    }
}

void LockModel::setPausesLeft(int pausesLeft)
{
    if (ModelField::assign(m_pausesLeft, std::move(pausesLeft))) {
        emit pausesLeftChanged();
    }
}

void LockModel::setAskingPause(bool askingPause)
{
    if (ModelField::assign(m_askingPause, std::move(askingPause))) {
        emit askingPauseChanged();
    }
}

void LockModel::setPauseReason(QString pauseReason)
{
    if (ModelField::assign(m_pauseReason, std::move(pauseReason))) {
        emit pauseReasonChanged();
    }
}

// Keeps the moment at which the countdown ends, so one call is enough for the whole countdown; the
// time left follows from now().
void LockModel::setPauseCountdownEnd(std::optional<QDateTime> pauseCountdownEnd)
{
    if (ModelField::assign(m_pauseCountdownEnd, std::move(pauseCountdownEnd))) {
        emit pauseCountdownEndChanged();
    }
}

void LockModel::setLook(LockLook look)
{
    if (ModelField::assign(m_look, std::move(look))) {
        emit lookChanged();
    }
}

void LockModel::setVisible(bool visible)
{
    if (ModelField::assign(m_visible, std::move(visible))) {
        emit visibleChanged();
    }
}

void LockModel::setStreak(int streak)
{
    if (ModelField::assign(m_streak, std::move(streak))) {
        emit streakChanged();
    }
}

void LockModel::setNextRituals(std::vector<NextRitual> nextRituals)
{
    if (ModelField::assign(m_nextRituals, std::move(nextRituals))) {
        emit nextRitualsChanged();
    }
}
