#pragma once

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include <QDate>
#include <QString>
#include <QUrl>

#include "app/viewmodels/pages/PageModel.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalSource.h"

class PageFlow;

/// The journal page in three stages: choose (search, period, list), read one entry, export and recover. It
/// reads the journal file each time the page is shown and never writes it. A journal that cannot be read
/// keeps the entries of the last good reading and is never taken for an empty one; only a missing file is.
/// Every figure the stages show comes from one list of matches, so that count, rows, reading and export
/// agree.
class JournalModel final : public PageModel
{
    Q_OBJECT

public:
    enum Stage
    {
        choose,
        readOne,
        exportAndRecover,
    };

    enum class Period
    {
        all,
        lastWeek,
        lastMonth,
        custom,
    };

    /// The period picker's choices, in its order.
    static const std::vector<std::pair<Period, QString>>& periods();

    explicit JournalModel(PageContext& context, QObject* parent = nullptr);
    ~JournalModel() override;

    PageFlow& flow() { return *m_flow; }

    /// Reads the journal file again, off the window's thread: shown page and the retry button. The result
    /// comes through `changed`; a reading asked for later replaces one still in work.
    void reload();

    /// A reading asked for has not come back yet.
    bool reading() const { return m_readsPending > 0; }

    /// The last reading failed for another reason than a missing file.
    bool readFailed() const { return m_readFailed; }

    /// Every entry of the last good reading, later days first.
    const std::vector<JournalEntry>& entries() const { return m_entries; }

    /// The entries the search, the period and the recovery group keep, in the order of `entries`.
    std::vector<JournalEntry> matches() const;
    /// "3 résultats".
    static QString countText(int count);

    /// What the list shows in place of its rows.
    enum class EmptyState
    {
        /// Rows show, or the reading failed (its own message says so).
        none,
        /// The journal holds no entry.
        empty,
        /// Entries exist and none of them is among `matches`.
        noMatch,
    };
    EmptyState emptyState(const std::vector<JournalEntry>& matches) const;

    const QString& query() const { return m_query; }

    void setQuery(const QString& query);

    Period period() const { return m_period; }

    void setPeriod(Period period);

    QDate from() const { return m_from; }

    void setFrom(QDate from);

    QDate until() const { return m_until; }

    void setUntil(QDate until);

    const std::optional<QString>& recoveryGroup() const { return m_recoveryGroup; }

    /// A search, a period or a recovery group narrows the list.
    bool filtered() const;
    void resetFilters();

    const std::set<QString>& selected() const { return m_selected; }

    void setTicked(const QString& id, bool ticked);

    /// What the reading shows of an entry.
    struct Reading
    {
        JournalEntry entry;
        /// `dayText` of the entry.
        QString day;
        /// `versionLine` of the entry.
        std::optional<QString> version;
        /// A kept version of a writing kept in several: its versions can be compared and listed.
        bool versions = false;
    };

    /// The entry of the reading stage: the one chosen when the filters still list it, else the first match.
    std::optional<JournalEntry> entryToRead(const std::vector<JournalEntry>& matches) const;
    /// `entryToRead` as the reading shows it.
    std::optional<Reading> reading(const std::vector<JournalEntry>& matches) const;
    void readEntry(const QString& id);
    /// The entry's day as a full date in the application's language ("mercredi 16 décembre 2026").
    QString dayText(const JournalEntry& entry) const;
    /// "Écrit interrompu · version conservée 2 sur 3", when the entry is a kept version.
    static std::optional<QString> versionLine(const JournalEntry& entry);
    /// The versions of the entry's interrupted writing, over the whole journal, oldest first.
    void compare(const JournalEntry& entry);

    const std::optional<std::vector<JournalEntry>>& comparison() const { return m_comparison; }

    void closeComparison();
    /// Lists only the versions of the entry's interrupted writing, on the first stage.
    void showVersions(const JournalEntry& entry);

    /// The empty journal's button: the ritual page.
    void openRitual();

    /// "Exporter les résultats", or "Exporter la sélection" while entries are ticked.
    QString exportTitle() const;
    bool canExport(const std::vector<JournalEntry>& matches) const;
    /// "2 textes sélectionnés"; empty while nothing is ticked.
    QString selectedText() const;
    /// Asks where to write the listed (or the listed ticked) entries as Markdown, then writes them there.
    void exportEntries();
    /// The title of the alert to show after an export that did not write; none when there is none.
    std::optional<QString> alert() const;
    void dismissAlert();

    const std::optional<QString>& lastExport() const { return m_lastExport; }

    void openLastExport();

    /// Opens the journal file when there is one.
    void openJournal();
    /// Opens the data folder in the file manager.
    void showFolder();
    bool hasMorningMemory() const;
    void clearMorningMemory();

    /// How files and folders are opened; the desktop's default application unless a test replaces it.
    void setOpener(std::function<void(const QUrl&)> opener) { m_opener = std::move(opener); }

private:
    void apply(const JournalSource::Reading& reading);
    void setEntriesFrom(const QString& text);
    void write(const QString& path, const std::vector<JournalEntry>& entries);
    QString today() const;
    void clearSelection();

    PageFlow* m_flow = nullptr;
    int m_stage = choose;
    std::optional<QString> m_readingId;
    std::vector<JournalEntry> m_entries;
    QString m_query;
    std::optional<QString> m_recoveryGroup;
    std::optional<std::vector<JournalEntry>> m_comparison;
    Period m_period = Period::all;
    QDate m_from;
    QDate m_until;
    std::set<QString> m_selected;
    bool m_exportError = false;
    bool m_exportProtection = false;
    std::optional<QString> m_lastExport;
    bool m_readFailed = false;
    /// Readings asked for and not come back, and the number of the last one asked for.
    int m_readsPending = 0;
    quint64 m_lastRead = 0;
    std::function<void(const QUrl&)> m_opener;
};
