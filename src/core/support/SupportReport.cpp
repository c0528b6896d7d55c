/*
 * Builds a JSON diagnostic report from the settings, the state and the connection log, and turns
 * the text of such a report back into lines for display. `make` gathers the sections, putting
 * presence flags, counts and fixed words where the settings hold keys, addresses or handles.
 * `summary` works from the report text alone, so it checks the type of what it reads, and its key
 * names must stay equal to those written by `make` and `connectionSummary`. Both sides share
 * `format`: a report carrying another number gives a single "unavailable" line.
 */
#include "core/support/SupportReport.h"

#include <array>
#include <map>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QStringDecoder>

#include "core/connections/ConnectionKind.h"
#include "core/connections/ConnectionReadiness.h"
#include "core/model/AppState.h"
#include "core/model/Config.h"

namespace {

// Gives the free functions below a `tr` whose translation context is "SupportReport"; renaming
// that context would detach the texts from their existing translations.
class SupportReportTexts
{
    Q_DECLARE_TR_FUNCTIONS(SupportReport)
};

// The operations and result codes a report may name; anything else from an outside service is "unknown".
constexpr std::array<const char*, 10> knownOperations = {
    "permission",
    "read",
    "cleanup",
    "copy",
    "send",
    "authentication",
    "folder-test",
    "review",
    "handoff",
    "verify",
};
constexpr std::array<const char*, 14> knownCodes = {
    "app-closed",
    "consent-required",
    "automation-unavailable",
    "partial",
    "ok",
    "network",
    "storage",
    "permission",
    "refused",
    "rate-limit",
    "service-unavailable",
    "unconfigured",
    "invalid-response",
    "missing-model",
};

// Exact, case-sensitive comparison: "OK" does not match "ok" and would be reported as "unknown".
bool isKnownCode(const QString& code)
{
    for (const char* known : knownCodes) {
        if (code == QLatin1String(known)) {
            return true;
        }
    }
    return false;
}

// Two separate answers, because a connection can be switched on while something it needs is still
// empty; `connectionLine` later tells these cases apart as disabled and incomplete.
struct Presence
{
    bool enabled = false;
    bool configured = false;
};

// Derives both flags from the settings alone, without contacting any service. Where one setting
// answers both questions, as for `icloud` and `notes`, the connection can be disabled but never
// incomplete.
Presence presence(ConnectionKind kind, const Config& config)
{
    switch (kind) {
    case ConnectionKind::icloud:
        return {config.iCloudBackup, config.iCloudBackup};
    case ConnectionKind::obsidian:
        return {config.obsidianEnabled, !config.obsidianFolder.isEmpty()};
    // There is no separate switch: an empty URL reads as disabled, not as incomplete.
    case ConnectionKind::webhook:
        return {!config.webhookURL.isEmpty(), !config.webhookURL.isEmpty()};
    case ConnectionKind::lifeos:
        return {config.lifeOSEnabled, !config.lifeOSKey.isEmpty()};
    case ConnectionKind::notes:
        return {config.notesEnabled, config.notesEnabled};
    case ConnectionKind::partner:
        return {config.partnerEnabled, !config.partnerHandle.isEmpty()};
    // The key acts as the switch and the model completes the configuration: a key without a model
    // gives enabled but not configured, which the summary shows as incomplete.
    case ConnectionKind::claude:
        return {!config.anthropicKey.isEmpty(),
                !config.anthropicKey.isEmpty() && !config.anthropicModel.isEmpty()};
    }
    // Reached only by a value outside the cases above; both flags are then false.
    return {};
}

// Describes the steps by number and kind only. Three steps of which two share a kind give a
// `step_count` of 3 and a `step_types` object holding 2 and 1; a kind with no step has no entry.
QJsonObject morning(const Config& config, const AppState& state, bool activeCommitment)
{
    std::map<QString, int> kinds;
    for (const Step& step : config.steps) {
        ++kinds[StepKinds::id(step.kind)];
    }
    QJsonObject types;
    for (const auto& [kind, count] : kinds) {
        types.insert(kind, count);
    }
    return QJsonObject{
        {QStringLiteral("enabled"), config.enabled},
        {QStringLiteral("step_count"), static_cast<qint64>(config.steps.size())},
        {QStringLiteral("step_types"), types},
        {QStringLiteral("emergency_code_present"), !config.emergencyCodeHash.isEmpty()},
        {QStringLiteral("trial_passed"), state.trialPassed},
        {QStringLiteral("active_commitment"), activeCommitment},
    };
}

// Reduces the stored check to three words: empty text gives "never", "ok" stays "ok", and any
// other text gives "error", so the stored text itself does not enter the report. The pending and
// sent lists are likewise given as sizes.
QJsonObject lifeos(const Config& config, const AppState& state)
{
    QString check = QStringLiteral("error");
    if (state.lifeOSCheck.isEmpty()) {
        check = QStringLiteral("never");
    } else if (state.lifeOSCheck == QLatin1String("ok")) {
        check = QStringLiteral("ok");
    }
    return QJsonObject{
        {QStringLiteral("enabled"), config.lifeOSEnabled},
        {QStringLiteral("key_present"), !config.lifeOSKey.isEmpty()},
        {QStringLiteral("pending_count"), static_cast<qint64>(state.lifeOSPending.size())},
        {QStringLiteral("received_count"), static_cast<qint64>(state.lifeOSSent.size())},
        {QStringLiteral("connection_check"), check},
    };
}

SupportSummaryLine unavailable()
{
    return {QStringLiteral("unavailable"),
            SupportReportTexts::tr("Résumé"),
            SupportReportTexts::tr("Résumé indisponible. Relis le rapport technique avant de le partager."),
            QString()};
}

// Rebuilds one connection's readiness from its report member. Returns nothing when either flag is
// missing or not a boolean, and the caller then leaves that connection out instead of guessing its
// state.
std::optional<SupportSummaryLine> connectionLine(ConnectionKind kind, const QJsonObject& member)
{
    const QJsonValue enabled = member.value(QLatin1String("enabled"));
    const QJsonValue configured = member.value(QLatin1String("configuration_present"));
    if (!enabled.isBool() || !configured.isBool()) {
        return std::nullopt;
    }
    // A missing or mistyped member becomes an empty object: no operation is observed, and an
    // enabled, configured connection stays at `needsCheck`.
    const QJsonObject observed = member.value(QLatin1String("observed_operations")).toObject();
    // Operations in ascending text order, so the first failure found is the same on every reading.
    const std::set<QString> operations = ConnectionKinds::diagnosticOperations(kind);
    // Failures and successes are tracked apart because the kind's operations may disagree: one
    // success and one failure set both flags, and the failure wins below whatever their order.
    bool failed = false;
    bool succeeded = false;
    std::optional<QString> firstCode;
    for (const QString& operation : operations) {
        const QJsonValue entry = observed.value(operation);
        if (!entry.isObject()) {
            continue;
        }
        const QJsonValue outcome = entry.toObject().value(QLatin1String("outcome"));
        if (!outcome.isString()) {
            continue;
        }
        if (outcome.toString() == QLatin1String("failure")) {
            failed = true;
            // Later failures do not replace the first one's code; a failure without a text code is
            // kept as "unknown", so it still counts.
            if (!firstCode) {
                const QJsonValue code = entry.toObject().value(QLatin1String("code"));
                firstCode = code.isString() ? code.toString() : QStringLiteral("unknown");
            }
        } else if (outcome.toString() == QLatin1String("success")) {
            succeeded = true;
        }
    }
    // The order of these tests is the priority. A disabled connection shows as disabled even with
    // a recorded failure, and an incomplete one asks for its configuration before any old result
    // is considered.
    ConnectionReadiness readiness = ConnectionReadiness::needsCheck;
    if (!enabled.toBool()) {
        readiness = ConnectionReadiness::disabled;
    } else if (!configured.toBool()) {
        readiness = ConnectionReadiness::incomplete;
    } else if (failed) {
        readiness = ConnectionReadiness::attention;
    } else if (succeeded) {
        readiness = ConnectionReadiness::observed;
    }
    // Only `attention` uses the code, to choose advice for this kind of connection; the other
    // states get a text that depends on the readiness alone.
    const QString detail =
        readiness == ConnectionReadiness::attention
            ? ConnectionReadinesses::remedy(kind, firstCode.value_or(QStringLiteral("unknown")))
            : ConnectionReadinesses::guidance(readiness);
    return SupportSummaryLine{ConnectionKinds::id(kind),
                              ConnectionKinds::displayName(kind),
                              ConnectionReadinesses::label(readiness),
                              detail};
}

}  // namespace

