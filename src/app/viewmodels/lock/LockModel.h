/*
 * Declares the observable state shared by a lock session, or a preview's driver, and the views.
 * The driver writes through the setters, a signal without arguments tells the views which field
 * moved, and the views read the new value through its getter; what the user types goes back
 * through the same setters. The model holds state and takes no decisions about locking: it never
 * starts a step, checks a password or counts time by itself. It owns its preview journey but only
 * refers to the clock, the controller and the biometric check, whose lifetimes are managed
 * elsewhere.
 */
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUuid>

#include "core/model/LockLook.h"
#include "core/model/Step.h"
#include "core/policy/Blocks.h"
#include "core/records/MorningMemory.h"

// A forward declaration is enough because the header only refers to a clock and never calls it;
// now() is defined in the source file for that reason.
class Clock;
// Left incomplete here although a unique_ptr holds it. That works as long as whatever may delete
// the journey, meaning the constructor, the destructor and setPreviewJourney, is defined where the
// type is complete.
class PreviewJourney;

/// The state of one lock screen: everything the lock windows draw and everything the user types or ticks
/// there. The lock session fills it; a lock-screen preview drives its own copy through a `PreviewJourney`.
class LockModel final : public QObject
{
    Q_OBJECT

public:
    enum class ColorScheme
    {
        light,
        dark,
    };
    // Registers the enumerators with Qt's meta-object system, so that their names can be looked up
    // at run time.
    Q_ENUM(ColorScheme)

    /// A ritual coming later today, listed in the footer.
    struct NextRitual
    {
        QString id;
        QString name;
        QDateTime time;
        /// Symbol name.
        QString symbol;
        /// Colour name.
        QString color;

        // Compares each field, so two lists of rituals are unequal as soon as a single colour or
        // time differs. Vector comparison relies on this operator.
        bool operator==(const NextRitual&) const = default;
    };

