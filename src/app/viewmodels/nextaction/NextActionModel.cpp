/*
 * Edits the next action, runs its focus timebox and keeps both on disk. Each user command builds a
 * changed copy of the document and passes it to `persist`, which adopts the copy once it is
 * written; only a pause or stop is adopted in memory even when the write fails. Starting or
 * resuming takes an anchor, a wall-clock date paired with a monotonic reading, and the timebox
 * counts from that pair until it is halted. A repeating timer calls `checkpoint` meanwhile. After
 * a failed halt, starting, resuming, saving and clearing do nothing until a write succeeds.
 */
#include "app/viewmodels/nextaction/NextActionModel.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

#include <time.h>

#include "core/journal/JournalArchive.h"
#include "core/store/TextFile.h"
#include "core/text/Graphemes.h"
#include "platform/Clock.h"
#include "platform/SystemEvents.h"

namespace {

// Four checkpoints a minute, and so up to 15 seconds before a `canStart` that has turned false
// pauses the timebox by this path.
constexpr std::chrono::milliseconds kHeartbeat{15000};
// Tested against the file size and again against the UTF-8 size of the text; exactly 8,000,000
// bytes still passes.
constexpr qint64 kMaxJournalBytes = 8000000;
// With the 8 lines allowed per entry, the list holds at most 30 × 8 = 240 candidates.
constexpr size_t kJournalEntries = 30;
constexpr int kLinesPerEntry = 8;

}  // namespace

NextActionModel::NextActionModel(QString directory,
                                 QString journalPath,
                                 std::function<bool()> canStart,
                                 Clock& clock,
                                 std::function<double()> monotonicTime,
                                 Writer write,
                                 QObject* parent)
    : QObject(parent)
    , m_directory(std::move(directory))
    , m_journalPath(std::move(journalPath))
    , m_canStart(std::move(canStart))
    , m_clock(clock)
    , m_monotonicTime(std::move(monotonicTime))
    , m_write(std::move(write))
{
    // Calling an empty `std::function` throws, so both optional functions get a default.
    // `m_canStart` needs none: the `canStart` getter reads an empty one as false.
    if (!m_monotonicTime) {
        m_monotonicTime = &NextActionModel::systemMonotonicTime;
    }
    if (!m_write) {
        m_write = &NextActionStorage::save;
    }
    // Created here but left idle; `updateHeartbeat` starts it once a running timebox has been
    // written.
    m_heartbeat = m_clock.makeTimer(this);
    connect(m_heartbeat.get(), &Timer::fired, this, &NextActionModel::checkpoint);

    // The fields are assigned directly, without the setters, because nothing can be connected to
    // the signals during construction.
    const NextActionStorage::LoadResult loaded = NextActionStorage::load(m_directory);
    m_document = loaded.document;
    m_action = m_document.plan.text;
    m_destination = m_document.plan.destination;
    m_minutes = m_document.plan.minutes;
    m_storageUnavailable = loaded.unreadable;
    // There is one status line, so the first matching case wins: a load that reports both a future
    // format and an unreadable file shows this text.
    if (loaded.futureFormat) {
        m_message =
            tr("Ces données viennent d’une version plus récente de Zelmar. Elles restent intactes et en "
               "lecture seule ; ouvre-les avec cette version avant de continuer.");
    } else if (loaded.unreadable) {
        m_message =
            tr("Lecture impossible : tes fichiers de prochaine action sont conservés. Ouvre le dossier "
               "de données pour les récupérer avant de recommencer.");
    } else if (loaded.recoveredBackup) {
        m_message =
            tr("La copie précédente de ta prochaine action a été récupérée. Relis-la avant de reprendre.");
    } else if (loaded.interrupted) {
        m_message = tr("Reprise en pause : le temps écoulé hors de Zelmar n’est pas compté.");
    }
}

NextActionModel::~NextActionModel() = default;

