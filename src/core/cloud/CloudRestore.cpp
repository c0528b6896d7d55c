/*
 * Turns a cloud snapshot into a restore proposal and merges its files with local data. `make` has
 * the snapshot verified, reads the listed files again and checks that they decode, then keeps
 * their raw bytes in `files`. The merge methods decode those bytes afresh and combine them with
 * the local value passed in, which they leave unchanged. A merge keeps local entries and adds what
 * only the snapshot holds.
 */
#include "core/cloud/CloudRestore.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <QFileInfo>
#include <QJsonArray>
#include <QStringDecoder>

#include "core/journal/JournalArchive.h"
#include "core/json/JsonBytes.h"
#include "core/model/SettingsBackup.h"
#include "core/model/SettingsRestore.h"
#include "core/store/RegularFile.h"
#include "core/store/StoreFiles.h"

namespace {

using CloudBackup::Error;
using CloudBackup::Failure;

// These must match the names in `CloudBackup::copied`, since they are the keys looked up in
// `files`; a different spelling would make a file look absent.
constexpr char stateName[] = "state.json";
constexpr char usageName[] = "usage.json";
constexpr char journalName[] = "journal.md";
constexpr char emergencyLogName[] = "secours.log";

tl::unexpected<Error> failed(Failure failure)
{
    return make_unexpected(Error{failure});
}

std::optional<QString> utf8(const QByteArray& bytes)
{
    // Stateless makes a character cut off at the end of the bytes an error instead of something
    // kept for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion runs when the result becomes a QString, so this must come before `hasError`.
    QString text = decoder(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

std::optional<AppState> decodeState(const QByteArray& bytes)
{
    const std::optional<QJsonValue> json = StoreFiles::parse(bytes);
    return json ? AppState::fromJson(*json, Json::DateForm::iso8601) : std::nullopt;
}

std::optional<UsageLog> decodeUsage(const QByteArray& bytes)
{
    const std::optional<QJsonValue> json = StoreFiles::parse(bytes);
    return json ? UsageLog::fromJson(*json, Json::DateForm::iso8601) : std::nullopt;
}

// Two sections are the same entry exactly when their day, title and body are equal.
QByteArray identity(const JournalEntry& entry)
{
    // The array keeps the field borders, so "ab" + "c" and "a" + "bc" stay different. The recovery
    // marker is left out: sections differing only there count as one.
    return JsonBytes::compact(QJsonArray{entry.day, entry.title, entry.body});
}

QStringList sortedUnion(const QStringList& a, const QStringList& b)
{
    std::set<QString> all(a.begin(), a.end());
    all.insert(b.begin(), b.end());
    return QStringList(all.begin(), all.end());
}

// The lines before the first line that is a section heading on its own.
QString preamble(const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Without a heading the whole text is the preamble. A "## " line that the archive does not
    // read as a section stays part of it.
    qsizetype end = lines.size();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(QLatin1String("## ")) && !JournalArchive::entries(lines[i]).empty()) {
            end = i;
            break;
        }
    }
    return lines.mid(0, end).join(QLatin1Char('\n')).trimmed();
}

QString rendered(const JournalEntry& entry)
{
    QString section =
        QStringLiteral("## ") + entry.day + QStringLiteral(" — ") + entry.title + QLatin1Char('\n');
    if (entry.recoveryMarker) {
        section += *entry.recoveryMarker + QLatin1Char('\n');
    }
    return section + entry.body + QLatin1Char('\n');
}

}  // namespace

