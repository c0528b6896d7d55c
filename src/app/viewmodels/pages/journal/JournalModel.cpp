/*
 * Reads the journal, narrows its entries by text, period and recovery group, and shows, compares
 * or exports them. reload() reads away from the window's thread, and apply() puts the outcome both
 * in m_entries and in the shared journalReview() state, whose journalChanged signal refreshes the
 * entries here as well. matches() filters again on each call, so its result is handed to
 * emptyState(), entryToRead(), reading() and canExport() instead of being computed in each. Ticks
 * are kept by entry id, apart from the list, and the export combines them with the filters.
 */
#include "app/viewmodels/pages/journal/JournalModel.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/shared/OffThread.h"
#include "app/viewmodels/window/Dialogs.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/journal/JournalArchive.h"
#include "core/journal/JournalSource.h"
#include "core/policy/DayClock.h"
#include "core/records/Plural.h"
#include "core/records/Statistics.h"
#include "core/store/Store.h"
#include "core/text/DayLabels.h"

const std::vector<std::pair<JournalModel::Period, QString>>& JournalModel::periods()
{
    // Built once, at the first call: the labels keep the translation in force at that moment.
    static const std::vector<std::pair<Period, QString>> choices = {
        {Period::all, tr("Tout le journal")},
        {Period::lastWeek, tr("7 derniers jours")},
        {Period::lastMonth, tr("30 derniers jours")},
        {Period::custom, tr("Choisir les dates")},
    };
    return choices;
}

JournalModel::JournalModel(PageContext& context, QObject* parent)
    : PageModel(context, parent)
    , m_opener([](const QUrl& url) { QDesktopServices::openUrl(url); })
{
    // The stage is the page's own: it is not kept among the window's flow steps.
    m_flow = new PageFlow(tr("Journal"),
                          QStringLiteral("book"),
                          {tr("Choisir un jour"), tr("Lire"), tr("Exporter et récupérer")},
                          tr("Terminer"),
                          {[this] { return m_stage; },
                           [this](int stage) {
                               m_stage = stage;
                               emit changed();
                           }},
                          this);
    connect(m_flow, &PageFlow::finished, this, [this] {
        this->context().model.navigation().setPage(Page::today);
    });
    // Both custom dates start at the current day in the home time zone, so choosing the custom
    // period first shows a single day.
    const QDate today = this->context().now().toTimeZone(this->context().homeZone).date();
    m_from = today;
    m_until = today;
    MainModel& model = context.model;
    connect(&model.journalReview(), &JournalReviewState::journalChanged, this, [this] {
        setEntriesFrom(this->context().model.journalReview().journal());
        emit changed();
    });
    follow(&context.store, &Store::morningMemoryChanged);
    // The text already held by the shared state fills the list at once, without waiting for a
    // first reload().
    setEntriesFrom(model.journalReview().journal());
}

JournalModel::~JournalModel() = default;

void JournalModel::reload()
{
    // The journal grows for years and its place may hold anything; the window never waits for it.
    const quint64 number = ++m_lastRead;
    ++m_readsPending;
    // The path is fetched here, before the work starts, so the reading itself uses a copy and does
    // not touch the store.
    runOffThread(
        this,
        [path = context().store.journalPath()] { return JournalSource::read(path); },
        [this, number](JournalSource::Reading reading) {
            // Each finished reading lowers the count, even one that is then dropped; otherwise the
            // count would never return to zero. Only the newest reading is applied: if reading 1
            // ends after reading 2 was started, its number no longer equals m_lastRead and its
            // older text is ignored.
            --m_readsPending;
            if (number == m_lastRead) {
                apply(reading);
            }
        });
}

void JournalModel::apply(const JournalSource::Reading& reading)
{
    switch (reading.outcome) {
    case JournalSource::Reading::Outcome::missing:
        // A missing file is a valid, empty journal: it lifts an earlier failure and empties the
        // list, and emptyState() then answers `empty`.
        m_readFailed = false;
        m_entries.clear();
        context().model.journalReview().setJournal(QString());
        break;
    case JournalSource::Reading::Outcome::unreadable:
        // The last good reading stays: an unreadable journal is not an empty one.
        m_readFailed = true;
        break;
    case JournalSource::Reading::Outcome::text:
        m_readFailed = false;
        setEntriesFrom(reading.text);
        context().model.journalReview().setJournal(reading.text);
        break;
    }
    emit changed();
}

void JournalModel::setEntriesFrom(const QString& text)
{
    m_entries = JournalArchive::entries(text);
}

QString JournalModel::today() const
{
    return DayClock::dayKey(context().now(), 0, 0, context().calendar());
}

// The failure is tested first, since an empty list after a failed reading says nothing about the
// journal. `noMatch` means that entries exist but the filters hide them all.
JournalModel::EmptyState JournalModel::emptyState(const std::vector<JournalEntry>& matches) const
{
    if (m_readFailed) {
        return EmptyState::none;
    }
    if (m_entries.empty()) {
        return EmptyState::empty;
    }
    return matches.empty() ? EmptyState::noMatch : EmptyState::none;
}

