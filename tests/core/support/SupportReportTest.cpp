/*
 * Checks the support report in two stages: make turns settings, state and the connection log into
 * JSON text, and summary turns that text alone into titled lines for display. The helpers build
 * connection records and logs, so each test can choose outcomes and codes and follow them into the
 * report or the lines. One test pins the full text and the absence of personal content, the next
 * ones cover the summary, including malformed reports, and the last covers the recovery states.
 */
#include "core/support/SupportReport.h"

#include "core/connections/ConnectionKind.h"
#include "core/connections/ConnectionReadiness.h"
#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/support/RecoverySummary.h"

namespace {

// Fixed and in UTC, so no result depends on the clock or time zone of the machine.
const QDateTime attemptTime = QDateTime(QDate(2026, 3, 7), QTime(6, 30), Qt::UTC);

// Success now and success before are independent: a failed attempt with succeededBefore set gets a
// lastSuccessAt of 6 March 06:30, which the report shows only as previous_success. Every record
// gets sequence 1, so the sequence cannot order two records put in the same log.
ConnectionRecord attempt(const QString& operation, bool success, const QString& code, bool succeededBefore)
{
    ConnectionRecord record;
    record.attemptedAt = attemptTime;
    record.operation = operation;
    record.outcome = success ? ConnectionRecord::Outcome::success : ConnectionRecord::Outcome::failure;
    record.code = code;
    if (succeededBefore) {
        record.lastSuccessAt = attemptTime.addDays(-1);
    }
    record.sequence = 1;
    return record;
}

// Fills both views of the log. operationRecords keeps one record per operation, while records
// keeps one per connection, so a later put replaces an earlier one there. After the three webhook
// puts in the first test, operationRecords holds send, verify and "rm -rf", but records holds just
// "rm -rf".
void put(ConnectionLog& log, ConnectionKind kind, const ConnectionRecord& record)
{
    log.operationRecords[ConnectionKinds::id(kind)][record.operation] = record;
    log.records[ConnectionKinds::id(kind)] = record;
}

// Keeps the order of the lines, so a comparison of ids also checks their order.
std::vector<QString> lineIds(const std::vector<SupportSummaryLine>& lines)
{
    std::vector<QString> ids;
    for (const SupportSummaryLine& line : lines) {
        ids.push_back(line.id);
    }
    return ids;
}

// The whole report of a small setup, byte for byte: nothing personal, codes reduced to the fixed list.
constexpr char expectedReport[] = R"json({
    "app_version": "2.1 build 57",
    "connection_log_saved": false,
    "connections": {
        "claude": {
            "configuration_present": false,
            "enabled": true,
            "observed_operations": {
            }
        },
        "icloud": {
            "configuration_present": false,
            "enabled": false,
            "observed_operations": {
            }
        },
        "lifeos": {
            "configuration_present": false,
            "enabled": false,
            "observed_operations": {
            }
        },
        "notes": {
            "configuration_present": false,
            "enabled": false,
            "observed_operations": {
            }
        },
        "obsidian": {
            "configuration_present": false,
            "enabled": false,
            "observed_operations": {
            }
        },
        "partner": {
            "configuration_present": false,
            "enabled": false,
            "observed_operations": {
            }
        },
        "webhook": {
            "configuration_present": true,
            "enabled": true,
            "observed_operations": {
                "send": {
                    "code": "unknown",
                    "outcome": "failure",
                    "previous_success": true
                },
                "verify": {
                    "code": "ok",
                    "outcome": "success",
                    "previous_success": false
                }
            }
        }
    },
    "format": 2,
    "lifeos": {
        "connection_check": "error",
        "enabled": false,
        "key_present": false,
        "pending_count": 0,
        "received_count": 0
    },
    "morning": {
        "active_commitment": true,
        "emergency_code_present": true,
        "enabled": true,
        "step_count": 3,
        "step_types": {
            "timer": 1,
            "write": 2
        },
        "trial_passed": false
    },
    "recovery": {
        "draft_available": true,
        "settings_recovered": false
    },
    "system_version": "Debian 12"
}
)json";

