/*
 * Works out which unlock choices the morning editor offers, from the draft being edited and the
 * stored settings that bind during a commitment. A step value of 0 means all steps, and `needed`
 * turns it into a real count so that values can be compared. `stepSelection` turns a full count
 * back into 0, so that it matches an entry of `stepChoices`.
 */
#include "core/editor/UnlockRules.h"

#include <algorithm>

#include <QCoreApplication>

#include "core/shell/PageRules.h"

namespace {

class UnlockRulesTexts
{
    Q_DECLARE_TR_FUNCTIONS(RitualEditor)
};

}  // namespace

bool UnlockRules::shown(const Config& draft)
{
    return draft.advancedMode || draft.requiredSteps > 0 || draft.relockAfterMinutes > 0;
}

// Both configs are kept by reference and must outlive this object. The step count is taken once
// here, so build a new object after steps are added or removed.
UnlockRules::UnlockRules(const Config& draft, const Config& stored, bool committed)
    : m_draft(draft)
    , m_stored(stored)
    , m_committed(committed)
    , m_count(static_cast<qint64>(draft.steps.size()))
{}

qint64 UnlockRules::needed(qint64 required) const
{
    // With five steps, 3 stays 3, while 0 and 8 both become 5.
    return required > 0 ? std::min(required, m_count) : m_count;
}

std::vector<UnlockRules::Choice> UnlockRules::stepChoices() const
{
    std::vector<Choice> choices{{0, UnlockRulesTexts::tr("Toutes les étapes")}};
    // The stored requirement is measured against the draft's step count. Stored 3 with five steps
    // offers all, 3 and 4; stored 0 needs all five, so only "all" remains.
    const qint64 floor = m_committed ? needed(m_stored.requiredSteps) : 1;
    // Stops before `m_count` because the entry with value 0 already stands for every step.
    for (qint64 n = std::max<qint64>(floor, 1); n < m_count; ++n) {
        choices.push_back({n, UnlockRulesTexts::tr("%1 sur %2").arg(n).arg(m_count)});
    }
    return choices;
}

qint64 UnlockRules::stepSelection() const
{
    const qint64 current = needed(m_draft.requiredSteps);
    return current == m_count ? 0 : current;
}

std::vector<UnlockRules::Choice> UnlockRules::delayChoices() const
{
    const qint64 limit = m_stored.relockAfterMinutes;
    const auto label = [](qint64 minutes) {
        return minutes == 0 ? UnlockRulesTexts::tr("Désactivé") : PageRules::relockLabel(minutes);
    };
    std::vector<Choice> choices;
    // With a stored limit of 60 under a commitment, only 30 and 60 remain. A stored 0 sets no
    // limit, so the whole list stays.
    for (const qint64 minutes : relockChoices) {
        // A commitment with a relock delay allows only shorter ones, never "never".
        if (m_committed && limit > 0 && (minutes < 1 || minutes > limit)) {
            continue;
        }
        choices.push_back({minutes, label(minutes)});
    }
    const qint64 current = m_draft.relockAfterMinutes;
    // Keeps the current value selectable even when it is not a standard delay: a draft of 45 gets
    // its own entry after 720, not sorted in between.
    if (std::none_of(choices.cbegin(), choices.cend(), [&](const Choice& c) { return c.value == current; })) {
        choices.push_back({current, label(current)});
    }
    return choices;
}

std::optional<QString> UnlockRules::commitmentNote() const
{
    if (!m_committed) {
        return std::nullopt;
    }
    return UnlockRulesTexts::tr(
        "Engagé : tu peux demander plus d'étapes ou un reverrouillage plus court, pas l'inverse.");
}

QString UnlockRules::footer() const
{
    return m_draft.relockAfterMinutes < 1
               ? UnlockRulesTexts::tr(
                   "Désactivé : une fois le zelmar fait, l'ordinateur reste débloqué jusqu'au lendemain.")
               : UnlockRulesTexts::tr(
                   "Une fois le zelmar fait, l'ordinateur se verrouille de nouveau après ce délai : zelmar à refaire.");
}
