/*
 * Handles the choice offered when a saved ritual is taken up: show what was written, go on, or
 * start again. Both choices act only while the choice is open and no password is being asked, and
 * close it so that a second call does nothing. Starting again archives the writings first and
 * resets the model only once that has worked. A separate check, for temporary stores only, types
 * into the model and reads the draft back to see that each input was saved.
 */
#include "app/lock/RitualRecovery.h"

#include <QDir>
#include <QtGlobal>

#include "app/lock/LockController.h"
#include "platform/Clock.h"

RitualRecovery::RitualRecovery(LockController& controller, Store& store, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_controller(controller)
    , m_store(store)
    , m_clock(clock)
{}

std::vector<DraftJournalPiece> RitualRecovery::recoveryPreview() const
{
    const std::optional<RitualDraft>& draft = m_controller.draft();
    if (!draft) {
        return {};
    }
    std::vector<DraftJournalPiece> pieces;
    // The unfinished writing comes first, ahead of the pieces already gathered.
    if (std::optional<DraftJournalPiece> unfinished = draft->unfinished()) {
        pieces.push_back(std::move(*unfinished));
    }
    pieces.insert(pieces.end(), draft->journal.begin(), draft->journal.end());
    return pieces;
}

void RitualRecovery::continueRecoveredRitual()
{
    LockModel& model = m_controller.model();
    if (!model.resumeChoice() || model.askPassword()) {
        return;
    }
    model.setResumeChoice(false);
    // With 2 of 3 required steps done the current step goes on; with 3 of 3 nothing is left to do,
    // so the session ends at once.
    if (model.completed() < model.required()) {
        m_controller.autoStartIfNeeded();
    } else {
        m_controller.celebrateThenUnlock();
    }
}

void RitualRecovery::restartRecoveredRitual()
{
    LockModel& model = m_controller.model();
    if (!model.resumeChoice() || model.askPassword()) {
        return;
    }
    const QDateTime now = m_clock.now();
    // Saved first, so the draft archived below holds the latest input and the failure flag is read
    // after this attempt.
    m_controller.saveNow();
    std::optional<RitualDraft> restarted;
    // The writings must be in the journal before anything is reset; otherwise the user keeps them by going
    // on.
    if (!model.checkpointFailed() && m_controller.draft()) {
        restarted = m_store.restarting(*m_controller.draft(), now);
    }
    if (!restarted) {
        // Returning here leaves the model and the open choice untouched, so continuing is still
        // possible.
        model.setMessage(tr("Tes écrits n’ont pas pu être archivés. Tu peux reprendre sans recommencer."));
        return;
    }
    // The draft is swapped before the model is emptied, so a save set off by a setter below goes
    // to the new draft and cannot blank the old one.
    m_controller.progress().restart(std::move(*restarted));

    model.setIndex(0);
    model.setCompleted(0);
    model.setDoneIDs({});
    model.setText(QString());
    model.setLines({});
    model.setChecked({});
    model.setChecklistFocusIndex(0);
    model.setResumeNotice(std::nullopt);
    model.setMessage(std::nullopt);
    model.setResumeChoice(false);
    m_controller.setStepShownAt(now);
    // The model is now empty and consistent, so this save records the fresh start before a step
    // may begin.
    m_controller.persistProgress(std::nullopt, std::nullopt, std::nullopt);
    m_controller.autoStartIfNeeded();
}

std::map<QString, bool> RitualRecovery::checkImmediateRecovery(Store::Setup setup, Keychain& keychain)
{
    const QString directory = QDir::cleanPath(QDir(m_store.directory()).absolutePath());
    const QString temporary = QDir::cleanPath(QDir::tempPath());
    // The added slash demands a directory inside the temporary one: with "/tmp", "/tmp/a" passes
    // while "/tmp-a" and "/tmp" itself are refused. Both paths are normalised first, so ".." parts
    // cannot slip by the prefix test.
    if (!directory.startsWith(temporary + QLatin1Char('/'))) {
        // It writes a draft of its own over the store's: never on a store that holds a user's ritual.
        qFatal("The immediate-recovery check runs on throw-away stores only");
    }
    LockModel& model = m_controller.model();
    const std::vector<Step> steps{Step::defaultWrite()};
    // A draft must be in place before the first input, because saving does nothing without one.
    m_controller.progress().setDraft(RitualDraft::make(
        QStringLiteral("2026-10-25"), QStringLiteral("morning.2026-10-25"), steps, 1, m_clock.now()));
    model.setSteps(steps);
    model.setRequired(1);
    m_controller.setLocked(true);

    std::map<QString, bool> results;
    model.setText(QStringLiteral("Dernière lettre é"));
    // Read back right after the setter, with no return to the event loop, so a save put off to a
    // later turn would show up as a failure. The lines and marks below are tested the same way.
    std::optional<RitualDraft> loaded = m_store.loadRitualDraft();
    results[QStringLiteral("text_saved_before_publisher_returns")] = loaded && loaded->text == model.text();

    model.setLines({QStringLiteral("Premier choix"), QStringLiteral("Dernière ligne")});
    loaded = m_store.loadRitualDraft();
    results[QStringLiteral("lines_saved_immediately")] = loaded && loaded->lines == model.lines();

    model.setChecked({0, 2});
    loaded = m_store.loadRitualDraft();
    results[QStringLiteral("checks_saved_immediately")] = loaded && loaded->checked == std::set<qint64>{0, 2};

    setup.directory = m_store.directory();
    setup.sealed.reset();
    setup.credentialVault.reset();
    // A second store on the same directory shares no memory with the first, so what it loads must
    // come from what was really written. All three inputs are compared together, which also shows
    // that later saves kept the earlier fields.
    const Store fresh(std::move(setup), keychain);
    loaded = fresh.loadRitualDraft();
    results[QStringLiteral("fresh_store_recovers_input")] = loaded && loaded->text == model.text()
                                                            && loaded->lines == model.lines()
                                                            && loaded->checked == model.checked();
    m_controller.setLocked(false);
    return results;
}
