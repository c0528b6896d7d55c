/*
 * Holds the commitment's logic: it freezes the protective settings, re-imposes them on a Config,
 * and reads or writes the commitment as JSON. Freezing fills the optional fields, encoding gives
 * the bytes to install, and loading brings them back. Hardening then corrects a copy of the
 * settings, replacing only what is weaker than the frozen value, except for the passes and the
 * emergency code, which are imposed outright. It does not check the dates itself, so callers ask
 * whether the commitment is active first.
 */
#include "core/model/Engagement.h"

#include <algorithm>

#include <QJsonDocument>
#include <QJsonParseError>

#include "core/Paths.h"
#include "core/model/Config.h"
#include "core/store/RegularFile.h"

namespace {

namespace EngagementKey {
// Installed files depend on these names. Renaming one of the first five makes such a file fail to
// decode, which counts as no commitment; renaming a later one makes its frozen value look absent.
constexpr char since[] = "since";
constexpr char until[] = "until";
constexpr char resetHour[] = "resetHour";
constexpr char resetMinute[] = "resetMinute";
constexpr char activeWeekdays[] = "activeWeekdays";
constexpr char emergencyCodeHash[] = "emergencyCodeHash";
constexpr char emergencySalt[] = "emergencySalt";
constexpr char emergencyPerMonth[] = "emergencyPerMonth";
constexpr char steps[] = "steps";
constexpr char requiredSteps[] = "requiredSteps";
constexpr char relockAfterMinutes[] = "relockAfterMinutes";
constexpr char idleLockMinutes[] = "idleLockMinutes";
}  // namespace EngagementKey

// Passes per month imposed when the commitment froze none.
constexpr qint64 defaultPassesPerMonth = 5;

// For example 0 becomes 1 and 40 becomes 31. It runs both when freezing and when hardening, since
// a loaded file may hold any number.
qint64 clampPasses(qint64 passes)
{
    return std::clamp<qint64>(passes, 1, 31);
}

qint64 enabledCount(const std::vector<Step>& steps)
{
    return std::count_if(steps.begin(), steps.end(), [](const Step& step) { return step.enabled; });
}

}  // namespace

void Engagement::freeze(const Config& config)
{
    // Without a code, this stores an empty string rather than an absent value, which is why harden
    // also tests for emptiness.
    emergencyCodeHash = config.emergencyCodeHash;
    emergencySalt = config.emergencySalt;
    emergencyPerMonth = clampPasses(config.emergencyPerMonth);
    steps = config.steps;
    requiredSteps = config.requiredSteps;
    relockAfterMinutes = config.relockAfterMinutes;
    idleLockMinutes = config.idleLockMinutes;
}

Config Engagement::harden(Config config) const
{
    // The committed allowance is imposed as it is, even when the settings hold fewer passes.
    config.emergencyPerMonth = emergencyPerMonth ? clampPasses(*emergencyPerMonth) : defaultPassesPerMonth;

    // The code can be neither changed nor removed.
    if (emergencyCodeHash && !emergencyCodeHash->isEmpty() && emergencySalt) {
        // Hash and salt are replaced as a pair, because a hash can only be matched with the salt
        // it was made with. If the commitment froze no code, one set later in the settings stays.
        config.emergencyCodeHash = *emergencyCodeHash;
        config.emergencySalt = *emergencySalt;
    }

    // Only the number of enabled steps is protected: other steps are fine as long as there are as many.
    if (steps && !steps->empty()) {
        const qint64 frozenCount = static_cast<qint64>(steps->size());
        if (enabledCount(config.steps) < enabledCount(*steps)) {
            // The whole frozen list replaces the current one, disabled steps included. With 3
            // frozen enabled steps, a current list with 2 is replaced, while 3 different ones are
            // kept.
            config.steps = *steps;
        }

        // The requirement can only rise; 0 (every step) is already the strictest.
        if (requiredSteps) {
            // Turns "every step" into a number that can be compared: with 4 frozen steps, a
            // requirement of 0, or of 4 and more, becomes 4, while 3 stays 3.
            const qint64 committed =
                *requiredSteps >= 1 && *requiredSteps < frozenCount ? *requiredSteps : frozenCount;
            // Counted after the possible replacement above, so it describes the list that will
            // really apply.
            const qint64 enabled = enabledCount(config.steps);
            if (config.requiredSteps != 0 && config.requiredSteps < std::min(enabled, committed)) {
                // With 3 committed and 5 enabled, a setting of 2 is raised to 3. With only 3
                // enabled it becomes 0, which asks for all of them and keeps doing so if steps are
                // added.
                config.requiredSteps = committed < enabled ? committed : 0;
            }
        }
    }

    // A relock can only come sooner; a value below 1 means no relock at all.
    if (relockAfterMinutes && *relockAfterMinutes > 0
        && (config.relockAfterMinutes < 1 || config.relockAfterMinutes > *relockAfterMinutes)) {
        // With 10 frozen, settings of 30 or 0 become 10, and 5 is kept.
        config.relockAfterMinutes = *relockAfterMinutes;
    }

    // Idle locking can only come sooner; 0 (no waiting) is already the strictest.
    if (idleLockMinutes && *idleLockMinutes > 0 && *idleLockMinutes < config.idleLockMinutes) {
        // With 15 frozen, 30 becomes 15, while 5 and 0 are kept.
        config.idleLockMinutes = *idleLockMinutes;
    }

    return config;
}

