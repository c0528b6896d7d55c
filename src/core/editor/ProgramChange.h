#pragma once

#include <functional>
#include <set>

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QUuid>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/model/Program.h"
#include "core/time/Calendar.h"

class NewBlocks;

/// The one rule every edit of a timed ritual or a night block goes through: switching it on or off, its
/// hours and days, a block's difficulty. A timed ritual's edit is checked and applies at once; a night
/// block's edit is judged by the block rules, which apply a stronger block at once, refuse what a running
/// block does not allow and park a weaker one until the next day.
class ProgramChange
{
public:
    using Edit = std::function<void(Program&)>;

    struct Outcome
    {
        enum class Kind
        {
            /// No program has the id: nothing changes and nothing is said.
            unknown,
            /// The settings are unchanged; `message` says why.
            refused,
            /// The edit holds from now on.
            applied,
            /// The edit waits for the day in `message`.
            deferred,
        };

        Kind kind = Kind::unknown;
        /// The settings to keep: the draft, changed unless refused or unknown.
        Config config;
        /// The refusal or the notice of a deferred change; empty when applied.
        QString message;
    };

    /// `state` is the stored progress; `newBlocks` the blocks created by the editor; `locale` writes the day
    /// of a deferred change. `state`, `calendar` and `newBlocks` are kept by reference and must outlive the
    /// change.
    ProgramChange(const AppState& state,
                  const QDateTime& now,
                  const Calendar& calendar,
                  const NewBlocks& newBlocks,
                  QLocale locale);

    /// Applies `edit` to the first program of `draft` with the id `id`.
    Outcome apply(const Config& draft, const QUuid& id, const Edit& edit) const;

    /// The program as it will stand from its pending change on: the change's hours, days and switch (off
    /// for a removal), nothing pending. Unchanged without a pending change.
    static Program upcoming(const Program& program);

    static Edit setEnabled(bool enabled);
    static Edit flipEnabled();
    static Edit setDifficulty(const QString& difficulty);
    /// Sets one end of the window: its start (`start` true) or its end.
    static Edit setTime(bool start, int hour, int minute);
    /// The weekdays the window starts on (1 Sunday … 7 Saturday).
    static Edit setWeekdays(const std::set<int>& days);

private:
    const AppState& m_state;
    QDateTime m_now;
    const Calendar& m_calendar;
    const NewBlocks& m_newBlocks;
    QLocale m_locale;
};