namespace SupportReport {

// Writes a member for each kind in `ConnectionKinds::all`, even one never used, whose
// `observed_operations` is then empty. That lets a reader tell "nothing observed" from "not
// reported".
QJsonObject connectionSummary(const Config& config, const ConnectionLog& log)
{
    QJsonObject summary;
    for (const ConnectionKind kind : ConnectionKinds::all) {
        QJsonObject observed;
        // The log is asked only for listed operations, so an unlisted one leaves no entry at all,
        // whereas an unlisted code still appears as "unknown".
        for (const char* operation : knownOperations) {
            const std::optional<ConnectionRecord> record = log.latest(kind, {QLatin1String(operation)});
            if (!record) {
                continue;
            }
            // The time of the last success is reduced to a yes or no, which still separates an
            // operation that used to work from one with no recorded success.
            observed.insert(
                QLatin1String(operation),
                QJsonObject{
                    {QStringLiteral("outcome"),
                     record->outcome == ConnectionRecord::Outcome::failure ? QStringLiteral("failure")
                                                                           : QStringLiteral("success")},
                    {QStringLiteral("code"),
                     isKnownCode(record->code) ? record->code : QStringLiteral("unknown")},
                    {QStringLiteral("previous_success"), record->lastSuccessAt.has_value()},
                });
        }
        const Presence present = presence(kind, config);
        summary.insert(ConnectionKinds::id(kind),
                       QJsonObject{
                           {QStringLiteral("enabled"), present.enabled},
                           {QStringLiteral("configuration_present"), present.configured},
                           {QStringLiteral("observed_operations"), observed},
                       });
    }
    return summary;
}

// Assembles the report from its arguments alone. `version` and `system` are copied in as given, so
// whatever the caller passes there appears in the text.
QString make(const Config& config,
             const AppState& state,
             const QString& version,
             const QString& system,
             bool activeCommitment,
             bool recoveredSettings,
             bool draftAvailable,
             const ConnectionLog& connections,
             bool connectionLogWriteFailed)
{
    const QJsonObject report{
        {QStringLiteral("format"), format},
        {QStringLiteral("app_version"), version},
        {QStringLiteral("system_version"), system},
        {QStringLiteral("morning"), morning(config, state, activeCommitment)},
        {QStringLiteral("lifeos"), lifeos(config, state)},
        {QStringLiteral("recovery"),
         QJsonObject{{QStringLiteral("settings_recovered"), recoveredSettings},
                     {QStringLiteral("draft_available"), draftAvailable}}},
        {QStringLiteral("connections"), connectionSummary(config, connections)},
        {QStringLiteral("connection_log_saved"), !connectionLogWriteFailed},
    };
    // QJsonObject keeps its keys sorted, so the indented form is also the sorted one.
    const QByteArray bytes = QJsonDocument(report).toJson(QJsonDocument::Indented);
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    // The fallback is still valid JSON, but it has no `format`, so `summary` answers it with the
    // "unavailable" line.
    return decoder.hasError() ? QStringLiteral("{}") : text;
}

// Returns at least one line: either the "unavailable" line alone, or the morning line followed by
// connections, log, draft and settings, in that order.
std::vector<SupportSummaryLine> summary(const QString& report)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(report.toUtf8(), &error);
    // Valid JSON is not enough: an array parses without error but has no members to look up.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return {unavailable()};
    }
    const QJsonObject root = document.object();
    const QJsonValue reportFormat = root.value(QLatin1String("format"));
    // The type is tested first, so a format number written as text is rejected too.
    if (!reportFormat.isDouble() || reportFormat.toDouble() != format) {
        return {unavailable()};
    }

    std::vector<SupportSummaryLine> lines;
    const QJsonValue enabled =
        root.value(QLatin1String("morning")).toObject().value(QLatin1String("enabled"));
    // This text stands when the flag is missing or not a boolean; unlike a connection, the morning
    // keeps its line in that case.
    QString morningValue = SupportReportTexts::tr("Non vérifié");
    if (enabled.isBool()) {
        morningValue =
            enabled.toBool() ? SupportReportTexts::tr("Activé") : SupportReportTexts::tr("En pause");
    }
    lines.push_back(
        {QStringLiteral("morning"), SupportReportTexts::tr("Zelmar du matin"), morningValue, QString()});

    const QJsonObject connections = root.value(QLatin1String("connections")).toObject();
    // Lines follow the order of `ConnectionKinds::all`, not the sorted key order of the JSON;
    // members under other names are ignored.
    for (const ConnectionKind kind : ConnectionKinds::all) {
        const QJsonValue member = connections.value(ConnectionKinds::id(kind));
        if (!member.isObject()) {
            continue;
        }
        if (std::optional<SupportSummaryLine> line = connectionLine(kind, member.toObject())) {
            lines.push_back(std::move(*line));
        }
    }

    const QJsonValue saved = root.value(QLatin1String("connection_log_saved"));
    // Only an explicit false adds the line: a missing flag is not taken as a failed save.
    if (saved.isBool() && !saved.toBool()) {
        lines.push_back({QStringLiteral("log"),
                         SupportReportTexts::tr("Historique des connexions"),
                         SupportReportTexts::tr("Enregistrement à réessayer"),
                         QString()});
    }
    const QJsonObject recovery = root.value(QLatin1String("recovery")).toObject();
    const QJsonValue draft = recovery.value(QLatin1String("draft_available"));
    // Here an explicit true is needed, as for the recovered settings below, so an absent or
    // mistyped flag announces nothing.
    if (draft.isBool() && draft.toBool()) {
        lines.push_back({QStringLiteral("draft"),
                         SupportReportTexts::tr("Récupération"),
                         SupportReportTexts::tr("Une saisie interrompue est disponible sur cet ordinateur."),
                         QString()});
    }
    const QJsonValue settings = recovery.value(QLatin1String("settings_recovered"));
    if (settings.isBool() && settings.toBool()) {
        lines.push_back({QStringLiteral("settings"),
                         SupportReportTexts::tr("Réglages"),
                         SupportReportTexts::tr("Une copie de secours des réglages a été utilisée."),
                         QString()});
    }
    return lines;
}

}  // namespace SupportReport
