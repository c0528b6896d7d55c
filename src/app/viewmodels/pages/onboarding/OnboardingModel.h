#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>

#include "app/viewmodels/lock/CodeBackoff.h"
#include "app/viewmodels/pages/PageModel.h"
#include "core/onboarding/StarterSetup.h"

class LanguageChoice;

/// The first-run onboarding in three stages (welcome, time, safety), over the window's model: the stage on
/// show (`onboardingStep`, nothing when closed), the starter chosen, the draft and the code fields. It owns
/// no state: the stage and the starter are kept in the progress as they change, so that a later start
/// resumes there; the draft is saved like every draft of the window; the code goes through the settings
/// action. Finishing marks the onboarding done and never switches the lock on.
class OnboardingModel final : public PageModel
{
    Q_OBJECT

public:
    /// Scoped: an unscoped `time` would hide the C library's within the class.
    enum class Stage
    {
        welcome,
        time,
        safety,
    };

    static constexpr int stageCount = 3;

    /// The number `MainModel::onboardingStep` gives the stage.
    static constexpr int step(Stage which) { return static_cast<int>(which); }

    explicit OnboardingModel(PageContext& context, QObject* parent = nullptr);
    ~OnboardingModel() override;

    /// The stage on show; 0 while closed.
    int stage() const;
    /// "Étape 2 sur 3".
    QString stageLabel() const;

    bool canGoBack() const { return stage() >= 1; }

    /// "Continuer", or "Terminer sans activer" on the last stage.
    QString primaryTitle() const;
    /// Stage 1 needs a weekday in the draft; stage 2 needs the stored setup ready to finish.
    bool canContinue() const;
    /// One stage on; on the last one, finishes when the stored setup allows it and no local save is owed.
    /// Returns whether the onboarding closed.
    bool next();
    void back();
    /// "Reprendre plus tard": closes; the stage is already kept.
    void later();

    /// What happens each time the onboarding is shown: an untouched setup gets 07:00 and the first starter.
    void appeared();

    // Welcome stage.
    QString why() const;
    void setWhy(const QString& why);
    /// Applies a starter moment: nothing once onboarded or during a commitment; the progress write comes
    /// first and only its success changes the model and the draft. Returns whether it was applied.
    bool applyStarter(StarterMoment moment);
    /// A starter card pressed: nothing when already selected; a replacement of the user's own steps waits
    /// for confirmation (`pendingStarterMoment`); otherwise applied at once.
    void pickStarter(StarterMoment moment);
    /// The replacement question answered "Utiliser ce départ".
    void confirmStarter();
    /// The replacement question answered "Conserver mes étapes" or dismissed.
    void keepSteps();
    bool starterSelected(StarterMoment moment) const;
    bool startersEnabled() const;
    /// "Ton zelmar actuel est conservé…": no starter chosen and the draft has steps.
    bool showsKeptNote() const;
    /// The first question's field: the first step writes or lists.
    bool showsQuestionField() const;
    QString firstQuestion() const;
    /// Puts the edited question into the first step; a passed test run is cleared first, and the edit is
    /// dropped when that write fails. Returns whether the draft took the edit.
    bool setFirstQuestion(const QString& question);

    // Time stage.
    int resetHour() const;
    int resetMinute() const;
    void setTime(int hour, int minute);
    /// The midnight note is shown.
    bool atMidnight() const;
    /// The weekday numbers in the order of the toggles: Monday first, Sunday last.
    static std::vector<int> weekdayOrder();
    /// The short name of weekday `number` (1 Sunday … 7 Saturday) in the application's locale.
    QString weekdayName(int number) const;
    bool weekdayOn(int number) const;
    void setWeekday(int number, bool on);
    bool noWeekday() const;
    bool reminder() const;
    void setReminder(bool on);

    // Safety stage.
    QString safetyIntro() const;
    bool trialPassed() const;
    void startTrial();
    bool codeStored() const;
    /// Stores a first code from the window's code fields; the outcome is the window's notice.
    void setCode();
    bool requireDevicePassword() const;
    void setRequireDevicePassword(bool on);

    /// The welcome's language picker.
    LanguageChoice& languageChoice() { return *m_language; }

private:
    bool onboarded() const;
    bool engaged() const;
    void changeDraft(const std::function<void(Config&)>& change);
    void keepStage();
    void keepTemplate();

    LanguageChoice* m_language = nullptr;
    /// The setup is filling in its own proposal, which no one saved yet.
    bool m_proposing = false;
    /// The wait after wrong current codes, shared with the lock through the preferences.
    CodeBackoff m_codeWait;
};