std::vector<JournalEntry> JournalModel::matches() const
{
    std::optional<QString> since;
    std::optional<QString> until;
    // The first day of the list becomes the lower bound and today the upper one. Period::all skips
    // this and leaves both bounds unset.
    const auto lastDays = [&](int count) {
        const QStringList days = Stats::lastDays(count, today());
        if (!days.isEmpty()) {
            since = days.first();
        }
        until = today();
    };
    switch (m_period) {
    case Period::all:
        break;
    case Period::lastWeek:
        lastDays(7);
        break;
    case Period::lastMonth:
        lastDays(30);
        break;
    case Period::custom:
        // The two dates may be picked in either order: from the 12th until the 5th gives the 5th
        // to the 12th. ISO text has the year first, so it sorts like the dates themselves.
        since = std::min(m_from, m_until).toString(Qt::ISODate);
        until = std::max(m_from, m_until).toString(Qt::ISODate);
        break;
    }
    std::vector<JournalEntry> kept = JournalArchive::filter(m_entries, m_query, since, until);
    // The recovery group narrows what the text and period filters kept; it does not replace them.
    if (m_recoveryGroup) {
        std::erase_if(kept,
                      [this](const JournalEntry& entry) { return entry.recoveryGroup != m_recoveryGroup; });
    }
    return kept;
}

QString JournalModel::countText(int count)
{
    // The leading space belongs to the translated words, so a translation has to keep it or the
    // number sticks to the word.
    return QString::number(count) + Plural::pick(count, tr(" résultat"), tr(" résultats"));
}

// Sends no signal, so callers emit changed() themselves. Ticks go when the filters change because
// selectedText() counts all ticked ids, while the export writes only those that still match.
void JournalModel::clearSelection()
{
    m_selected.clear();
}

void JournalModel::setQuery(const QString& query)
{
    if (query == m_query) {
        return;
    }
    m_query = query;
    clearSelection();
    emit changed();
}

void JournalModel::setPeriod(Period period)
{
    if (period == m_period) {
        return;
    }
    m_period = period;
    clearSelection();
    emit changed();
}

void JournalModel::setFrom(QDate from)
{
    // An invalid date is ignored and the previous one stays, so matches() always has two real
    // dates to turn into text.
    if (from == m_from || !from.isValid()) {
        return;
    }
    m_from = from;
    clearSelection();
    emit changed();
}

void JournalModel::setUntil(QDate until)
{
    // No comparison with m_from is needed here, since matches() puts the two dates in order.
    if (until == m_until || !until.isValid()) {
        return;
    }
    m_until = until;
    clearSelection();
    emit changed();
}

bool JournalModel::filtered() const
{
    return !m_query.isEmpty() || m_period != Period::all || m_recoveryGroup.has_value();
}

void JournalModel::resetFilters()
{
    // When only a recovery group narrowed the list, lifting it hides no entry, so the ticks stay.
    // The custom dates are kept too, and come back when that period is chosen again.
    if (!m_query.isEmpty() || m_period != Period::all) {
        clearSelection();
    }
    m_query.clear();
    m_period = Period::all;
    m_recoveryGroup.reset();
    emit changed();
}

void JournalModel::setTicked(const QString& id, bool ticked)
{
    // insert() reports whether the id was new and erase() how many were removed, so ticking an
    // already ticked entry sends no signal.
    if (ticked ? m_selected.insert(id).second : m_selected.erase(id) > 0) {
        emit changed();
    }
}

std::optional<JournalEntry> JournalModel::entryToRead(const std::vector<JournalEntry>& matches) const
{
    if (matches.empty()) {
        return std::nullopt;
    }
    if (m_readingId) {
        for (const JournalEntry& entry : matches) {
            if (entry.id == *m_readingId) {
                return entry;
            }
        }
    }
    // When the filters hide the remembered entry, the first match is shown instead. m_readingId is
    // not cleared, so the remembered entry returns once it matches again.
    return matches.front();
}

void JournalModel::readEntry(const QString& id)
{
    m_readingId = id;
    // The entry and the stage are both set before changed(), so a view that refreshes on the
    // signal sees them together; the flow is told afterwards.
    m_stage = readOne;
    emit changed();
    m_flow->choose(readOne);
}

std::optional<JournalModel::Reading> JournalModel::reading(const std::vector<JournalEntry>& matches) const
{
    std::optional<JournalEntry> entry = entryToRead(matches);
    if (!entry) {
        return std::nullopt;
    }
    Reading shown;
    shown.day = dayText(*entry);
    shown.version = versionLine(*entry);
    // A version line alone is not enough: with a count of 1 the line is shown, but there is no
    // other version to look at, so this stays false.
    shown.versions = shown.version && entry->recoveryVersionCount.value_or(0) >= 2;
    // The move comes last because dayText() and versionLine() still read the entry above.
    shown.entry = std::move(*entry);
    return shown;
}

QString JournalModel::dayText(const JournalEntry& entry) const
{
    return DayLabels::dayLabel(entry.day, context().locale());
}