Result<CloudRestore, CloudBackup::Error>
CloudRestore::make(const QString& snapshot, const Config& current, const QString& directory)
{
    CloudRestore proposal;
    const auto manifest = CloudBackup::verify(snapshot);
    if (!manifest) {
        return make_unexpected(manifest.error());
    }
    const QString folder = QFileInfo(snapshot).canonicalFilePath();
    for (const auto& [name, recorded] : manifest->files) {
        // `verify` accepted only names from a fixed list, so joining the name cannot lead out of
        // the folder. The size limit is the same as there.
        auto bytes = RegularFile::read(folder + QLatin1Char('/') + name, RegularFile::maxJournalBytes);
        if (!bytes) {
            return make_unexpected(Error::fileSystem());
        }
        // The file may have been replaced between the verification and this read.
        if (CloudBackup::digest(*bytes) != recorded) {
            return failed(Failure::changed);
        }
        proposal.files[name] = std::move(*bytes);
    }

    const auto settings = proposal.files.find(QLatin1String(CloudBackup::settingsName));
    const std::optional<Config> imported =
        settings != proposal.files.end() ? SettingsBackup::read(settings->second) : std::nullopt;
    if (!imported) {
        return failed(Failure::invalid);
    }
    // The decoded value is dropped; only the bytes are kept. `count` comes first because `[]`
    // would insert an empty entry for an absent file, which would then look present.
    if (proposal.files.count(QLatin1String(stateName))
        && !decodeState(proposal.files[QLatin1String(stateName)])) {
        return failed(Failure::invalid);
    }
    if (proposal.files.count(QLatin1String(usageName))
        && !decodeUsage(proposal.files[QLatin1String(usageName)])) {
        return failed(Failure::invalid);
    }
    // Checked here because `text` gives the same empty result for a missing file and for bad
    // UTF-8, so a merge could not report the difference.
    for (const char* name : {journalName, emergencyLogName}) {
        if (proposal.files.count(QLatin1String(name)) && !utf8(proposal.files[QLatin1String(name)])) {
            return failed(Failure::invalid);
        }
    }

    proposal.date = manifest->createdAt;
    proposal.current = current;
    proposal.settings =
        SettingsRestore::make(
            *imported, current, manifest->createdAt, std::nullopt, QFileInfo(folder).fileName())
            .proposed();
    // A failure here rejects the whole proposal, even when the snapshot passed each check.
    auto fingerprint = RestoreTransaction::fingerprint(directory);
    if (!fingerprint) {
        return make_unexpected(fingerprint.error());
    }
    proposal.localFingerprint = std::move(*fingerprint);
    return proposal;
}

std::optional<QString> CloudRestore::text(const QString& name) const
{
    const auto found = files.find(name);
    return found != files.end() ? utf8(found->second) : std::nullopt;
}

int CloudRestore::journalEntries() const
{
    const std::optional<QString> journal = text(QLatin1String(journalName));
    return journal ? static_cast<int>(JournalArchive::entries(*journal).size()) : 0;
}

Result<AppState, CloudBackup::Error> CloudRestore::mergedState(const AppState& local) const
{
    const auto found = files.find(QLatin1String(stateName));
    if (found == files.end()) {
        return local;
    }
    const std::optional<AppState> snapshot = decodeState(found->second);
    if (!snapshot) {
        return failed(Failure::invalid);
    }
    // Fields not merged below keep their local value. The snapshot could not serve as the base,
    // because its two vault keys were emptied when it was created.
    AppState merged = local;
    merged.completedDays = sortedUnion(local.completedDays, snapshot->completedDays);

    for (const DayRecord& record : snapshot->history) {
        // Day and lock time identify a record. When both match, the local record wins even if
        // other fields differ.
        const bool known =
            std::any_of(merged.history.begin(), merged.history.end(), [&record](const DayRecord& kept) {
                return kept.day == record.day && kept.lockedAt == record.lockedAt;
            });
        if (!known) {
            merged.history.push_back(record);
        }
    }
    // Being stable, the sort leaves local records ahead of added ones locked at the same moment.
    std::stable_sort(merged.history.begin(),
                     merged.history.end(),
                     [](const DayRecord& a, const DayRecord& b) { return a.lockedAt < b.lockedAt; });

    // Steps known only locally are not visited and stay as they are.
    for (const auto& [step, days] : snapshot->stepDays) {
        const auto kept = local.stepDays.find(step);
        merged.stepDays[step] =
            sortedUnion(kept != local.stepDays.end() ? kept->second : QStringList(), days);
    }

    std::vector<QDateTime> uses = local.emergencyUses;
    uses.insert(uses.end(), snapshot->emergencyUses.begin(), snapshot->emergencyUses.end());
    // `unique` removes only neighbouring duplicates, so the sort must come first.
    std::sort(uses.begin(), uses.end());
    uses.erase(std::unique(uses.begin(), uses.end()), uses.end());
    merged.emergencyUses = std::move(uses);
    return merged;
}