TEST(SupportReportTest, WritesTheFixedFormWithoutPersonalContent)
{
    Config config;
    // Gives step_count 3 with two write steps and one timer. The text passed to the first step
    // must not reach the report, which counts steps by kind.
    config.steps = {Step::make(StepKind::write, QStringLiteral("Mon secret")),
                    Step::make(StepKind::timer),
                    Step::make(StepKind::write)};
    config.emergencyCodeHash = QStringLiteral("hash");
    config.webhookURL = QStringLiteral("https://exemple.test/crochet");
    config.anthropicKey = QStringLiteral("sk-très-secret");
    AppState state;
    // The report gives this as "error": the stored reason is not passed on.
    state.lifeOSCheck = QStringLiteral("network");
    ConnectionLog log;
    // The code is free text outside the fixed list, so it comes out as "unknown" and its "boom" is
    // lost. The earlier success still shows, as previous_success true beside the failure.
    put(log,
        ConnectionKind::webhook,
        attempt(QStringLiteral("send"), false, QStringLiteral("http 500: boom"), true));
    put(log, ConnectionKind::webhook, attempt(QStringLiteral("verify"), true, QStringLiteral("ok"), false));
    // An operation outside the fixed list is not reported.
    put(log,
        ConnectionKind::webhook,
        attempt(QStringLiteral("rm -rf"), false, QStringLiteral("network"), false));

    const QString report = SupportReport::make(config,
                                               state,
                                               QStringLiteral("2.1 build 57"),
                                               QStringLiteral("Debian 12"),
                                               true,
                                               false,
                                               true,
                                               log,
                                               true);
    // Key order, indentation and the final line break all count, so adding or renaming a field
    // means changing the expected text too.
    EXPECT_EQ(report, QString::fromUtf8(expectedReport));
    // Still guards the content when the expected text is edited along with the report, and names
    // the word that leaked. The search covers keys as well as values, so a new field with "hash"
    // or "secret" in its name would fail here.
    for (const char* secret : {"secret", "sk-", "exemple", "boom", "hash"}) {
        EXPECT_FALSE(report.contains(QLatin1String(secret))) << secret;
    }

    // The counterpart of "network" above: a check that went well keeps its "ok".
    AppState checked;
    checked.lifeOSCheck = QStringLiteral("ok");
    const QString fresh = SupportReport::make(
        Config{}, checked, QString(), QString(), false, false, false, ConnectionLog{}, false);
    EXPECT_TRUE(fresh.contains(QStringLiteral(R"("connection_check": "ok")")));
}

TEST(SupportReportTest, SummaryOfAFreshSetup)
{
    Config config;
    // Set explicitly so that the morning line reads as paused.
    config.enabled = false;
    const QString report = SupportReport::make(
        config, AppState{}, QString(), QString(), false, false, false, ConnectionLog{}, false);
    const std::vector<SupportSummaryLine> lines = SupportReport::summary(report);
    // One morning line plus one for each of the seven connections. With no log entries and all the
    // flags false, the log, draft and settings lines are left out.
    ASSERT_EQ(lines.size(), 8U);
    EXPECT_EQ(lines[0],
              (SupportSummaryLine{QStringLiteral("morning"),
                                  QStringLiteral("Zelmar du matin"),
                                  QStringLiteral("En pause"),
                                  QString()}));
    // The morning line holds index 0, so the connection at i is found at i + 1. The lines must
    // follow the order of ConnectionKinds::all, whatever order the keys have in the JSON text.
    for (std::size_t i = 0; i < ConnectionKinds::all.size(); ++i) {
        const ConnectionKind kind = ConnectionKinds::all[i];
        EXPECT_EQ(lines[i + 1].id, ConnectionKinds::id(kind));
        EXPECT_EQ(lines[i + 1].title, ConnectionKinds::displayName(kind));
        EXPECT_EQ(lines[i + 1].value, ConnectionReadinesses::label(ConnectionReadiness::disabled));
    }
}

