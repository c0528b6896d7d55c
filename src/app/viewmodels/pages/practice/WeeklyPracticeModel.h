#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QUrl>

#include "app/viewmodels/pages/PageModel.h"
#include "core/model/Step.h"
#include "core/practice/PracticeMilestones.h"
#include "core/practice/RitualInsights.h"

/// The weekly practice block and the section that adjusts steps: a factual reading of the last seven ritual
/// days, at most one proposal of a shorter step shown in a preview before anything changes, the before/after
/// measure of the last adjustment and its undo, and the often-skipped steps with their halving. Nothing
/// lighter is proposed or applied while a commitment runs. Every figure is read from the store each time.
class WeeklyPracticeModel final : public PageModel
{
    Q_OBJECT

public:
    /// A label and its value.
    struct Row
    {
        QString label;
        QString value;

        bool operator==(const Row&) const = default;
    };

    /// The closing block of the weekly section: its text and buttons.
    enum class NextStep
    {
        engaged,   ///< "Voir mon engagement"
        proposal,  ///< "Voir le changement proposé", the ritual and the schedule
        keep,      ///< "Personnaliser mes questions"
        first,     ///< "Préparer mon premier matin"
    };

    /// Where the last adjustment stands.
    enum class UndoState
    {
        none,      ///< nothing to show
        possible,  ///< the step is as applied and no commitment runs
        blocked,   ///< the step changed since, or a commitment runs
        restored,  ///< undone by this block
    };

    /// One often-skipped step of the section "Pour ajuster".
    struct Skipped
    {
        Step step;
        QString text;
        /// The halved step, offered only while no commitment runs.
        std::optional<Step> halved;
    };

    explicit WeeklyPracticeModel(PageContext& context, QObject* parent = nullptr);
    ~WeeklyPracticeModel() override;

    /// The title, or the kind's label when there is none.
    static QString displayName(const Step& step);

    bool engaged() const;

    // The weekly section.
    std::vector<Row> weekRows() const;
    /// One row per step skipped this week: its name and "Non validée : 3 sur 5 matins terminés".
    std::vector<Row> skippedRows() const;
    std::vector<Row> milestoneRows() const;
    std::optional<Step> proposal() const;
    NextStep nextStep() const;
    QString nextStepText() const;

    // The preview of the proposal.
    void showProposal();

    const std::optional<Step>& proposed() const { return m_proposed; }

    /// The step the settings hold under the proposed step's id; none when it is gone.
    std::optional<Step> previewOriginal() const;
    /// "30 mots minimum", "5 minutes".
    static QString length(const Step& step);
    /// Hands the proposed step over when the settings still hold the step shown; otherwise nothing happens.
    void applyProposal();
    void cancelProposal();

    // The measure of the last adjustment.
    bool hasExperiment() const;
    QString experimentStep() const;
    std::vector<Row> experimentRows() const;
    bool experimentFilling() const;
    bool experimentCurrent() const;

    // The last adjustment and its undo.
    UndoState undoState() const;
    QString undoStep() const;
    /// The reason the undo cannot run; empty when it can.
    QString undoExplanation() const;
    void undo();

    // The section "Pour ajuster": absent when there is neither a typical length nor a skipped step.
    bool hasAdjustSection() const;
    std::optional<QString> realLengthText() const;
    std::vector<Skipped> adjustSkipped() const;

    /// Records the change as the last adjustment, then saves the draft with `step` in place of the step of
    /// the same id. Nothing while a commitment runs or when the draft has no such step.
    void replaceStep(const Step& step);

    // The Today page's cards, for an onboarded user.
    bool onboarded() const;
    /// Several active mornings were missed since the last completed one (see `PracticeReturn`).
    bool returning() const;
    /// The weekly summary's caption: few mornings observed yet, or where to look.
    QString summaryCaption() const;
    /// Shows the "Mon bilan" sheet.
    void openReview();

    // The two optional answers about the first weeks, kept in the progress, and the next step they suggest.
    /// Stored value and label, in the picker's order; the empty value is no answer.
    static const std::vector<std::pair<QString, QString>>& choices();
    static const std::vector<std::pair<QString, QString>>& frictions();
    QString choice() const;
    QString friction() const;
    void setChoice(const QString& value);
    void setFriction(const QString& value);
    std::optional<PracticeFeedbackAction> suggestion() const;
    /// The suggestion's text and button title; empty without a suggestion.
    QString suggestionText() const;
    QString suggestionButton() const;
    /// Opens the suggested page.
    void followSuggestion();
    /// Opens the maker's feedback form in the browser.
    void describeFriction();

    /// How addresses are opened; the desktop's browser unless a test replaces it.
    void setOpener(std::function<void(const QUrl&)> opener) { m_opener = std::move(opener); }

    /// Opens a page of the window, closing the review sheet.
    void navigate(Page page);

private:
    QString today() const;
    /// The closing block for the proposal `proposed`, read by the caller.
    NextStep nextStepFor(const std::optional<Step>& proposed) const;

    std::optional<Step> m_proposed;
    /// The settings' step when the preview opened: applying needs it unchanged.
    Step m_shownOriginal;
    bool m_restoredRecently = false;
    std::function<void(const QUrl&)> m_opener;
};
