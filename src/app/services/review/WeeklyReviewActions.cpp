#include "app/services/review/WeeklyReviewActions.h"

#include <QCoreApplication>

#include "app/services/review/WeeklyReview.h"
#include "core/journal/JournalSource.h"
#include "core/store/Store.h"
#include "core/time/Calendar.h"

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

void prepare(const Window& window,
             const JournalSource::Reading& reading,
             const QDateTime& now,
             const Calendar& calendar)
{
    // A journal that cannot be read is never taken for an empty one.
    if (reading.outcome == JournalSource::Reading::Outcome::unreadable) {
        window.setAnswer(unreadableText());
        return;
    }
    if (reading.outcome == JournalSource::Reading::Outcome::missing || reading.text.isEmpty()) {
        window.setAnswer(emptyJournalText());
        return;
    }
    const JournalReview review = JournalReview::make(reading.text, now, calendar, maxCharacters);
    if (review.text.isEmpty()) {
        window.setAnswer(nothingRecentText());
        return;
    }
    window.setProposal(review);
}

bool send(const Window& window,
          Store& store,
          WeeklyReview* service,
          const JournalReview& proposal,
          const Prepared& prepared)
{
    if (store.credentialError() || service == nullptr) {
        return false;
    }
    const std::optional<JournalReview> open = window.proposal();
    if (!open || open->id != proposal.id) {
        return false;
    }
    const QString key = window.key;
    const QString model = window.model;
    if (key.isEmpty() || model.isEmpty() || !store.anthropicModels().contains(model)) {
        return false;
    }
    // The text was shown for one key and one model: another pair needs a proposal of its own.
    if (key != prepared.key || model != prepared.model) {
        return false;
    }
    window.setProposal(std::nullopt);
    window.setLoading(true);
    window.setAnswer(std::nullopt);
    // Only the proposal's text leaves the machine: the text the sheet showed.
    service->review(proposal.text, key, model, [window, &store, key](const WeeklyReview::Answer& answer) {
        window.setLoading(false);
        // An answer for a key that has left the settings belongs to nobody.
        if (store.config().anthropicKey != key) {
            return;
        }
        (void)store.recordConnection(ConnectionKind::claude,
                                     QStringLiteral("review"),
                                     answer.success,
                                     answer.success ? QStringLiteral("ok") : QStringLiteral("refused"));
        window.setAnswer(answer.text);
    });
    return true;
}

}  // namespace WeeklyReviewActions