double NextActionModel::systemMonotonicTime()
{
    // CLOCK_MONOTONIC stops during suspend on Linux, so a timebox never counts time asleep.
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // Joins both parts into seconds: 12 s and 500,000,000 ns give 12.5.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void NextActionModel::setAction(const QString& action)
{
    // The text is kept as typed, spaces included; `draft` trims it. The signal fires only on a
    // real change, so a two-way binding does not loop.
    if (m_action != action) {
        m_action = action;
        emit actionChanged();
    }
}

void NextActionModel::setDestination(const QString& destination)
{
    if (m_destination != destination) {
        m_destination = destination;
        emit destinationChanged();
    }
}

void NextActionModel::setMinutes(int minutes)
{
    // The comparison uses the clamped value, so an out-of-range entry that clamps to the current
    // minutes emits nothing.
    const int clamped = NextActionPlan::clampMinutes(minutes);
    if (m_minutes != clamped) {
        m_minutes = clamped;
        emit minutesChanged();
    }
}

void NextActionModel::setJournalPresented(bool presented)
{
    if (m_journalPresented != presented) {
        m_journalPresented = presented;
        emit journalPresentedChanged();
    }
}

bool NextActionModel::isRunning() const
{
    return m_document.timebox && m_document.timebox->phase() == FocusPhase::running;
}

bool NextActionModel::hasPausedSession() const
{
    return m_document.timebox && m_document.timebox->phase() == FocusPhase::paused;
}

bool NextActionModel::timerBusy() const
{
    // A paused session counts as busy too: it has to be stopped before the plan can be saved,
    // cleared or started anew.
    return isRunning() || hasPausedSession();
}

NextActionPlan NextActionModel::draft() const
{
    return NextActionPlan::make(m_action.trimmed(), m_destination.trimmed(), m_minutes);
}

bool NextActionModel::draftIsValid() const
{
    const NextActionPlan plan = draft();
    // The lengths are counted on the raw fields, not the trimmed plan, so surrounding spaces use
    // up the limit: with a limit of 500, 499 characters and two spaces make 501 and are refused.
    if (!plan.isReady() || Graphemes::count(m_action) > NextActionPlan::maxText
        || Graphemes::count(m_destination) > NextActionPlan::maxDestination) {
        return false;
    }
    // A destination is optional, but one that is given must yield a URL.
    return plan.destination.isEmpty() || plan.destinationURL().has_value();
}

bool NextActionModel::heartbeatActive() const
{
    return m_heartbeat->isActive();
}

QDateTime NextActionModel::sleepSafeNow() const
{
    // Without an anchor no run is being timed, and the wall clock is enough.
    if (!m_clockAnchor) {
        return m_clock.now();
    }
    // Anchored at 10:00:00 with uptime 500.0, a reading of 590.5 gives 10:01:30.500, even if the
    // wall clock was set to noon in between. The lower bound keeps the result from falling before
    // the anchor.
    const double since = std::max(0.0, m_monotonicTime() - m_clockAnchor->uptime);
    return m_clockAnchor->date.addMSecs(std::llround(since * 1000.0));
}

NextActionModel::ClockAnchor NextActionModel::takeAnchor() const
{
    // Both clocks are read together because `sleepSafeNow` treats them as one moment.
    return ClockAnchor{m_clock.now(), m_monotonicTime()};
}

double NextActionModel::remaining(const FocusTimebox& timebox) const
{
    // Past the end the difference turns negative: 1500 planned seconds with 1510 elapsed show 0,
    // not -10.
    return std::max(0.0, timebox.seconds - timebox.elapsed(sleepSafeNow()));
}

void NextActionModel::setDocument(const NextActionDocument& document)
{
    if (!(m_document == document)) {
        m_document = document;
        emit documentChanged();
    }
}

void NextActionModel::setMessage(const std::optional<QString>& message)
{
    if (m_message != message) {
        m_message = message;
        emit messageChanged();
    }
}

void NextActionModel::setUnsaved(bool unsaved)
{
    if (m_hasUnsavedCheckpoint != unsaved) {
        m_hasUnsavedCheckpoint = unsaved;
        emit hasUnsavedCheckpointChanged();
    }
}

void NextActionModel::updateHeartbeat()
{
    // Each checkpoint write comes through here as well; leaving an active timer alone keeps its
    // interval from being restarted.
    if (isRunning()) {
        if (!m_heartbeat->isActive()) {
            m_heartbeat->start(kHeartbeat, Timer::Mode::repeating);
        }
    } else {
        m_heartbeat->stop();
    }
}

bool NextActionModel::persist(const NextActionDocument& document, bool freezeOnFailure)
{
    // Nothing may overwrite files that could not be read. The message set at load stays on show,
    // since this exit does not touch it.
    if (m_storageUnavailable) {
        return false;
    }
    // Success clears the status line as its last step, so callers that confirm something must set
    // their message after this returns. Heartbeat writes clear it too.
    if (m_write(document, m_directory)) {
        m_pendingSnapshot.reset();
        setUnsaved(false);
        setDocument(document);
        updateHeartbeat();
        setMessage(std::nullopt);
        return true;
    }
    if (freezeOnFailure) {
        // The display must not show a countdown that runs on, so the halt holds in memory until written.
        setDocument(document);
        // Kept whole for `retryCheckpoint`; the unsaved flag set next is what blocks the other
        // commands.
        m_pendingSnapshot = document;
        setUnsaved(true);
        updateHeartbeat();
        setMessage(
            tr("Le minuteur est figé en mémoire, mais ce point n’a pas été enregistré. Réessaie avant de "
               "reprendre."));
        return false;
    }
    // Without freezing, the document, the heartbeat and any pending snapshot stay as they were,
    // and the caller's change is dropped.
    setMessage(
        tr("Enregistrement impossible. Ta dernière copie reste conservée ; vérifie l’espace disque et les "
           "droits du dossier avant de réessayer."));
    return false;
}

void NextActionModel::save()
{
    if (timerBusy() || m_hasUnsavedCheckpoint || !draftIsValid()) {
        return;
    }
    // Only the plan is replaced; a timebox that is neither running nor paused stays in the
    // document.
    NextActionDocument next = m_document;
    next.plan = draft();
    if (persist(next, false)) {
        setMessage(tr("Prochaine action enregistrée sur cet ordinateur. Aucun outil n’a été ouvert."));
    }
}

void NextActionModel::start()
{
    if (timerBusy() || m_hasUnsavedCheckpoint || !draftIsValid() || !canStart()) {
        return;
    }
    // One reading serves both the timebox and the anchor, so the first `sleepSafeNow` cannot
    // disagree with the recorded start.
    const ClockAnchor anchor = takeAnchor();
    const NextActionPlan plan = draft();
    NextActionDocument next = m_document;
    next.plan = plan;
    next.timebox = FocusTimebox::start(plan.text, plan.minutes, anchor.date);
    // The anchor is set first so that the heartbeat started by the write reads the right clock.
    m_clockAnchor = anchor;
    if (!persist(next, false)) {
        m_clockAnchor.reset();
    }
}

void NextActionModel::resume()
{
    // The paused-session test also guarantees that the timebox dereferenced below exists.
    if (!canStart() || !hasPausedSession() || m_hasUnsavedCheckpoint) {
        return;
    }
    const ClockAnchor anchor = takeAnchor();
    NextActionDocument next = m_document;
    next.timebox->resume(anchor.date);
    // A failed write restores the earlier anchor, so the session stays paused exactly as it was.
    const std::optional<ClockAnchor> previous = m_clockAnchor;
    m_clockAnchor = anchor;
    if (!persist(next, false)) {
        m_clockAnchor = previous;
    }
}

bool NextActionModel::haltTimebox(bool stopIt)
{
    NextActionDocument next = m_document;
    if (next.timebox) {
        // The moment must be read before the anchor is dropped below; afterwards `sleepSafeNow`
        // falls back to the wall clock, and a clock jump would enter the count.
        const QDateTime now = sleepSafeNow();
        if (stopIt) {
            next.timebox->stop(now);
        } else {
            next.timebox->pause(now);
        }
    }
    m_clockAnchor.reset();
    return persist(next, true);
}

void NextActionModel::pause()
{
    haltTimebox(false);
}

void NextActionModel::stop()
{
    haltTimebox(true);
}

void NextActionModel::pauseForInterruption()
{
    // Several events can announce one interruption, such as a lock followed by sleep; after the
    // first pause the others end here and write nothing.
    if (!isRunning()) {
        return;
    }
    // On failure the message about the frozen timer, set by `persist`, stays instead.
    if (haltTimebox(false)) {
        setMessage(tr("Minuteur mis en pause avant l’interruption. Reprends-le quand tu es prêt."));
    }
}

void NextActionModel::retryCheckpoint()
{
    if (!m_pendingSnapshot) {
        return;
    }
    // A copy is needed: `persist` resets `m_pendingSnapshot` before it reads the document for the
    // last time, so a reference into it would dangle. A failed retry leaves the snapshot in place
    // for another attempt.
    const NextActionDocument pending = *m_pendingSnapshot;
    if (persist(pending, false)) {
        setMessage(tr("Le point de pause est enregistré. Tu peux reprendre le minuteur."));
    }
}

void NextActionModel::checkpoint()
{
    if (!isRunning()) {
        return;
    }
    if (!canStart()) {
        pauseForInterruption();
        return;
    }
    // Works on a copy, so the time folded in counts only once it is on disk.
    NextActionDocument next = m_document;
    next.timebox->checkpoint(sleepSafeNow());
    // A failed write keeps the running timebox as it was; the next tick tries again.
    persist(next, false);
}

void NextActionModel::clear()
{
    if (timerBusy() || m_hasUnsavedCheckpoint) {
        return;
    }
    // The fields are emptied only after the write, so a failed clear loses no typed text.
    if (persist(NextActionStorage::emptyDocument(), false)) {
        setAction({});
        setDestination({});
        setMinutes(NextActionPlan::defaultMinutes);
        setMessage(tr("Carte effacée. La copie précédente reste disponible pour la récupération locale."));
    }
}

void NextActionModel::setDestinationChooser(std::function<std::optional<QUrl>()> chooser)
{
    m_chooser = std::move(chooser);
}

QString NextActionModel::chooseDestinationTitle()
{
    return tr("Choisir le document, l’app ou le dossier de ma prochaine action");
}

void NextActionModel::chooseDestination()
{
    if (timerBusy() || !m_chooser) {
        return;
    }
    const std::optional<QUrl> chosen = m_chooser();
    if (chosen) {
        // Full encoding turns a space into %20, which keeps the text readable as a URL when the
        // draft is validated.
        setDestination(chosen->toString(QUrl::FullyEncoded));
    }
}

void NextActionModel::loadJournal()
{
    if (timerBusy()) {
        return;
    }
    const QFileInfo info(m_journalPath);
    // Starts as an error so that a missing or oversized file skips the read and ends in the same
    // branch as a failed one.
    Result<QString, TextFile::ReadError> text = make_unexpected(TextFile::ReadError::unreadable);
    if (info.exists() && info.size() <= kMaxJournalBytes) {
        text = TextFile::read(m_journalPath);
    }
    // The size is checked again on the text itself, since the file can grow after it was measured.
    if (!text || text->toUtf8().size() > kMaxJournalBytes) {
        setMessage(tr("Journal indisponible ou vide. Tu peux écrire ta prochaine action directement."));
        return;
    }
    // The pair \r\n comes first in the pattern so that it counts as one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\n\r\v\f\u0085\u2028\u2029]"));
    std::vector<NextActionCandidate> found;
    const std::vector<JournalEntry> entries = JournalArchive::entries(*text);
    for (size_t index = 0; index < std::min(entries.size(), kJournalEntries); ++index) {
        const JournalEntry& entry = entries[index];
        int kept = 0;
        for (const QString& line : entry.body.split(lineBreak)) {
            const QString trimmed = line.trimmed();
            // Trimming serves only this test; the candidate below keeps the line's own spaces.
            // Blank lines, headings, comment openings and rules use up none of the 8 places.
            if (trimmed.isEmpty() || trimmed.startsWith(u'#') || trimmed.startsWith(QLatin1String("<!--"))
                || trimmed.startsWith(QLatin1String("---"))) {
                continue;
            }
            // The number counts kept lines only: in an entry made of a heading, a blank line and a
            // phrase, the phrase gets the suffix ":0".
            found.push_back(NextActionCandidate{entry.id + u':' + QString::number(kept),
                                                entry.day,
                                                Graphemes::prefix(line, NextActionPlan::maxText)});
            if (++kept == kLinesPerEntry) {
                break;
            }
        }
    }
    // Replaced even when nothing was found, so candidates from an earlier load do not linger.
    m_candidates = std::move(found);
    emit candidatesChanged();
    if (m_candidates.empty()) {
        setMessage(tr("Aucune phrase disponible dans le journal. Écris ta prochaine action directement."));
        return;
    }
    setJournalPresented(true);
}

void NextActionModel::use(const NextActionCandidate& candidate)
{
    // Changes only the draft; the document keeps its old plan until a save or start.
    setAction(candidate.text);
    setJournalPresented(false);
    setMessage(tr("Phrase préremplie. Relis-la puis enregistre-la ; aucun envoi n’est déclenché."));
}

void NextActionModel::watch(SystemEvents& events)
{
    // With sender and model on one thread these are direct calls, so the pause has been written,
    // or has failed, before the emitting code goes on.
    connect(&events, &SystemEvents::willSleep, this, &NextActionModel::pauseForInterruption);
    connect(&events, &SystemEvents::sessionLocked, this, &NextActionModel::pauseForInterruption);
    connect(&events, &SystemEvents::sessionDeactivated, this, &NextActionModel::pauseForInterruption);
    connect(&events, &SystemEvents::screenSaverStarted, this, &NextActionModel::pauseForInterruption);
}
