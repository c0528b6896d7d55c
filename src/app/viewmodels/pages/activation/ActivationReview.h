#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "app/viewmodels/pages/PageModel.h"
#include "core/model/Config.h"

/// The sheet "Avant d’activer ton matin": what switching the morning ritual on will do (time, days, trigger,
/// length, steps, first morning) and what is still missing, over a candidate made of the stored settings
/// with the ritual on (and the start time 07:00 when opened for that). Confirming stores exactly that
/// candidate through the settings commit; every other button closes the sheet and stores nothing. The main
/// window shows it while the model's `activationReview` holds, whoever opened it.
class ActivationReview final : public PageModel
{
    Q_OBJECT

public:
    struct StepLine
    {
        QString symbol;
        QString title;

        bool operator==(const StepLine&) const = default;
    };

    explicit ActivationReview(PageContext& context, QObject* parent = nullptr);

    /// The stored settings switched on, at 07:00 when the sheet was opened for that.
    Config candidate() const;

    /// "07:00".
    QString time() const;
    /// The weekdays, Sunday first, in the system's short names, or "Aucun jour choisi".
    QString days() const;
    QString trigger() const;
    /// "≈ 12 min".
    QString length() const;
    /// The steps that will run: the enabled ones, or the default writing step.
    std::vector<StepLine> steps() const;
    /// When the first morning comes, or that it is due at once; nothing when none comes.
    std::optional<QString> firstMorning() const;
    bool showChooseCode() const;
    bool showTrial() const;
    /// The confirm rule holds for the candidate.
    bool canConfirm() const;
    /// The line under the buttons: the save failure, or why confirming changed nothing.
    std::optional<QString> bottomLine() const;

    void cancel();
    void reviewSettings();
    void chooseCode();
    void trial();
    /// Stores the candidate unless a commitment runs or the rule refuses; closes the sheet once stored.
    void confirm();

private:
    void close();

    std::optional<QString> m_refusal;
};