Result<UsageLog, CloudBackup::Error> CloudRestore::mergedUsage(const UsageLog& local) const
{
    const auto found = files.find(QLatin1String(usageName));
    if (found == files.end()) {
        return local;
    }
    const std::optional<UsageLog> snapshot = decodeUsage(found->second);
    if (!snapshot) {
        return failed(Failure::invalid);
    }
    UsageLog merged = local;
    for (const auto& [day, applications] : snapshot->days) {
        for (const auto& [bundleID, seconds] : applications) {
            // Tested before `[]` below, so a bad value does not even create an entry.
            if (!std::isfinite(seconds) || seconds < 0) {
                continue;
            }
            // A missing entry starts at 0. The larger figure is taken, not the sum, as both sides
            // may count the same use: 300 and 200 give 300, and merging again changes nothing.
            double& kept = merged.days[day][bundleID];
            kept = std::max(kept, seconds);
        }
    }
    for (const auto& [bundleID, name] : snapshot->names) {
        // `emplace` does not overwrite, so a local name wins.
        merged.names.emplace(bundleID, name);
    }
    return merged;
}

QString CloudRestore::mergedJournal(const QString& local) const
{
    const std::optional<QString> snapshot = text(QLatin1String(journalName));
    if (!snapshot) {
        return local;
    }
    if (local.isEmpty()) {
        return *snapshot;
    }
    if (snapshot->isEmpty() || *snapshot == local) {
        return local;
    }

    // Counts, not a set, so repeats survive: an entry held once locally and twice in the snapshot
    // is added once.
    std::map<QByteArray, int> localCounts;
    for (const JournalEntry& entry : JournalArchive::entries(local)) {
        ++localCounts[identity(entry)];
    }
    std::vector<JournalEntry> missing;
    for (JournalEntry& entry : JournalArchive::entries(*snapshot)) {
        int& count = localCounts[identity(entry)];
        if (count > 0) {
            --count;
        } else {
            missing.push_back(std::move(entry));
        }
    }

    QString result = local;
    const QString lead = preamble(*snapshot);
    // The lead is looked for as one block anywhere in the local text; if a single line differs,
    // all of it is put on top.
    if (!lead.isEmpty() && !local.contains(lead)) {
        result = lead + QStringLiteral("\n\n") + local;
    }
    if (!missing.empty()) {
        // The archive reads newest first; the sections go back oldest first, as they were written.
        QStringList sections;
        for (auto entry = missing.rbegin(); entry != missing.rend(); ++entry) {
            sections.append(rendered(*entry));
        }
        // The blank line keeps the first heading on its own line even when the local text has no
        // final newline.
        result += QStringLiteral("\n\n") + sections.join(QLatin1Char('\n'));
    }
    return result;
}

// Empty when the snapshot has no readable log, unlike a log that adds nothing, which returns the
// local text.
std::optional<QString> CloudRestore::mergedEmergencyLog(const QString& local) const
{
    const std::optional<QString> snapshot = text(QLatin1String(emergencyLogName));
    if (!snapshot) {
        return std::nullopt;
    }
    // Lines are compared only with the local ones: a line the snapshot repeats is added as often.
    const QStringList localLines = local.split(QLatin1Char('\n'));
    QStringList added;
    for (const QString& line : snapshot->split(QLatin1Char('\n'))) {
        // Splitting text that ends in a newline yields an empty last piece, skipped here along
        // with blank lines.
        if (!line.isEmpty() && !localLines.contains(line)) {
            added.append(line);
        }
    }
    QString result = local;
    // Otherwise the first added line would join the last local one: "a" with a snapshot of "a" and
    // "b" gives two lines, not "ab".
    if (!local.isEmpty() && !local.endsWith(QLatin1Char('\n'))) {
        result += QLatin1Char('\n');
    }
    if (!added.isEmpty()) {
        result += added.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    return result;
}