bool Engagement::isActive(const QDateTime& at) const
{
    // QDateTime compares instants, so the two times may be in different time zones.
    return at < until;
}

QByteArray Engagement::encoded() const
{
    // Both dates are required when decoding, so a file lacking a valid one could not be loaded
    // again.
    if (!since.isValid() || !until.isValid()) {
        return {};
    }
    return QJsonDocument(toJson(Json::DateForm::iso8601)).toJson(QJsonDocument::Indented);
}

QString Engagement::fileURL(const Paths& paths)
{
    return paths.engagementFile();
}

std::optional<Engagement> Engagement::load(const QString& path, bool ignoreFile)
{
    if (ignoreFile) {
        return std::nullopt;
    }
    // Only a regular file: a pipe put in its place must not hold the opening.
    const Result<QByteArray, RegularFile::ReadError> read = RegularFile::read(path);
    if (!read) {
        return std::nullopt;
    }
    const QByteArray& bytes = *read;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Valid JSON whose top level is an array is refused too.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    return fromJson(document.object(), Json::DateForm::iso8601);
}

std::optional<Engagement> Engagement::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader in(value, form);
    Engagement e;

    std::optional<QDateTime> since = in.required<QDateTime>(EngagementKey::since);
    std::optional<QDateTime> until = in.required<QDateTime>(EngagementKey::until);
    std::optional<qint64> resetHour = in.required<qint64>(EngagementKey::resetHour);
    std::optional<qint64> resetMinute = in.required<qint64>(EngagementKey::resetMinute);
    std::optional<std::vector<qint64>> weekdays =
        in.required<std::vector<qint64>>(EngagementKey::activeWeekdays);
    e.emergencyCodeHash = in.strictOptional<QString>(EngagementKey::emergencyCodeHash);
    e.emergencySalt = in.strictOptional<QString>(EngagementKey::emergencySalt);
    e.emergencyPerMonth = in.strictOptional<qint64>(EngagementKey::emergencyPerMonth);
    e.steps = in.strictOptional<std::vector<Step>>(EngagementKey::steps);
    e.requiredSteps = in.strictOptional<qint64>(EngagementKey::requiredSteps);
    e.relockAfterMinutes = in.strictOptional<qint64>(EngagementKey::relockAfterMinutes);
    e.idleLockMinutes = in.strictOptional<qint64>(EngagementKey::idleLockMinutes);

    // Covers a wrong type in the optional keys as well, so a damaged frozen value drops the whole
    // record instead of only that protection. The dereferences below rely on these tests.
    if (!in.ok() || !since || !until || !resetHour || !resetMinute || !weekdays) {
        return std::nullopt;
    }
    e.since = *since;
    e.until = *until;
    e.resetHour = *resetHour;
    e.resetMinute = *resetMinute;
    e.activeWeekdays = std::move(*weekdays);
    return e;
}

QJsonObject Engagement::toJson(Json::DateForm form) const
{
    Json::Writer out(form);
    out.put(EngagementKey::since, since)
        .put(EngagementKey::until, until)
        .put(EngagementKey::resetHour, resetHour)
        .put(EngagementKey::resetMinute, resetMinute)
        .put(EngagementKey::activeWeekdays, activeWeekdays)
        .put(EngagementKey::emergencyCodeHash, emergencyCodeHash)
        .put(EngagementKey::emergencySalt, emergencySalt)
        .put(EngagementKey::emergencyPerMonth, emergencyPerMonth)
        .put(EngagementKey::steps, steps)
        .put(EngagementKey::requiredSteps, requiredSteps)
        .put(EngagementKey::relockAfterMinutes, relockAfterMinutes)
        .put(EngagementKey::idleLockMinutes, idleLockMinutes);
    return out.object();
}
