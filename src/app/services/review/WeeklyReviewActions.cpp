#include "app/services/review/WeeklyReviewActions.h"

#include <QCoreApplication>

#include "app/services/review/WeeklyReview.h"
#include "app/viewmodels/MainModel.h"
#include "app/viewmodels/pages/PageContext.h"
#include "core/journal/JournalSource.h"
#include "core/store/Store.h"

namespace {

class WeeklyReviewActionsTexts
{
    Q_DECLARE_TR_FUNCTIONS(WeeklyReviewActions)
};

}  // namespace

namespace WeeklyReviewActions {

QString unreadableText()
{
    return WeeklyReviewActionsTexts::tr(
        "Lecture du journal impossible. Vérifie l’accès au dossier et réessaie.");
}

QString emptyJournalText()
{
    return WeeklyReviewActionsTexts::tr("Ton journal est encore vide : fais quelques zelmars d'abord.");
}

QString nothingRecentText()
{
    return WeeklyReviewActionsTexts::tr("Aucun écrit dans les sept derniers jours.");
}

void prepare(PageContext& context)
{
    MainModel& window = context.model;
    const JournalSource::Reading reading = JournalSource::read(context.store.journalPath());
    // A journal that cannot be read is never taken for an empty one.
    if (reading.outcome == JournalSource::Reading::Outcome::unreadable) {
        window.setAiReview(unreadableText());
        return;
    }
    if (reading.outcome == JournalSource::Reading::Outcome::missing || reading.text.isEmpty()) {
        window.setAiReview(emptyJournalText());
        return;
    }
    const JournalReview review =
        JournalReview::make(reading.text, context.now(), context.calendar(), maxCharacters);
    if (review.text.isEmpty()) {
        window.setAiReview(nothingRecentText());
        return;
    }
    window.setReviewProposal(review);
}

bool send(PageContext& context, const JournalReview& proposal)
{
    MainModel& window = context.model;
    Store& store = context.store;
    if (store.credentialError() || context.weeklyReview == nullptr) {
        return false;
    }
    if (!window.reviewProposal() || window.reviewProposal()->id != proposal.id) {
        return false;
    }
    const QString key = window.draft().anthropicKey;
    const QString model = window.draft().anthropicModel;
    if (key.isEmpty() || model.isEmpty() || !store.anthropicModels().contains(model)) {
        return false;
    }
    window.setReviewProposal(std::nullopt);
    window.setAiLoading(true);
    window.setAiReview(std::nullopt);
    // Only the proposal's text leaves the machine: the text the sheet showed.
    context.weeklyReview->review(
        proposal.text, key, model, [&window, &store, key](const WeeklyReview::Answer& answer) {
            window.setAiLoading(false);
            // An answer for a key that has left the settings belongs to nobody.
            if (store.config().anthropicKey != key) {
                return;
            }
            (void)store.recordConnection(ConnectionKind::claude,
                                         QStringLiteral("review"),
                                         answer.success,
                                         answer.success ? QStringLiteral("ok") : QStringLiteral("refused"));
            window.setAiReview(answer.text);
        });
    return true;
}

}  // namespace WeeklyReviewActions