// The summary sees neither Config nor the log, so each readiness has to be worked out from what
// the report still holds.
TEST(SupportReportTest, SummaryReadinessFromTheReportAlone)
{
    Config config;
    config.anthropicKey = QStringLiteral("clé");
    config.webhookURL = QStringLiteral("https://exemple.test");
    config.obsidianEnabled = true;
    config.obsidianFolder = QStringLiteral("/coffre");
    ConnectionLog log;
    // Unlike the free text in the first test, this code must survive into the report: the remedy
    // expected below is looked up by it.
    put(log,
        ConnectionKind::webhook,
        attempt(QStringLiteral("send"), false, QStringLiteral("rate-limit"), false));
    // Not one of the folder's diagnostic operations: it does not count.
    put(log,
        ConnectionKind::obsidian,
        attempt(QStringLiteral("review"), false, QStringLiteral("network"), false));
    const QString report =
        SupportReport::make(config, AppState{}, QString(), QString(), false, true, true, log, true);
    const std::vector<SupportSummaryLine> lines = SupportReport::summary(report);

    // Returns a copy, and an empty line for an unknown id, so a missing connection fails the
    // comparison instead of ending the test early.
    const auto line = [&lines](const QString& id) {
        for (const SupportSummaryLine& l : lines) {
            if (l.id == id) {
                return l;
            }
        }
        return SupportSummaryLine{};
    };
    // Having a key set is not enough for claude: the connection counts as on but its setup as
    // unfinished.
    EXPECT_EQ(line(QStringLiteral("claude")).value,
              ConnectionReadinesses::label(ConnectionReadiness::incomplete));
    EXPECT_EQ(line(QStringLiteral("webhook")).value,
              ConnectionReadinesses::label(ConnectionReadiness::attention));
    EXPECT_EQ(line(QStringLiteral("webhook")).detail,
              ConnectionReadinesses::remedy(ConnectionKind::webhook, u"rate-limit"));
    // If the failed review counted, this line would ask for attention as the webhook line does.
    // With it ignored, the folder is set up but has no check on record.
    EXPECT_EQ(line(QStringLiteral("obsidian")).value,
              ConnectionReadinesses::label(ConnectionReadiness::needsCheck));
    EXPECT_EQ(line(QStringLiteral("obsidian")).detail,
              ConnectionReadinesses::guidance(ConnectionReadiness::needsCheck));
    const std::vector<QString> ids = lineIds(lines);
    // Needed before end() - 3, which would step outside the vector if there were fewer than three
    // lines.
    ASSERT_GE(ids.size(), 3U);
    EXPECT_EQ(
        std::vector<QString>(ids.end() - 3, ids.end()),
        (std::vector<QString>{QStringLiteral("log"), QStringLiteral("draft"), QStringLiteral("settings")}));
}

TEST(SupportReportTest, UnreadableReportsGiveOneLine)
{
    // In turn: an object without a format, text that is not JSON, a format other than 2 with
    // otherwise plausible content, and JSON whose top level is an array.
    for (const char* text : {"{}", "pas du JSON", R"({"format": 1, "morning": {"enabled": true}})", "[2]"}) {
        SCOPED_TRACE(text);
        const std::vector<SupportSummaryLine> lines = SupportReport::summary(QString::fromUtf8(text));
        // Stops the test before lines[0] is read from an empty vector.
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_EQ(lines[0].id, QStringLiteral("unavailable"));
        EXPECT_EQ(lines[0].value,
                  QStringLiteral("Résumé indisponible. Relis le rapport technique avant de le partager."));
    }
    // A report of the right form whose parts are missing or of another shape gives fewer lines.
    const std::vector<SupportSummaryLine> bare =
        SupportReport::summary(QStringLiteral(R"({"format": 2, "connections": {"icloud": {"enabled": 1}}})"));
    // Here enabled is the number 1, not a boolean, so it is taken neither as on nor as off and the
    // value says unverified. The absent morning part and the six other connections add no line.
    ASSERT_EQ(bare.size(), 1U);
    EXPECT_EQ(bare[0].value, QStringLiteral("Non vérifié"));
}

TEST(SupportReportTest, RecoveryStates)
{
    using RecoverySummary::Local;
    // The first flag alone gives pending. Without it the second decides whether there is anything
    // to read, and the third then separates readable from unreadable; with the second false, a
    // true third still gives absent.
    EXPECT_EQ(RecoverySummary::local(true, false, false), Local::pending);
    EXPECT_EQ(RecoverySummary::local(false, true, false), Local::unreadable);
    EXPECT_EQ(RecoverySummary::local(false, true, true), Local::readable);
    EXPECT_EQ(RecoverySummary::local(false, false, true), Local::absent);
    EXPECT_EQ(RecoverySummary::cloud(std::nullopt), RecoverySummary::Cloud::unverified);
    // The earlier success in this record does not soften the result: the latest attempt failed, so
    // the state is retry.
    EXPECT_EQ(RecoverySummary::cloud(attempt(QStringLiteral("copy"), false, QStringLiteral("storage"), true)),
              RecoverySummary::Cloud::retry);
    EXPECT_EQ(RecoverySummary::cloud(attempt(QStringLiteral("copy"), true, QStringLiteral("ok"), true)),
              RecoverySummary::Cloud::verifiedHere);
}

}  // namespace