    // A new observable field needs an entry here, a getter, a setter with its body in the source
    // file, a signal and a member. The clock's time, the zone, the controller, the preview journey
    // and canSkip() are left out, so they have no change signal and are read by direct calls.
    Q_PROPERTY(std::vector<Step> steps READ steps WRITE setSteps NOTIFY stepsChanged)
    Q_PROPERTY(QString dayKey READ dayKey WRITE setDayKey NOTIFY dayKeyChanged)
    Q_PROPERTY(std::optional<MorningMemory> previousMorning READ previousMorning WRITE setPreviousMorning
                   NOTIFY previousMorningChanged)
    Q_PROPERTY(std::optional<QString> dayLine READ dayLine WRITE setDayLine NOTIFY dayLineChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(std::optional<QString> message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(bool showEmergency READ showEmergency WRITE setShowEmergency NOTIFY showEmergencyChanged)
    Q_PROPERTY(bool askPassword READ askPassword WRITE setAskPassword NOTIFY askPasswordChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(int wrongPasswords READ wrongPasswords WRITE setWrongPasswords NOTIFY wrongPasswordsChanged)
    Q_PROPERTY(QObject* biometry READ biometry WRITE setBiometry NOTIFY biometryChanged)
    Q_PROPERTY(bool changePasswordAfter READ changePasswordAfter WRITE setChangePasswordAfter NOTIFY
                   changePasswordAfterChanged)
    Q_PROPERTY(
        bool showPasswordHelp READ showPasswordHelp WRITE setShowPasswordHelp NOTIFY showPasswordHelpChanged)
    Q_PROPERTY(bool biometryAvailable READ biometryAvailable WRITE setBiometryAvailable NOTIFY
                   biometryAvailableChanged)
    Q_PROPERTY(QImage avatar READ avatar WRITE setAvatar NOTIFY avatarChanged)
    Q_PROPERTY(QString fullName READ fullName WRITE setFullName NOTIFY fullNameChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(
        bool shortcutRunning READ shortcutRunning WRITE setShortcutRunning NOTIFY shortcutRunningChanged)
    Q_PROPERTY(bool isTest READ isTest WRITE setIsTest NOTIFY isTestChanged)
    Q_PROPERTY(int remaining READ remaining WRITE setRemaining NOTIFY remainingChanged)
    Q_PROPERTY(std::set<qint64> checked READ checked WRITE setChecked NOTIFY checkedChanged)
    Q_PROPERTY(bool isPreview READ isPreview WRITE setIsPreview NOTIFY isPreviewChanged)
    Q_PROPERTY(bool celebrating READ celebrating WRITE setCelebrating NOTIFY celebratingChanged)
    Q_PROPERTY(bool resumeChoice READ resumeChoice WRITE setResumeChoice NOTIFY resumeChoiceChanged)
    Q_PROPERTY(std::optional<QString> resumeNotice READ resumeNotice WRITE setResumeNotice NOTIFY
                   resumeNoticeChanged)
    Q_PROPERTY(
        bool checkpointFailed READ checkpointFailed WRITE setCheckpointFailed NOTIFY checkpointFailedChanged)
    Q_PROPERTY(int checklistFocusIndex READ checklistFocusIndex WRITE setChecklistFocusIndex NOTIFY
                   checklistFocusIndexChanged)
    Q_PROPERTY(int streakAfter READ streakAfter WRITE setStreakAfter NOTIFY streakAfterChanged)
    Q_PROPERTY(QString why READ why WRITE setWhy NOTIFY whyChanged)
    Q_PROPERTY(QStringList lines READ lines WRITE setLines NOTIFY linesChanged)
    Q_PROPERTY(ColorScheme scheme READ scheme WRITE setScheme NOTIFY schemeChanged)
    Q_PROPERTY(bool atRisk READ atRisk WRITE setAtRisk NOTIFY atRiskChanged)
    Q_PROPERTY(bool interrupted READ interrupted WRITE setInterrupted NOTIFY interruptedChanged)
    Q_PROPERTY(
        std::optional<QString> programName READ programName WRITE setProgramName NOTIFY programNameChanged)
    Q_PROPERTY(QString firstName READ firstName WRITE setFirstName NOTIFY firstNameChanged)
    Q_PROPERTY(int completed READ completed WRITE setCompleted NOTIFY completedChanged)
    Q_PROPERTY(int required READ required WRITE setRequired NOTIFY requiredChanged)
    Q_PROPERTY(std::optional<QDateTime> timerEnd READ timerEnd WRITE setTimerEnd NOTIFY timerEndChanged)
    Q_PROPERTY(
        std::optional<double> externalLeft READ externalLeft WRITE setExternalLeft NOTIFY externalLeftChanged)
    Q_PROPERTY(std::set<QUuid> doneIDs READ doneIDs WRITE setDoneIDs NOTIFY doneIDsChanged)
    Q_PROPERTY(std::optional<QDateTime> blockEnd READ blockEnd WRITE setBlockEnd NOTIFY blockEndChanged)
    Q_PROPERTY(BlockDifficulty blockDifficulty READ blockDifficulty WRITE setBlockDifficulty NOTIFY
                   blockDifficultyChanged)
    Q_PROPERTY(int pausesLeft READ pausesLeft WRITE setPausesLeft NOTIFY pausesLeftChanged)
    Q_PROPERTY(bool askingPause READ askingPause WRITE setAskingPause NOTIFY askingPauseChanged)
    Q_PROPERTY(QString pauseReason READ pauseReason WRITE setPauseReason NOTIFY pauseReasonChanged)
    Q_PROPERTY(std::optional<QDateTime> pauseCountdownEnd READ pauseCountdownEnd WRITE setPauseCountdownEnd
                   NOTIFY pauseCountdownEndChanged)
    Q_PROPERTY(LockLook look READ look WRITE setLook NOTIFY lookChanged)
    Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(int streak READ streak WRITE setStreak NOTIFY streakChanged)
    Q_PROPERTY(
        std::vector<NextRitual> nextRituals READ nextRituals WRITE setNextRituals NOTIFY nextRitualsChanged)

public:
    /// A model with every field at its starting value. Its day key is today's with a 00:00 reset in `zone`,
    /// until the first session sets the user's own; `fullName` is the logged-in user's, shown on the
    /// password prompt.
    LockModel(const Clock& clock, const QTimeZone& zone, QString fullName, QObject* parent = nullptr);
    // Defined in the source file; a default written here would try to delete a journey of
    // incomplete type.
    ~LockModel() override;

    /// The moment on the session's clock, for the countdowns that the views draw.
    QDateTime now() const;

    /// The zone in which the views show times: the owner's home zone, set again at each night block.
    const QTimeZone& zone() const { return m_zone; }

    // Sends no signal, so times already drawn are not refreshed by this call. The day key is not
    // recomputed either: one built with the constructor's zone stays until setDayKey replaces it.
    void setZone(const QTimeZone& zone) { m_zone = zone; }

    /// The step at `index`, or nothing when `index` lies outside the steps.
    std::optional<Step> current() const;

    /// True when the current step may be skipped: some required step is still missing and the steps after
    /// it still suffice to reach `required`.
    bool canSkip() const;

    // This getter and the others returning a const reference expose the member itself, not a
    // snapshot. A later setter changes what the reference shows, and for this vector it can
    // invalidate iterators and references to single steps, so code that calls a setter while
    // looping should loop over a copy.
    const std::vector<Step>& steps() const { return m_steps; }

    const QString& dayKey() const { return m_dayKey; }

    const std::optional<MorningMemory>& previousMorning() const { return m_previousMorning; }

    const std::optional<QString>& dayLine() const { return m_dayLine; }

    // Counted from 0. It may lie outside the steps, which is why current() returns an optional.
    int index() const { return m_index; }

    const QString& text() const { return m_text; }

    const std::optional<QString>& message() const { return m_message; }

    bool showEmergency() const { return m_showEmergency; }

    bool askPassword() const { return m_askPassword; }

    const QString& password() const { return m_password; }

    int wrongPasswords() const { return m_wrongPasswords; }

    bool changePasswordAfter() const { return m_changePasswordAfter; }

    bool showPasswordHelp() const { return m_showPasswordHelp; }

    bool biometryAvailable() const { return m_biometryAvailable; }

    const QImage& avatar() const { return m_avatar; }

    const QString& fullName() const { return m_fullName; }

    const QString& code() const { return m_code; }

    bool shortcutRunning() const { return m_shortcutRunning; }

    bool isTest() const { return m_isTest; }

    int remaining() const { return m_remaining; }

    const std::set<qint64>& checked() const { return m_checked; }

    bool isPreview() const { return m_isPreview; }

    bool celebrating() const { return m_celebrating; }

    bool resumeChoice() const { return m_resumeChoice; }

    const std::optional<QString>& resumeNotice() const { return m_resumeNotice; }

    bool checkpointFailed() const { return m_checkpointFailed; }

    int checklistFocusIndex() const { return m_checklistFocusIndex; }

    int streakAfter() const { return m_streakAfter; }

    const QString& why() const { return m_why; }

    const QStringList& lines() const { return m_lines; }

    ColorScheme scheme() const { return m_scheme; }

    bool atRisk() const { return m_atRisk; }

    bool interrupted() const { return m_interrupted; }

    const std::optional<QString>& programName() const { return m_programName; }

    const QString& firstName() const { return m_firstName; }

    int completed() const { return m_completed; }

    int required() const { return m_required; }

    // An end moment, to be compared with now() and not with the system time, so that the countdown
    // follows the session's clock. An end at 07:10:00 read at 07:08:30 leaves 90 seconds.
    const std::optional<QDateTime>& timerEnd() const { return m_timerEnd; }

    const std::optional<double>& externalLeft() const { return m_externalLeft; }

    const std::set<QUuid>& doneIDs() const { return m_doneIDs; }

    const std::optional<QDateTime>& blockEnd() const { return m_blockEnd; }

    BlockDifficulty blockDifficulty() const { return m_blockDifficulty; }

    int pausesLeft() const { return m_pausesLeft; }

    bool askingPause() const { return m_askingPause; }

    const QString& pauseReason() const { return m_pauseReason; }

    const std::optional<QDateTime>& pauseCountdownEnd() const { return m_pauseCountdownEnd; }

    const LockLook& look() const { return m_look; }

    bool visible() const { return m_visible; }

    int streak() const { return m_streak; }

    const std::vector<NextRitual>& nextRituals() const { return m_nextRituals; }

    /// The running biometric check, owned by the lock session; nothing when none runs.
    QObject* biometry() const { return m_biometry.data(); }

    // Takes no ownership: the model neither deletes the object nor becomes its parent. Null means
    // that no check is running.
    void setBiometry(QObject* biometry);

    /// The lock session that drives the model; nothing for a preview, or once the session owner is gone.
    QObject* controller() const { return m_controller.data(); }

    // Takes a plain QObject, which spares this header any session type; a reader has to cast the
    // result of controller() before calling a session's operations.
    void setController(QObject* controller);

    /// The dry-run driver of a preview; the model owns it.
    PreviewJourney* previewJourney() const { return m_previewJourney.get(); }

    // Ownership passes to the model, and the caller's pointer is empty afterwards. An empty
    // pointer removes the present journey.
    void setPreviewJourney(std::unique_ptr<PreviewJourney> journey);

    // Object types are taken by value here and in the setters below, so a caller with a temporary
    // can move it in without a copy.
    void setSteps(std::vector<Step> steps);
    void setDayKey(QString dayKey);
    void setPreviousMorning(std::optional<MorningMemory> previousMorning);
    void setDayLine(std::optional<QString> dayLine);
    // Steps and index are set by separate calls with separate signals, so a slot may run between
    // the two and must accept that current() is empty.
    void setIndex(int index);
    void setText(QString text);
    void setMessage(std::optional<QString> message);
    void setShowEmergency(bool showEmergency);
    void setAskPassword(bool askPassword);
    void setPassword(QString password);
    void setWrongPasswords(int wrongPasswords);
    void setChangePasswordAfter(bool changePasswordAfter);
    void setShowPasswordHelp(bool showPasswordHelp);
    void setBiometryAvailable(bool biometryAvailable);
    void setAvatar(QImage avatar);
    void setFullName(QString fullName);
    void setCode(QString code);
    void setShortcutRunning(bool shortcutRunning);
    void setIsTest(bool isTest);
    void setRemaining(int remaining);
    void setChecked(std::set<qint64> checked);
    void setIsPreview(bool isPreview);
    void setCelebrating(bool celebrating);
    void setResumeChoice(bool resumeChoice);
    void setResumeNotice(std::optional<QString> resumeNotice);
    void setCheckpointFailed(bool checkpointFailed);
    void setChecklistFocusIndex(int checklistFocusIndex);
    void setStreakAfter(int streakAfter);
    void setWhy(QString why);
    void setLines(QStringList lines);
    void setScheme(ColorScheme scheme);
    void setAtRisk(bool atRisk);
    void setInterrupted(bool interrupted);
    void setProgramName(std::optional<QString> programName);
    void setFirstName(QString firstName);
    // Not limited to the number of steps or to required; canSkip() treats a count at or above
    // required as enough.
    void setCompleted(int completed);
    void setRequired(int required);
    void setTimerEnd(std::optional<QDateTime> timerEnd);
    void setExternalLeft(std::optional<double> externalLeft);
    void setDoneIDs(std::set<QUuid> doneIDs);
    void setBlockEnd(std::optional<QDateTime> blockEnd);
    void setBlockDifficulty(BlockDifficulty blockDifficulty);
    void setPausesLeft(int pausesLeft);
    void setAskingPause(bool askingPause);
    void setPauseReason(QString pauseReason);
    void setPauseCountdownEnd(std::optional<QDateTime> pauseCountdownEnd);
    // Replaces the whole look; to alter one part of it, change a copy of look() and pass that.
    void setLook(LockLook look);
    void setVisible(bool visible);
    void setStreak(int streak);
    void setNextRituals(std::vector<NextRitual> nextRituals);

signals:
    // The signals carry no value. They are emitted after the field has been stored, so a directly
    // connected slot that calls the getter sees the new one.
    void stepsChanged();
    void dayKeyChanged();
    void previousMorningChanged();
    void dayLineChanged();
    void indexChanged();
    void textChanged();
    void messageChanged();
    void showEmergencyChanged();
    void askPasswordChanged();
    void passwordChanged();
    void wrongPasswordsChanged();
    // Comes from setBiometry only. The destruction of the biometric object empties the pointer
    // without this signal.
    void biometryChanged();
    void changePasswordAfterChanged();
    void showPasswordHelpChanged();
    void biometryAvailableChanged();
    void avatarChanged();
    void fullNameChanged();
    void codeChanged();
    void shortcutRunningChanged();
    void isTestChanged();
    void remainingChanged();
    void checkedChanged();
    void isPreviewChanged();
    void celebratingChanged();
    void resumeChoiceChanged();
    void resumeNoticeChanged();
    void checkpointFailedChanged();
    void checklistFocusIndexChanged();
    void streakAfterChanged();
    void whyChanged();
    void linesChanged();
    void schemeChanged();
    void atRiskChanged();
    void interruptedChanged();
    void programNameChanged();
    void firstNameChanged();
    void completedChanged();
    void requiredChanged();
    void timerEndChanged();
    void externalLeftChanged();
    void doneIDsChanged();
    void blockEndChanged();
    void blockDifficultyChanged();
    void pausesLeftChanged();
    void askingPauseChanged();
    void pauseReasonChanged();
    void pauseCountdownEndChanged();
    void lookChanged();
    void visibleChanged();
    void streakChanged();
    void nextRitualsChanged();

private:
    // In ritual order as far as this class is concerned: m_index selects the current step, and
    // those behind it are what canSkip() counts as left.
    std::vector<Step> m_steps;
    // Filled by the constructor, so it holds a key even before a session has set anything.
    QString m_dayKey;
    std::optional<MorningMemory> m_previousMorning;
    std::optional<QString> m_dayLine;
    int m_index{0};
    // With m_lines and m_checked this forms the answer in progress, the part that
    // LockActions::persistProgress is meant to save.
    QString m_text;
    std::optional<QString> m_message;
    bool m_showEmergency{false};
    bool m_askPassword{false};
    // Stays in memory until setPassword replaces it; no other setter empties it.
    QString m_password;
    // Only stored here: setPassword does not raise it, and the code that checks passwords has to.
    int m_wrongPasswords{0};
    // A guarded pointer, because the check can be destroyed while the model lives on; biometry()
    // then returns null and not a dangling address.
    QPointer<QObject> m_biometry;
    bool m_changePasswordAfter{false};
    bool m_showPasswordHelp{false};
    bool m_biometryAvailable{false};
    QImage m_avatar;
    QString m_fullName;
    QString m_code;
    bool m_shortcutRunning{false};
    bool m_isTest{false};
    int m_remaining{0};
    // A set, so ticking the same entry twice leaves one element and the size is the number of
    // different ticks.
    std::set<qint64> m_checked;
    bool m_isPreview{false};
    bool m_celebrating{false};
    bool m_resumeChoice{false};
    std::optional<QString> m_resumeNotice;
    bool m_checkpointFailed{false};
    // Not limited to the length of the checklist, and not put back to 0 when the step changes; the
    // writer does both.
    int m_checklistFocusIndex{0};
    // Kept apart from m_streak: neither setter updates the other field.
    int m_streakAfter{0};
    QString m_why;
    QStringList m_lines;
    // Dark until a scheme is set, so a window drawn before that uses the dark one.
    ColorScheme m_scheme{ColorScheme::dark};
    bool m_atRisk{false};
    bool m_interrupted{false};
    std::optional<QString> m_programName;
    QString m_firstName;
    // Compared with m_required in canSkip(). It is a separate number, not derived from m_doneIDs,
    // so the two agree only if the writer updates both.
    int m_completed{0};
    // Starts at 0, which makes canSkip() false until a session sets a real requirement.
    int m_required{0};
    std::optional<QDateTime> m_timerEnd;
    std::optional<double> m_externalLeft;
    // Identifiers rather than positions, so the entries keep their meaning if the steps are
    // reordered.
    std::set<QUuid> m_doneIDs;
    // Guarded for the same reason as m_biometry: once the controller is destroyed this reads as
    // null, and callers have to test for it.
    QPointer<QObject> m_controller;
    // Members are destroyed in reverse order of declaration. When the journey's destructor runs,
    // the fields declared below it are already gone while those above still exist, so moving this
    // line changes what that destructor may touch.
    std::unique_ptr<PreviewJourney> m_previewJourney;
    std::optional<QDateTime> m_blockEnd;
    // Starts at stricte, so a block screen shown before setBlockDifficulty has that value.
    BlockDifficulty m_blockDifficulty{BlockDifficulty::stricte};
    // Not lowered by setAskingPause or setPauseReason; the code that grants a pause has to set the
    // new number.
    int m_pausesLeft{0};
    bool m_askingPause{false};
    QString m_pauseReason;
    std::optional<QDateTime> m_pauseCountdownEnd;
    // Gives the views a usable look before the user's own is set; "traditional" is one of the
    // background kinds that LockLookNames knows.
    LockLook m_look{LockLook::withBackground(QStringLiteral("traditional"))};
    // The one flag that starts true, so a new model counts as visible without any call.
    bool m_visible{true};
    int m_streak{0};
    std::vector<NextRitual> m_nextRituals;
    // Not owned and never null, since it is taken from a reference in the constructor. It points
    // to const, so the model can read the time but not change the clock.
    const Clock* m_clock;
    // Kept by value, so the zone object passed in may go away after the call.
    QTimeZone m_zone;
};
