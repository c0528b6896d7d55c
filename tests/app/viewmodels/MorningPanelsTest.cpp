/*
 * Checks the texts of the morning panels: the forecast card, the reasons behind it and the
 * seven-day week. Each case starts from the same inputs, a Saturday morning already done on the
 * eve of the clock change, alters a few fields and compares the French wording that comes back.
 * The panels receive the time, zone, locale, configuration and state in one value, so the results
 * do not depend on the machine's clock or language. Expected lines are compared in order, which
 * makes their sequence part of what is checked.
 */
#include "app/viewmodels/pages/today/MorningPanels.h"

#include <functional>

#include <gtest/gtest.h>

#include "core/model/Pause.h"
#include "core/policy/Blocks.h"
#include "support/TestTimes.h"

namespace {

// Days are in March 2026 and hours are Paris wall-clock time, so local(28, 9) is Saturday the 28th
// at 09:00.
QDateTime local(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute), parisZone());
}

/// A switched-on morning at 07:05 every day, with a code; Saturday 28 March 2026, 09:00 in Paris, this
/// morning done; the clocks go forward in the coming night.
MorningPanels::Inputs morningInputs()
{
    MorningPanels::Inputs in;
    in.now = local(28, 9);
    in.config.enabled = true;
    in.config.resetHour = 7;
    in.config.resetMinute = 5;
    // Weekdays count from Sunday as 1 to Saturday as 7; the cases below that leave out a number
    // rely on this.
    in.config.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    in.config.steps = {Step::defaultWrite()};
    // A filled hash is what makes a code count as chosen; the cases without a code clear this
    // field.
    in.config.emergencyCodeHash = QStringLiteral("pbkdf2-sha256$1$00");
    in.config.emergencySalt = QStringLiteral("SEL");
    // Equal to today's date, this marks the morning as done. Clearing it leaves the 07:05 start
    // still due, since it is already 09:00.
    in.state.lastUnlockedDay = QStringLiteral("2026-03-28");
    in.zone = parisZone();
    in.locale = QLocale(QLocale::French, QLocale::France);
    return in;
}

// A commitment to every day at 06:00, running from 1 March. The hour differs from the 07:05 of the
// settings so that a test can tell which schedule was used.
Engagement committedUntil(const QDateTime& until)
{
    Engagement engagement;
    engagement.since = local(1, 0);
    engagement.until = until;
    engagement.resetHour = 6;
    engagement.resetMinute = 0;
    engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    return engagement;
}

// The closing line of the reasons as long as the lock at the exact time is off.
const QString waitLine = QStringLiteral(
    "L’heure indique le début possible : le zelmar attend un réveil, un déverrouillage ou le délai d’inactivité "
    "prévu.");

