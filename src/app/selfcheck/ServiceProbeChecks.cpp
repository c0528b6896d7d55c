#include <algorithm>
#include <memory>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/selfcheck/CheckGroups.h"
#include "app/selfcheck/CheckRun.h"
#include "app/services/publish/RitualPublisher.h"
#include "app/services/review/WeeklyReview.h"
#include "core/time/Calendar.h"
#include "platform/Clock.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using ProbeReply = ReliabilityNetwork::Reply;

/// The journal text of the review, which the request must end with.
constexpr char16_t probeJournal[] = u"EXACT_FICTIONAL_PREVIEW";
constexpr char16_t probeModel[] = u"fictional-model";
/// On a reserved domain that never resolves: nothing could reach a server even through a real network.
constexpr char webhookOrigin[] = "https://webhook.invalid";

/// A canned review reply and the success flag it must give.
struct ReviewRow
{
    const char* name;
    int status;
    QByteArray body;
    bool success;
};

bool probeSucceeded(const std::optional<ConnectionRecord>& record)
{
    return record && record->outcome == ConnectionRecord::Outcome::success;
}

bool probeFailed(const std::optional<ConnectionRecord>& record)
{
    return record && record->outcome == ConnectionRecord::Outcome::failure;
}

/// The request asks for `probeModel` and its first message ends with the journal text.
bool carriesExactPreview(const std::vector<ReliabilityNetwork::Recorded>& recorded)
{
    if (recorded.empty()) {
        return false;
    }
    const QJsonDocument document = QJsonDocument::fromJson(recorded.back().body);
    if (!document.isObject() || document.object().value(u"model"_s) != QString::fromUtf16(probeModel)) {
        return false;
    }
    const QJsonValue messages = document.object().value(u"messages"_s);
    if (!messages.isArray() || messages.toArray().isEmpty()) {
        return false;
    }
    for (const QJsonValue& message : messages.toArray()) {
        if (!message.isObject()) {
            return false;
        }
        const QJsonObject fields = message.toObject();
        if (std::any_of(
                fields.begin(), fields.end(), [](const QJsonValue& value) { return !value.isString(); })) {
            return false;
        }
    }
    return messages.toArray()
        .first()
        .toObject()
        .value(u"content"_s)
        .toString()
        .endsWith(QString::fromUtf16(probeJournal));
}

}  // namespace

void CheckGroups::serviceProbes(CheckRun& run)
{
    ReliabilityNetwork& network = run.network();
    Store& store = run.store();
    const QString vault = QDir(run.folder()).filePath(u"vault"_s);
    const QString fictionalKey = QString::fromLatin1(CheckRun::fictionalKey);

    Config config = store.config();
    config.lifeOSEnabled = false;
    static_cast<void>(store.update(config));
    config = store.config();
    config.anthropicKey = u"mockup-model-vendor"_s;
    config.anthropicModel = QString::fromUtf16(probeModel);
    config.obsidianEnabled = true;
    config.obsidianFolder = vault;
    const bool configured = store.update(config);

    const QTimeZone zone = QTimeZone::utc();
    RitualPublisher publisher(store, run.link(webhookOrigin), zone);
    WeeklyReview review(store, run.link(WeeklyReview::apiOrigin));

    // A folder that is not there cannot be written into: a failure, never a success with nothing written.
    publisher.testObsidian();
    run.set(u"obsidian_missing_folder_reports_failure"_s,
            configured && probeFailed(run.latestRecord(ConnectionKind::obsidian)));

    // The probe writes, reads back and removes its file: the folder ends as it was.
    const bool created = QDir().mkpath(vault);
    publisher.testObsidian();
    run.set(
        u"obsidian_probe_read_and_cleanup"_s,
        configured && created && probeSucceeded(run.latestRecord(ConnectionKind::obsidian))
            && QDir(vault).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));

    // The webhook's success follows the HTTP status alone.
    const RitualResult sample = RitualPublisher::sample(run.clock().now(), Calendar(zone));
    for (const int status : {204, 500}) {
        network.setReply(ProbeReply::withStatus(status));
        network.clearRecorded();
        // Shared with the completion: an answer later than the wait must find somewhere to go.
        const auto sent = std::make_shared<std::optional<bool>>();
        publisher.sendResult(
            sample,
            QUrl(QLatin1String(webhookOrigin) + u"/hook"_s),
            fictionalKey,
            [sent](const RitualPublisher::WebhookOutcome& outcome) { *sent = outcome.success; });
        const bool answered = run.waitUntil([&sent] { return sent->has_value(); });
        run.set(u"webhook_http_%1_honest_result"_s.arg(status),
                answered && **sent == (status == 204) && network.recorded().size() == 1);
    }

    // The key check only reads the list of models, and the outcome is heard in the connection log.
    const auto checkKey = [&] {
        const std::optional<ConnectionRecord> before = run.latestRecord(ConnectionKind::claude);
        review.checkKey();
        return run.waitUntil([&] { return run.latestRecord(ConnectionKind::claude) != before; });
    };
    network.setReply(ProbeReply::withStatus(200, R"({"data":[{"id":"fictional-model"}]})"));
    bool checked = checkKey();
    const auto listed = network.recorded();
    run.set(u"claude_readonly_models_check"_s,
            checked && store.anthropicModels() == QStringList{QString::fromUtf16(probeModel)}
                && !listed.empty() && listed.back().method == "GET");

    // A refused key takes back the models an earlier check verified.
    network.setReply(ProbeReply::withStatus(401, "{}"));
    checked = checkKey();
    run.set(u"claude_refusal_clears_verified_models"_s,
            checked && store.anthropicModels().isEmpty()
                && probeFailed(run.latestRecord(ConnectionKind::claude)));

    run.set(u"claude_exact_preview_and_selected_model"_s, false);
    const std::vector<ReviewRow> rows{
        {"valid",
         200,
         R"({"content":[{"type":"text","text":"Bilan fictif"}],"stop_reason":"end_turn"})",
         true},
        {"empty", 200, R"({"content":[]})", false},
        {"refusal", 200, R"({"content":[{"type":"text","text":"Refus"}],"stop_reason":"refusal"})", false},
        {"http_failure", 500, R"({"content":[{"type":"text","text":"Error"}]})", false},
    };
    for (const ReviewRow& row : rows) {
        network.setReply(ProbeReply::withStatus(row.status, row.body));
        network.clearRecorded();
        const auto success = std::make_shared<std::optional<bool>>();
        review.review(QString::fromUtf16(probeJournal),
                      fictionalKey,
                      QString::fromUtf16(probeModel),
                      [success](const WeeklyReview::Answer& answer) { *success = answer.success; });
        const bool answered = run.waitUntil([&success] { return success->has_value(); });
        const QString name = QString::fromLatin1(row.name);
        run.set(u"claude_review_"_s + name + u"_honest_result"_s, answered && **success == row.success);
        if (name == u"valid"_s) {
            run.set(u"claude_exact_preview_and_selected_model"_s, carriesExactPreview(network.recorded()));
        }
    }
}
