#pragma once

#include <optional>
#include <set>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "app/viewmodels/pages/PageModel.h"
#include "app/viewmodels/pages/today/MorningPanels.h"
#include "app/viewmodels/shared/StatusInk.h"
#include "app/viewmodels/shared/WeekMarks.h"
#include "core/policy/RitualStates.h"
#include "core/shell/Page.h"
#include "core/shell/PageRules.h"

class ActivationController;
class PageFlow;

/// The Today page: four stages (the ritual card, getting ready, the day, the coaching) over the stored
/// settings and progress. It reads what is stored, never the draft, and changes things only through
/// dedicated actions: the settings commit (switching off), the activation review (switching on), the relock
/// of the application, and one progress field (the first-morning tip). Everything it shows is read anew at
/// each `changed`, which also comes every 30 seconds of the clock while the page is shown.
class TodayModel final : public PageModel
{
    Q_OBJECT

public:
    /// The refresh interval of the page while it is shown.
    static constexpr std::chrono::seconds refreshInterval{30};

    /// A line with its symbol.
    struct Line
    {
        QString symbol;
        QString text;

        bool operator==(const Line&) const = default;
    };

    /// The ritual card's state block.
    struct CardState
    {
        /// Today's ritual is done and no lock is due now.
        bool unlocked = false;
        Line headline;
        /// The time left before the next lock, shown beside the headline while unlocked.
        std::optional<QString> remaining;
        QString detail;
        /// 0 … 1: the unlocked window used, or today's steps done.
        double progress = 0;

        /// The progress bar's colour: green once unlocked; none: the palette's highlight.
        std::optional<StatusInk> progressInk() const
        {
            return unlocked ? std::optional(StatusInk::success) : std::nullopt;
        }

        bool operator==(const CardState&) const = default;
    };

    /// One ritual of the day in the "Ma journée" list.
    struct RitualRow
    {
        Rituals::FolderEntry entry;
        QString window;

        bool operator==(const RitualRow&) const = default;
    };

    /// The week card.
    struct Week
    {
        int streak = 0;
        int goal = 0;
        QString streakText;
        QString passesText;
        bool atRisk = false;
        /// The last seven ritual days, today last.
        std::vector<WeekMarks::Day> days;
    };

    /// The first-week card: its header, its sentence and where its button leads.
    struct FirstWeekCard
    {
        QString header;
        QString tip;
        Page destination = Page::ritual;
    };

    explicit TodayModel(PageContext& context, QObject* parent = nullptr);
    ~TodayModel() override;

    PageFlow& flow() const { return *m_flow; }

    // The ritual card.

    PageRules::Status status() const;
    /// "07:30": the stored start time.
    QString lockTime() const;
    /// The morning ritual's name.
    QString ritualName() const;
    /// "Engagé jusqu'au …" while a commitment runs.
    std::optional<QString> commitmentLine() const;
    /// The line under the ritual's name in the classic card: the commitment line while one runs, else the
    /// start time unless it is midnight (a day that starts at midnight says nothing); none for neither.
    std::optional<QString> subtitle() const;
    CardState cardState() const;
    /// The stored morning steps, enabled or not; empty: the card shows its empty state.
    const std::vector<Step>& steps() const;
    /// A step's one-line description.
    static QString summary(const Step& step);
    /// Today's ritual day key.
    QString todayKey() const;
    /// The ritual day whose done steps today's step list shows: today's, or the morning done earlier that a
    /// later morning time carried over (see `Policy::morningOf`).
    QString stepsDay() const;

    /// The switch, the disable panel and the relock.
    ActivationController& activation() const { return *m_activation; }

    /// The relock button shows while unlocked.
    bool canRelock() const;
    /// The lock-screen preview of the morning ritual.
    void preview();
    void edit();
    void browseTemplates();

    // Stage 0.

    /// Today's date for the page's opening, upper case.
    QString eyebrow() const;
    /// The notice of a new time zone waiting to be adopted.
    std::optional<QString> timeZoneNotice() const;
    /// When the next morning ritual is planned, and why.
    MorningPanels::Forecast forecast() const;

    // Stage 1.

    bool showFirstMorningTip() const;
    void readWritings();
    void adjustRitual();
    void dismissFirstMorningTip();

    bool showActivationAtSeven() const;
    void prepareAtSeven();

    bool showSetupChecklist() const;
    Line trialLine() const;
    Line codeLine() const;
    void startTrial();
    void chooseCode();

    // Stage 2.

    /// The next-action card shows while the application has a next action.
    bool hasNextAction() const;
    QString nextActionPlan() const;
    /// 0 none, 1 running, 2 paused.
    int nextActionTimer() const;
    void openNextAction();

    Week week() const;
    /// One entry per ritual of the day; empty with the morning ritual alone.
    std::vector<RitualRow> rituals() const;
    void openRitual(const QString& folderID);

    // Stage 3.

    bool showGuideCard() const;
    /// The return to practice and the week's summary follow the end of the first steps.
    bool showPractice() const;
    void openGuide();
    std::optional<FirstWeekCard> firstWeekCard() const;
    void openFirstWeekDestination();

private:
    void finish();

    PageFlow* m_flow = nullptr;
    ActivationController* m_activation = nullptr;
};