TEST(MorningPanelsTest, ForecastCases)
{
    // The last four flags tell whether the status is a date and whether the trigger, vacation and
    // reason texts are present; their wording is not compared in this table.
    struct Case
    {
        const char* name;
        std::function<void(MorningPanels::Inputs&)> change;
        const char* status;
        bool isDate;
        bool trigger;
        bool vacation;
        bool reason;
    };

    // The cases follow the choices the card has to make, from no code at all to no morning found.
    // In the summer time case the next start stays at 07:05 on the wall clock, although only 23
    // hours separate it from 07:05 on Saturday.
    const Case cases[] = {
        {"no code, whatever the switch",
         [](MorningPanels::Inputs& in) {
             // Both conditions hold at once, and the request for a code wins over the message
             // about the switch.
             in.config.emergencyCodeHash.clear();
             in.config.enabled = false;
         },
         "Choisis ton code de secours avant l’activation.",
         false,
         false,
         false,
         false},
        {"switched off",
         [](MorningPanels::Inputs& in) { in.config.enabled = false; },
         "Zelmar est en pause. Aucun déclenchement du matin n’est actif.",
         false,
         false,
         false,
         false},
        {"switched off but committed",
         [](MorningPanels::Inputs& in) {
             // The commitment runs until the 31st at noon, so it covers the 29th: the card
             // announces its 06:00 in spite of the switch being off.
             in.config.enabled = false;
             in.engagement = committedUntil(local(31, 12));
         },
         "dimanche 29 mars 06:00",
         true,
         true,
         false,
         true},
        {"tomorrow in summer time, with the vacation zone",
         [](MorningPanels::Inputs& in) { in.config.vacationZone.enabled = true; },
         "dimanche 29 mars 07:05",
         true,
         true,
         true,
         true},
        {"due now, waiting for a wake",
         [](MorningPanels::Inputs& in) { in.state.lastUnlockedDay.clear(); },
         "Ton zelmar attend le prochain réveil ou déverrouillage de l'ordinateur.",
         false,
         true,
         false,
         true},
        {"due now at the exact time",
         [](MorningPanels::Inputs& in) {
             in.state.lastUnlockedDay.clear();
             // The morning is due in both this case and the one before; the exact-time setting
             // alone changes the status.
             in.config.lockAtExactTime = true;
         },
         "Zelmar à faire",
         false,
         true,
         false,
         true},
        {"no morning in the year, vacation zone on",
         [](MorningPanels::Inputs& in) {
             // The pause runs from tomorrow to the end of 2027, beyond the twelve months searched.
             // With no morning to announce, the vacation text is absent even though its zone is
             // on, while the reasons remain.
             in.config.vacationZone.enabled = true;
             in.config.pauses = {
                 Pause::make(QStringLiteral("2026-03-29"), QStringLiteral("2027-12-31"), local(1, 0))};
         },
         "Aucun matin disponible dans les 12 prochains mois. Vérifie les jours et les pauses dans Horaires.",
         false,
         false,
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh inputs for each case keep one change from reaching the next.
        MorningPanels::Inputs in = morningInputs();
        c.change(in);
        const MorningPanels::Forecast card = MorningPanels::forecast(in);
        EXPECT_EQ(card.status, QString::fromUtf8(c.status));
        EXPECT_EQ(card.isDate, c.isDate);
        EXPECT_EQ(card.trigger.has_value(), c.trigger);
        EXPECT_EQ(card.vacation.has_value(), c.vacation);
        EXPECT_EQ(card.reason.has_value(), c.reason);
        // The week has its seven days in every case, even without a code or a next morning.
        EXPECT_EQ(card.week.days.size(), 7u);
    }
    MorningPanels::Inputs in = morningInputs();
    EXPECT_EQ(MorningPanels::forecast(in).trigger,
              QStringLiteral("Au premier réveil de l'ordinateur à partir de cette heure, ou après le délai "
                             "d’inactivité prévu."));
}

TEST(MorningPanelsTest, ReasonLines)
{
    // These lines are shared by several cases. Days and time come first, then the commitment if
    // there is one, then the word on today, then a relock or night block, and last how the start
    // is triggered.
    const QString days =
        QStringLiteral("Jours retenus : lundi, mardi, mercredi, jeudi, vendredi, samedi, dimanche");
    const QString time = QStringLiteral("Heure de départ retenue : 07:05");
    const QString unlocked = QStringLiteral(
        "Le matin d’aujourd’hui est déjà débloqué. La prévision tient compte du prochain jour disponible et du "
        "reverrouillage choisi.");

    struct Case
    {
        const char* name;
        std::function<void(MorningPanels::Inputs&)> change;
        QStringList lines;
    };

    const Case cases[] = {
        {"unlocked this morning", [](MorningPanels::Inputs&) {}, {days, time, unlocked, waitLine}},
        {"weekdays outside the week are dropped, Monday first as a French week",
         [](MorningPanels::Inputs& in) {
             // 9 and 0 are dropped, and 2 and 1 come out as Monday, then Sunday. Saturday is no
             // longer kept, so the line about a rest day replaces the one about a morning already
             // unlocked.
             in.config.activeWeekdays = {9, 2, 1, 0};
             in.config.lockAtExactTime = true;
         },
         {QStringLiteral("Jours retenus : lundi, dimanche"),
          time,
          QStringLiteral("Aujourd’hui est un jour de repos dans les horaires retenus."),
          QStringLiteral("À l’heure prévue, même si tu utilises l'ordinateur.")}},
        {"a rest day",
         [](MorningPanels::Inputs& in) {
             // Without 7, Saturday is a rest day, so the morning is not due although nothing marks
             // it as done.
             in.config.activeWeekdays = {1, 2, 3, 4, 5, 6};
             in.state.lastUnlockedDay.clear();
         },
         {QStringLiteral("Jours retenus : lundi, mardi, mercredi, jeudi, vendredi, dimanche"),
          time,
          QStringLiteral("Aujourd’hui est un jour de repos dans les horaires retenus."),
          waitLine}},
        {"a pause over today",
         [](MorningPanels::Inputs& in) {
             in.state.lastUnlockedDay.clear();
             // First and last day are the same: both ends are included, so the pause covers today.
             in.config.pauses = {
                 Pause::make(QStringLiteral("2026-03-28"), QStringLiteral("2026-03-28"), local(1, 0))};
         },
         {days,
          time,
          QStringLiteral("Une pause prévue couvre aujourd’hui ; le prochain matin disponible est recherché "
                         "après cette pause."),
          waitLine}},
        {"due now: no word on today",
         [](MorningPanels::Inputs& in) { in.state.lastUnlockedDay.clear(); },
         {days, time, waitLine}},
        {"the commitment's schedule",
         [](MorningPanels::Inputs& in) { in.engagement = committedUntil(local(31, 12)); },
         {days,
          QStringLiteral("Heure de départ retenue : 06:00"),
          QStringLiteral("Les horaires de ton engagement s’appliquent à ce déclenchement."),
          unlocked,
          waitLine}},
        {"the relock",
         [](MorningPanels::Inputs& in) {
             // Unlocked at 08:30 with a delay of 60 minutes, the relock falls at 09:30: after the
             // current 09:00 and well before tomorrow's 07:05, so it is the next start.
             in.config.relockAfterMinutes = 60;
             in.state.unlockedAt = local(28, 8, 30);
         },
         {days,
          time,
          unlocked,
          QStringLiteral("Ce prochain déclenchement correspond au délai de reverrouillage après ton zelmar."),
          waitLine}},
        {"a night block",
         [](MorningPanels::Inputs& in) {
             Program night = Blocks::make();
             // The block runs past midnight, from 23:00 to 07:30, and so contains tomorrow's
             // 07:05. The start moves to 07:30, yet the time line keeps the 07:05 of the settings.
             night.startHour = 23;
             night.startMinute = 0;
             night.endHour = 7;
             night.endMinute = 30;
             in.config.programs = {night};
         },
         {days,
          time,
          unlocked,
          QStringLiteral("Une plage de nuit reporte ce déclenchement à sa fin."),
          waitLine}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MorningPanels::Inputs in = morningInputs();
        c.change(in);
        const MorningPanels::Reason reason = MorningPanels::reason(in);
        EXPECT_EQ(reason.lines, c.lines);
        EXPECT_EQ(
            reason.caption,
            QStringLiteral("Prévision selon le fuseau horaire actuel de l'ordinateur. Elle change si tu "
                           "modifies tes jours, tes pauses ou tes réglages."));
    }
}

TEST(MorningPanelsTest, WeekDaysAcrossTheChangeOfHour)
{
    MorningPanels::Inputs in = morningInputs();
    // Leaving out 1 makes Sunday the 29th a rest day; its row still shows the 07:05 start.
    in.config.activeWeekdays = {2, 3, 4, 5, 6, 7};
    const MorningPanels::Week week = MorningPanels::week(in);
    // The week begins with today and not with Monday, and crosses into April. Each row holds the
    // date, the time and the status.
    const std::vector<MorningPanels::WeekDay> expected{
        {QStringLiteral("samedi 28 mars"), QStringLiteral("07:05"), QStringLiteral("Déjà débloqué")},
        {QStringLiteral("dimanche 29 mars"), QStringLiteral("07:05"), QStringLiteral("Jour de repos")},
        {QStringLiteral("lundi 30 mars"), QStringLiteral("07:05"), QStringLiteral("Prévu")},
        {QStringLiteral("mardi 31 mars"), QStringLiteral("07:05"), QStringLiteral("Prévu")},
        {QStringLiteral("mercredi 1 avr."), QStringLiteral("07:05"), QStringLiteral("Prévu")},
        {QStringLiteral("jeudi 2 avr."), QStringLiteral("07:05"), QStringLiteral("Prévu")},
        {QStringLiteral("vendredi 3 avr."), QStringLiteral("07:05"), QStringLiteral("Prévu")},
    };
    EXPECT_EQ(week.days, expected);
    EXPECT_EQ(week.caption,
              QStringLiteral("Prévision du matin selon les réglages actuels. Les programmes du soir et les "
                             "reverrouillages restent séparés."));
    EXPECT_EQ(week.vacation, std::nullopt);

    // Without a code, the same status replaces all others, including those of the unlocked day and
    // the rest day.
    in.config.emergencyCodeHash.clear();
    in.config.vacationZone.enabled = true;
    const MorningPanels::Week noCode = MorningPanels::week(in);
    for (const MorningPanels::WeekDay& day : noCode.days) {
        EXPECT_EQ(day.status, QStringLiteral("Secours à définir"));
    }
    EXPECT_EQ(noCode.vacation,
              QStringLiteral(
                  "Le mode vacances peut suspendre ce matin selon ta position au moment du déclenchement."));
    // The statuses that neither week above produces are checked through their labels directly.
    const std::pair<MorningWeekDay::Status, const char*> labels[] = {
        {MorningWeekDay::Status::completed, "Zelmar terminé"},
        {MorningWeekDay::Status::pause, "Pause prévue"},
        {MorningWeekDay::Status::disabled, "En pause"},
    };
    for (const auto& [status, text] : labels) {
        EXPECT_EQ(MorningPanels::label(status), QString::fromUtf8(text));
    }
}

}  // namespace