std::optional<QString> JournalModel::versionLine(const JournalEntry& entry)
{
    // Both numbers are needed: version 2 with a count of 3 reads "2 sur 3", and with either
    // missing there is no line.
    if (!entry.recoveryVersion || !entry.recoveryVersionCount) {
        return std::nullopt;
    }
    return tr("Écrit interrompu · version conservée %1 sur %2")
        .arg(*entry.recoveryVersion)
        .arg(*entry.recoveryVersionCount);
}

void JournalModel::compare(const JournalEntry& entry)
{
    // Searches all the entries and not just the matches, so versions hidden by the current filters
    // still take part in the comparison.
    m_comparison = JournalVersions::group(entry, m_entries);
    emit changed();
}

void JournalModel::closeComparison()
{
    if (m_comparison) {
        m_comparison.reset();
        emit changed();
    }
}

void JournalModel::showVersions(const JournalEntry& entry)
{
    m_recoveryGroup = entry.recoveryGroup;
    // The text and period filters are cleared so that they cannot hide a version of this group.
    m_query.clear();
    m_period = Period::all;
    clearSelection();
    m_stage = choose;
    emit changed();
    m_flow->choose(choose);
}

void JournalModel::openRitual()
{
    context().model.navigation().setPage(Page::ritual);
}

QString JournalModel::exportTitle() const
{
    return m_selected.empty() ? tr("Exporter les résultats") : tr("Exporter la sélection");
}

bool JournalModel::canExport(const std::vector<JournalEntry>& matches) const
{
    // After a failed reading the last good entries may still be listed, so a list with matches is
    // not enough to allow the export.
    return !matches.empty() && !m_readFailed;
}

QString JournalModel::selectedText() const
{
    if (m_selected.empty()) {
        return {};
    }
    const auto count = static_cast<qint64>(m_selected.size());
    return QString::number(count) + Plural::pick(count, tr(" texte sélectionné"), tr(" textes sélectionnés"));
}

void JournalModel::exportEntries()
{
    // An unreadable journal is never exported, not even as an empty file.
    if (m_readFailed) {
        return;
    }
    Dialogs::FileChoice choice;
    choice.title = tr("Exporter le journal");
    choice.suggested = QDir::home().filePath(QStringLiteral("zelmar-%1.md").arg(today()));
    choice.filters = {tr("Markdown (*.md)")};
    // The choice comes back through a callback, so the entries are gathered there, with the
    // filters and ticks in force at that moment. No path, or an empty one, ends the export without
    // an alert.
    context().dialogs.chooseFileToSave(choice, this, [this](const std::optional<QString>& path) {
        if (!path || path->isEmpty()) {
            return;
        }
        // A refused path writes nothing and only raises the alert asking for another folder.
        if (!context().mayExportTo(*path)) {
            m_exportProtection = true;
            emit changed();
            return;
        }
        // Ticked entries the filters hide are not written.
        std::vector<JournalEntry> entries = matches();
        // With nothing ticked, all the matches are written.
        if (!m_selected.empty()) {
            std::erase_if(entries,
                          [this](const JournalEntry& entry) { return !m_selected.contains(entry.id); });
        }
        write(*path, entries);
    });
}

void JournalModel::write(const QString& path, const std::vector<JournalEntry>& entries)
{
    // A temporary file renamed over the target: a failed write leaves any earlier file as it was.
    QSaveFile file(path);
    const QByteArray bytes = JournalArchive::markdown(entries).toUtf8();
    // The steps stop at the first failure. commit() is reached only when every byte was accepted;
    // without it, QSaveFile discards its temporary file when it is destroyed.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) {
        m_lastExport = path;
    } else {
        // m_lastExport is left alone, so openLastExport() still opens the last export that
        // succeeded.
        m_exportError = true;
    }
    emit changed();
}

std::optional<QString> JournalModel::alert() const
{
    // When both flags are set, the write error is shown first. dismissAlert() clears flags in the
    // same order, one per call, so the second message appears after the first is dismissed.
    if (m_exportError) {
        return tr("L’export n’a pas pu être enregistré.");
    }
    if (m_exportProtection) {
        return tr("Choisis un autre dossier pour conserver les fichiers originaux de Zelmar.");
    }
    return std::nullopt;
}

void JournalModel::dismissAlert()
{
    if (m_exportError) {
        m_exportError = false;
    } else {
        m_exportProtection = false;
    }
    emit changed();
}

void JournalModel::openLastExport()
{
    if (m_lastExport) {
        m_opener(QUrl::fromLocalFile(*m_lastExport));
    }
}

void JournalModel::openJournal()
{
    const QString path = context().store.journalPath();
    // A journal that does not exist yet opens nothing.
    if (QFileInfo::exists(path)) {
        m_opener(QUrl::fromLocalFile(path));
    }
}

void JournalModel::showFolder()
{
    m_opener(QUrl::fromLocalFile(context().store.directory()));
}

bool JournalModel::hasMorningMemory() const
{
    return context().store.morningMemory().has_value();
}

void JournalModel::clearMorningMemory()
{
    // changed() is not emitted here: the constructor follows the store's own morningMemoryChanged
    // signal.
    context().store.clearMorningMemory();
}
