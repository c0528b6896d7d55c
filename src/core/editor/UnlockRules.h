#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QString>

#include "core/model/Config.h"

/// The morning ritual's "Pour débloquer" choices: how many steps unlock and after how long the lock comes
/// back. While a commitment runs only choices at least as strict as the stored settings are offered.
class UnlockRules
{
public:
    struct Choice
    {
        qint64 value = 0;
        QString label;

        bool operator==(const Choice&) const = default;
    };

    /// Whether the morning editor shows these rules for `draft`: in the advanced mode, or once either rule
    /// is set, so that a rule in force never hides.
    static bool shown(const Config& draft);

    /// The relock delays offered, in minutes; 0 is "never".
    static constexpr std::array<qint64, 9> relockChoices = {0, 30, 60, 120, 180, 240, 360, 480, 720};

    /// `draft` is being edited, `stored` is what a running commitment (`committed`) was measured against.
    UnlockRules(const Config& draft, const Config& stored, bool committed);

    /// The step picker shows from two morning steps on.
    bool showsStepPicker() const { return m_count >= 2; }

    /// "Toutes les étapes" (0), then "n sur N" for 1 … N − 1, not below the signed floor while committed.
    std::vector<Choice> stepChoices() const;
    /// The value the step picker shows: 0 when every step is needed.
    qint64 stepSelection() const;

    /// The delays, with the draft's own value added last when it is not among them.
    std::vector<Choice> delayChoices() const;

    qint64 delaySelection() const { return m_draft.relockAfterMinutes; }

    /// The orange note shown while committed.
    std::optional<QString> commitmentNote() const;
    QString footer() const;

private:
    /// A required-steps value as a count: the value capped at N, N for 0 or below.
    qint64 needed(qint64 required) const;

    const Config& m_draft;
    const Config& m_stored;
    bool m_committed;
    qint64 m_count;
};
