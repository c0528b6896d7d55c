// The self-check as a developer or a packager runs it: the program itself, in a throw-away home, with its
// temporary folder of its own, and once more without any network where the machine allows it.

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/selfcheck/ReliabilityCheck.h"

using namespace Qt::Literals::StringLiterals;

namespace {

/// Every check a full run reports, by name, but for the three checks of each page below.
const std::set<QString>& listedChecks()
{
    // Built on the first call and then shared by reference. The full run is compared with it in
    // both directions, so a check that is added, renamed or removed in the program has to be
    // changed here too.
    static const std::set<QString> names{
        // The lock's input, saved at once and read back by a fresh store.
        u"text_saved_before_publisher_returns"_s,
        u"lines_saved_immediately"_s,
        u"checks_saved_immediately"_s,
        u"fresh_store_recovers_input"_s,
        // The next action and its timebox.
        u"next_action_active_lock_refuses_timer_start"_s,
        u"next_action_clock_jump_does_not_complete_timebox"_s,
        u"next_action_does_not_read_journal_on_init"_s,
        u"next_action_failed_pause_retry_saves_same_frozen_checkpoint"_s,
        u"next_action_failed_pause_stays_frozen_across_sleep"_s,
        u"next_action_interruption_is_durable_before_return"_s,
        u"next_action_journal_prefill_does_not_save_implicitly"_s,
        u"next_action_journal_requires_explicit_choice"_s,
        u"next_action_saved_before_handler_returns"_s,
        u"next_action_start_is_durable_before_return"_s,
        u"next_action_stop_does_not_claim_completion"_s,
        // The film theme.
        u"film_text_contrast_light"_s,
        u"film_opaque_surfaces_light"_s,
        u"film_text_contrast_dark"_s,
        u"film_opaque_surfaces_dark"_s,
        u"film_text_contrast_high_light"_s,
        u"film_opaque_surfaces_high_light"_s,
        u"film_text_contrast_high_dark"_s,
        u"film_opaque_surfaces_high_dark"_s,
        u"film_background_adapts_to_appearance"_s,
        u"film_increased_border_contrast_dark"_s,
        u"film_increased_border_contrast_light"_s,
        // The lock photo import.
        u"photo_import_missing_source_preserves_all_photos"_s,
        u"photo_import_partial_failure_cleans_only_new_file"_s,
        u"photo_import_preserves_previous_and_shared_files"_s,
        u"photo_import_rapid_copies_have_unique_names"_s,
        u"photo_import_rejects_directory_source"_s,
        u"photo_import_rejects_symlink_destination"_s,
        // The typed confirmation of a commitment.
        u"commitment_confirmation_accepts_OK"_s,
        u"commitment_confirmation_accepts_case_and_spaces"_s,
        u"commitment_confirmation_rejects_empty"_s,
        u"commitment_confirmation_rejects_partial_or_other_words"_s,
        // LifeOS delivery failures.
        u"rate_limit_stops_batch"_s,
        u"rate_limit_has_specific_diagnostic"_s,
        u"http_401_keeps_queue_and_stops_batch"_s,
        u"http_403_keeps_queue_and_stops_batch"_s,
        u"http_503_keeps_queue_and_stops_batch"_s,
        u"http_401_specific_diagnostic"_s,
        u"http_403_specific_diagnostic"_s,
        u"http_503_specific_diagnostic"_s,
        u"http_success_without_receipt_stays_pending"_s,
        u"invalid_receipt_keeps_invalid_response_diagnostic"_s,
        u"network_loss_keeps_original_request"_s,
        u"network_loss_has_network_diagnostic"_s,
        u"retry_reuses_same_idempotency_key"_s,
        u"replayed_task_confirmed_only_once"_s,
        u"queue_and_receipt_survive_restart"_s,
        // LifeOS account changes.
        u"account_change_holds_previous_queue"_s,
        u"held_queue_survives_restart_without_sending"_s,
        u"explicit_reassignment_uses_new_identifiers"_s,
        u"reassignment_itself_sends_nothing"_s,
        u"reassigned_queue_can_send_to_current_account"_s,
        u"legacy_unbound_queue_never_sends_automatically"_s,
        u"account_change_holds_planner_intention_and_tasks"_s,
        u"reassigned_planner_uses_current_account_and_stops_on_failure"_s,
        u"old_account_inflight_response_does_not_certify_new_account"_s,
        u"old_inflight_request_cannot_retry_on_new_account"_s,
        // LifeOS selection and switch-off.
        u"selection_only_chosen_task_is_transmitted"_s,
        u"selection_unselected_task_remains_untouched"_s,
        u"empty_selection_never_flushes_all"_s,
        u"stale_selection_never_flushes_all"_s,
        u"confirmed_selection_keeps_other_task_pending"_s,
        u"planner_selection_excludes_other_priorities_and_intention"_s,
        u"planner_selection_preserves_unselected_records"_s,
        u"intention_selection_does_not_send_priorities"_s,
        u"disabled_connection_sends_nothing"_s,
        // Network failures.
        u"timeout_keeps_requests_and_network_diagnostic"_s,
        u"slow_connection_repeated_send_does_not_duplicate"_s,
        u"planner_http_401_keeps_queue_and_diagnostic"_s,
        u"planner_http_429_keeps_queue_and_diagnostic"_s,
        u"planner_http_503_keeps_queue_and_diagnostic"_s,
        // Service probes.
        u"obsidian_missing_folder_reports_failure"_s,
        u"obsidian_probe_read_and_cleanup"_s,
        u"webhook_http_204_honest_result"_s,
        u"webhook_http_500_honest_result"_s,
        u"claude_readonly_models_check"_s,
        u"claude_refusal_clears_verified_models"_s,
        u"claude_review_valid_honest_result"_s,
        u"claude_review_empty_honest_result"_s,
        u"claude_review_refusal_honest_result"_s,
        u"claude_review_http_failure_honest_result"_s,
        u"claude_exact_preview_and_selected_model"_s,
        // The LifeOS day overview.
        u"lifeos_overview_reads_real_transport_without_writes"_s,
        u"lifeos_overview_requires_day_filter_on_both_requests"_s,
        u"lifeos_overview_reports_difference_without_resending"_s,
        u"lifeos_overview_refusal_is_not_empty_success"_s,
        u"lifeos_repeated_page_is_refused"_s,
        u"lifeos_day_pagination_preserves_all_slots"_s,
        u"lifeos_legacy_unfiltered_server_is_not_complete"_s,
        u"lifeos_wrong_day_response_is_refused"_s,
        // The automation consent.
        u"apple_permission_allowed"_s,
        u"apple_permission_denied"_s,
        u"apple_permission_consent"_s,
        u"apple_permission_closed"_s,
        u"apple_permission_unknown"_s,
        u"apple_permission_targets_only_notes_and_messages"_s,
        // The settings actions.
        u"settings_action_failed_write_preserves_store"_s,
        u"settings_action_failed_write_keeps_draft_and_error"_s,
        u"settings_action_retry_persists_before_return"_s,
        u"settings_code_wrong_current_refused"_s,
        u"settings_code_short_value_refused"_s,
        u"settings_code_mismatch_refused"_s,
        u"settings_code_failed_write_preserves_old_code"_s,
        u"settings_code_failed_write_keeps_inputs"_s,
        u"settings_code_retry_reloads_new_code"_s,
        u"settings_first_code_requires_state_write"_s,
        u"settings_first_code_retry_is_durable_and_inactive"_s,
        u"settings_first_code_config_failure_keeps_inputs"_s,
        u"settings_first_code_config_retry_reloads"_s,
        u"settings_actions_fixture_completed"_s,
        // The journal file as the journal pages read it.
        u"journal_missing_is_first_use"_s,
        u"journal_reads_exact_content"_s,
        u"journal_invalid_encoding_is_not_empty"_s,
        u"journal_directory_is_not_empty_content"_s,
        u"journal_retry_reads_recovered_content"_s,
        u"journal_read_fixture_completed"_s,
        // Navigation between pages and folders, besides the three checks of every page below.
        u"journey_navigation_other_search_does_not_keep_old_stage"_s,
        u"journey_navigation_lock_restarts_style_and_detail"_s,
        u"journey_navigation_lock_search_keeps_requested_editor"_s,
        u"journey_navigation_other_page_does_not_change_lock_draft_stage"_s,
        u"journey_navigation_folder_change_closes_previous_composer"_s,
        u"journey_navigation_folder_change_restarts_both_editors"_s,
        u"journey_navigation_folder_change_preserves_selection_and_data"_s,
        u"journey_navigation_nil_page_closes_editor_without_crashing"_s,
        u"journey_navigation_covers_every_page"_s,
        // The preview journey.
        u"preview_writing_short_answer_stays_on_step"_s,
        u"preview_writing_valid_answer_advances"_s,
        u"preview_list_missing_answer_stays_on_step"_s,
        u"preview_list_valid_answers_advance"_s,
        u"preview_checklist_requires_actual_item_indices"_s,
        u"preview_checklist_finishes_visible_preview"_s,
        u"preview_completed_preview_ignores_duplicate_validation"_s,
        u"preview_restart_resets_progress_and_answers"_s,
        u"preview_browse_next_does_not_validate"_s,
        u"preview_browse_previous_returns_to_first_step"_s,
        u"preview_previous_cannot_make_negative_index"_s,
        u"preview_wrong_kind_validation_is_ignored"_s,
        u"preview_required_count_finishes_without_all_steps"_s,
        u"preview_cannot_skip_mandatory_step"_s,
        u"preview_optional_skip_does_not_claim_completion"_s,
        u"preview_timer_is_explicitly_accelerated"_s,
        u"preview_repeated_timer_start_does_not_extend_deadline"_s,
        u"preview_timer_does_not_finish_before_deadline"_s,
        u"preview_timer_finishes_at_deadline_without_controller"_s,
        u"preview_cancel_stops_later_timer_completion"_s,
        u"preview_openApp_simulates_without_system_controller"_s,
        u"preview_openURL_simulates_without_system_controller"_s,
        u"preview_shortcut_simulates_without_system_controller"_s,
        u"preview_signal_simulates_without_system_controller"_s,
        u"preview_driver_refuses_non_preview_models"_s,
        u"preview_main_entry_attaches_local_driver"_s,
        u"preview_empty_steps_stay_safe"_s,
        // Cloud restore, connection evidence and the setup journey.
        u"apple_permission_denial_uses_injected_preflight_without_events"_s,
        u"cloud_restore_sealed_files_survive_native_restart"_s,
        u"cloud_restore_sealed_undo_survives_native_restart"_s,
        u"connection_stages_survive_native_restart"_s,
        u"permission_does_not_confirm_delivery"_s,
        u"changed_key_forgets_all_operation_evidence"_s,
        u"journey_fresh_install_starts_disabled"_s,
        u"journey_setup_reopens_at_saved_stage_and_hour"_s,
        u"journey_code_without_trial_cannot_finish"_s,
        u"journey_finished_setup_remains_disabled_after_restart"_s,
        u"journey_recovered_input_is_archived_before_restart"_s,
        // The Todoist connector.
        u"todoist_auth_validates_user_without_writing"_s,
        u"todoist_auth_denied_not_confirmed"_s,
        u"todoist_auth_empty_user_not_confirmed"_s,
        u"todoist_rate_limit_keeps_request"_s,
        u"todoist_loss_retains_uuid"_s,
        u"todoist_retry_same_command_then_confirmed"_s,
        u"todoist_confirmed_never_sent_twice"_s,
        u"todoist_changed_account_held"_s,
        u"todoist_empty_receipt_not_confirmed"_s,
        u"task_corrupt_journal_fails_closed"_s,
        // Task retries and route preparation.
        u"task_retry_accepts_only_queued_same_destination"_s,
        u"task_retry_disabled_connector_not_selectable"_s,
        u"task_retry_removed_key_not_selectable"_s,
        u"task_retry_new_destination_not_selectable"_s,
        u"task_retry_confirmed_and_handoff_not_selectable"_s,
        u"task_project_change_holds_previous_destination"_s,
        u"task_prepared_before_delivery_survives_service_restart"_s,
        u"task_reprepare_same_occurrence_keeps_request_identity"_s,
        u"task_automatic_batch_scoped_to_completed_occurrence"_s,
        u"task_prepare_failure_never_sends"_s,
        u"task_global_stop_during_batch_holds_following_requests"_s,
        // The Todoist project listing.
        u"todoist_projects_read_pagination_and_personal_projects"_s,
        u"todoist_projects_denied_never_confirmed"_s,
        u"todoist_projects_cursor_loop_stops_as_partial"_s,
    };
    return names;
}

/// Every check a full run reports, by name.
const std::set<QString>& expectedChecks()
{
    // The lambda runs once, on the first call. It copies the listed names and adds three for each
    // of the 12 pages, 36 in all.
    static const std::set<QString> names = [] {
        std::set<QString> all = listedChecks();
        // Every page: its flow restarts on arrival, a search result for it keeps its stage, and the ritual
        // editor's folder stays open only on the two pages that show it.
        for (const char* page : {"today",
                                 "ritual",
                                 "templates",
                                 "schedule",
                                 "emergency",
                                 "engagement",
                                 "stats",
                                 "connections",
                                 "journal",
                                 "guide",
                                 "lockScreen",
                                 "general"}) {
            // For "today" this gives names such as
            // journey_navigation_today_restarts_and_clears_notices. The page names are part of the
            // check names, so their spelling and capitals must match the program's.
            const QString prefix = u"journey_navigation_"_s + QLatin1String(page);
            // The text is compared with qstrcmp(), since == on two char pointers would compare
            // addresses.
            const bool editor = qstrcmp(page, "ritual") == 0 || qstrcmp(page, "templates") == 0;
            all.insert(prefix + u"_restarts_and_clears_notices"_s);
            all.insert(prefix + u"_preserves_matching_search"_s);
            // Each page gets one of the two names, never both: ritual and templates keep the
            // editor's context, and the other ten close it.
            all.insert(prefix + (editor ? u"_preserves_editor_context"_s : u"_closes_editor_context"_s));
        }
        return all;
    }();
    return names;
}

/// Each file and folder under `root` by relative path: its kind, permissions and bytes.
std::map<QString, QByteArray> snapshot(const QString& root)
{
    // Keyed by relative path, so two pictures of the same folder compare equal whatever order the
    // iterator visits the entries in.
    std::map<QString, QByteArray> entries;
    // Hidden brings in .local and .config, where the user's files are. System adds broken links
    // and special files, so that one of these left behind is not overlooked. Links to folders are
    // listed but not entered.
    QDirIterator it(root,
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // The permission flags in hexadecimal come first: a file with mode rw-r--r-- owned by the
        // current user starts with "6644 ". A change of rights thus shows even when the bytes stay
        // the same.
        QByteArray state = QByteArray::number(static_cast<int>(info.permissions()), 16) + ' ';
        // Links are tested before folders because isDir() follows a link, and a link to a folder
        // would otherwise be recorded as a folder.
        if (info.isSymLink()) {
            // The target is kept, not the content behind it, so a link pointed elsewhere shows
            // even if both targets hold the same bytes.
            state += "link " + info.symLinkTarget().toUtf8();
        } else if (info.isDir()) {
            state += "dir";
        } else {
            QFile file(info.filePath());
            // A file that cannot be opened still gets an entry, so its presence and its
            // permissions remain part of the comparison.
            state += file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
        }
        entries[QDir(root).relativeFilePath(info.filePath())] = state;
    }
    return entries;
}

// Returns void because the ASSERT macros leave the function with a bare return.
void writeFile(const QString& path, const QByteArray& bytes)
{
    // The parent folders are made first, as opening a file for writing does not create them.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What is kept of a finished process. The two streams stay apart because standard output is judged
// byte for byte, while the error text only explains a failure.
struct Finished
{
    // A process that ends normally on Linux gives 0 to 255, so -1 cannot be mistaken for an exit
    // code of the program.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

/// A home with a user's store, secrets and settings in it, and a temporary folder of its own per run.
class SelfCheckProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        home = root.filePath(u"home"_s);
        // One file each for the store, the secrets beside it and the settings, so that a write to
        // any of the three places would change the picture taken below.
        writeFile(home + u"/.local/share/Zelmar/config.json"_s, R"({"lifeOSKey":"cle-de-la-personne"})");
        writeFile(home + u"/.local/share/Zelmar Secrets/seal-key"_s, "clé de scellement de la personne");
        writeFile(home + u"/.config/Zelmar/Zelmar.conf"_s, "[General]\nlanguage=fr\n");
        // Taken last, once all the files are there. Anything written to the home after this line
        // counts as a change made by a run.
        before = snapshot(home);
    }

    /// Runs `command` (the program when empty) with `arguments` in the throw-away home, its temporary folder
    /// being `temporary`.
    Finished runProgram(const QString& temporary, QStringList arguments, const QString& command = {})
    {
        // EXPECT and not ASSERT, since a function that returns a value cannot use the fatal
        // macros.
        EXPECT_TRUE(QDir().mkpath(temporary));
        // Starts from the caller's environment, so the search path and library settings the
        // program may need to start are kept, and then overrides what must not be inherited.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOME"_s, home);
        // The XDG variables are set along with HOME: values inherited from the developer's session
        // would take precedence and lead the program to the real data and settings.
        environment.insert(u"XDG_DATA_HOME"_s, home + u"/.local/share"_s);
        environment.insert(u"XDG_CONFIG_HOME"_s, home + u"/.config"_s);
        // Qt takes its temporary folder from TMPDIR on Linux, so what the run leaves can be looked
        // for in one place.
        environment.insert(u"TMPDIR"_s, temporary);
        // No session bus: a keyring could not be reached even by mistake.
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path="_s + root.filePath(u"no-bus"_s));
        // With neither a display nor a chosen platform plugin in the environment, the program has
        // to start without a desktop session, as on a build machine.
        environment.remove(u"DISPLAY"_s);
        environment.remove(u"WAYLAND_DISPLAY"_s);
        environment.remove(u"QT_QPA_PLATFORM"_s);
        QProcess process;
        // Has to come before start(), which hands the environment to the new process; a later
        // change would not reach it.
        process.setProcessEnvironment(environment);
        if (command.isEmpty()) {
            process.start(QString::fromUtf8(ZELMAR_PROGRAM), arguments);
        } else {
            arguments.prepend(QString::fromUtf8(ZELMAR_PROGRAM));
            process.start(command, arguments);
        }
        // Up to 600000 ms, in place of the 30 seconds waitForFinished() allows by default. It
        // returns as soon as the process ends, and false if the process could not be started.
        EXPECT_TRUE(process.waitForFinished(10 * 60 * 1000));
        Finished finished;
        // exitCode() means something only after a normal exit. A crash is turned into -1, so it
        // fails a comparison with 0 whatever number was left there.
        finished.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        finished.out = process.readAllStandardOutput();
        finished.err = process.readAllStandardError();
        return finished;
    }

    /// The one throw-away store folder the run left, and nothing else.
    static void expectOnlyTheCheckFolder(const QString& temporary)
    {
        // Hidden entries are listed too, so a lock file or a dot folder left behind also counts.
        const QStringList left =
            QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // Fatal, because the lines below read left[0]. The message lists what was found, which
        // helps when there is more than one entry.
        ASSERT_EQ(left.size(), 1) << left.join(u", "_s).toStdString();
        // The prefix and then an upper-case UUID without braces, in groups of 8, 4, 4, 4 and 12
        // digits. Both ends are anchored, so a longer name or one in lower case is refused.
        static const QRegularExpression name(
            u"^zelmar-check-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"_s);
        EXPECT_TRUE(name.match(left[0]).hasMatch()) << left[0].toStdString();
        // The name alone would also fit a plain file.
        EXPECT_TRUE(QFileInfo(QDir(temporary).filePath(left[0])).isDir());
    }

    // GoogleTest builds a new fixture for each test, so each one gets its own root. The home and
    // the temporary folders sit side by side under it, which keeps a run's leftovers out of the
    // picture of the home.
    QTemporaryDir root;
    QString home;
    // The home as it was before any run.
    std::map<QString, QByteArray> before;
};

TEST_F(SelfCheckProgramTest, AFullRunReportsEveryCheckAsHeldAndLeavesTheUserUntouched)
{
    const QString temporary = root.filePath(u"tmp"_s);
    // The check's argument comes second on purpose: the program must notice it after another
    // argument, and --background must not send it down another path.
    const Finished run = runProgram(temporary, {u"--background"_s, u"--check-local-reliability"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();

    // Standard output is the object and one newline, nothing else.
    ASSERT_TRUE(run.out.endsWith("}\n"));
    // Together with the line above this means exactly one newline at the end, so a script can take
    // the output as it is.
    EXPECT_FALSE(run.out.endsWith("\n\n"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    // The parser reports an error for text before or after the object, so a stray log line on
    // standard output would be caught here as well.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    ASSERT_TRUE(document.isObject());
    const QJsonObject results = document.object();

    // A sorted set, which both the comparison with the expected names and the check of the order
    // further down depend on.
    std::set<QString> names;
    std::vector<QString> failed;
    for (auto it = results.begin(); it != results.end(); ++it) {
        names.insert(it.key());
        // toBool() gives false for any other type, so without this a number or a text would be
        // reported as a failed check and not as a wrong format.
        ASSERT_TRUE(it.value().isBool()) << it.key().toStdString();
        if (!it.value().toBool()) {
            failed.push_back(it.key());
        }
    }
    std::vector<QString> missing;
    // std::set_difference needs both ranges sorted in the same way, which two sets of QString are.
    // This direction finds expected names that the run did not report.
    std::set_difference(expectedChecks().begin(),
                        expectedChecks().end(),
                        names.begin(),
                        names.end(),
                        std::back_inserter(missing));
    std::vector<QString> unexpected;
    // The other direction finds reported names that the list lacks. A renamed check appears in
    // both: its old name as missing and its new one as unexpected.
    std::set_difference(names.begin(),
                        names.end(),
                        expectedChecks().begin(),
                        expectedChecks().end(),
                        std::back_inserter(unexpected));
    EXPECT_TRUE(missing.empty()) << "missing: "
                                 << QStringList(missing.begin(), missing.end()).join(u", "_s).toStdString();
    EXPECT_TRUE(unexpected.empty())
        << "unexpected: " << QStringList(unexpected.begin(), unexpected.end()).join(u", "_s).toStdString();
    // Each failed check gets a non-fatal failure of its own, so one run shows them all by name.
    for (const QString& name : failed) {
        ADD_FAILURE() << "check failed: " << name.toStdString();
    }
    // Sorted keys in the text itself, whatever order the checks ran in.
    qsizetype last = -1;
    // The order is read from the raw text because a parsed QJsonObject sorts its keys itself.
    // Sorting goes by character code, where "S" comes before "_", so the
    // journey_navigation_lockScreen names stand ahead of the journey_navigation_lock_ ones.
    for (const QString& name : names) {
        // The quotes and the colon belong to the search, so a name that is also part of a longer
        // one is not found inside it. A name that is not found gives -1, which is never greater
        // than `last`.
        const qsizetype at = run.out.indexOf(QByteArray('"' + name.toUtf8() + "\":"));
        EXPECT_GT(at, last) << name.toStdString();
        last = at;
    }

    expectOnlyTheCheckFolder(temporary);
    // Compares paths, permissions and contents with the picture from SetUp(), so a file that was
    // added, removed or changed anywhere in the home fails the test.
    EXPECT_EQ(snapshot(home), before);

    // Without any network the same run reports the same, since no request ever leaves the process.
    QProcess probe;
    // `unshare -rn true` has nothing to do but succeed, so its exit shows whether this machine
    // lets an ordinary user make a network namespace.
    probe.start(u"unshare"_s, {u"-rn"_s, u"true"_s});
    // Three ways to a no: the tool is missing or too slow, it was killed, or it refused with an
    // exit code. The code is read last, as it counts only after a normal exit.
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit
        || probe.exitCode() != 0) {
        // Ends the test here. The first run has been judged in full by now, and a failure recorded
        // above still fails the test.
        GTEST_SKIP() << "no network namespace can be made here";
    }
    // A folder of its own, since expectOnlyTheCheckFolder() allows a single entry and the first
    // run has already left one in the other.
    const QString offline = root.filePath(u"tmp-offline"_s);
    const Finished isolated = runProgram(offline, {u"-rn"_s, u"--check-local-reliability"_s}, u"unshare"_s);
    EXPECT_EQ(isolated.exitCode, run.exitCode) << isolated.err.toStdString();
    // Compared byte for byte, which works because the output holds only names and truth values:
    // the name of the throw-away folder, new on each run, must not appear in it.
    EXPECT_EQ(isolated.out, run.out);
    expectOnlyTheCheckFolder(offline);
    EXPECT_EQ(snapshot(home), before);
}

TEST(SelfCheckFrameTest, TheArgumentCountsAnywhereButOnlyWhole)
{
    struct Case
    {
        std::vector<const char*> arguments;
        bool asked;
    };

    // Place does not matter after the program's name, so the second case counts with arguments on
    // both sides. A value tacked on or missing dashes make it another argument. In the last case
    // the text stands where the program's name goes and is not an argument at all.
    for (const Case& c : {Case{{"zelmar", "--check-local-reliability"}, true},
                          Case{{"zelmar", "--background", "--check-local-reliability", "x"}, true},
                          Case{{"zelmar"}, false},
                          Case{{"zelmar", "--check-local-reliability=1"}, false},
                          Case{{"zelmar", "check-local-reliability"}, false},
                          Case{{"--check-local-reliability"}, false}}) {
        // Rebuilt for each case in the form main() receives, but without the closing null pointer,
        // so isAsked() has to go by the count.
        std::vector<char*> argv;
        for (const char* argument : c.arguments) {
            // The cast is needed because main()'s arguments are not const. These are string
            // literals, so isAsked() must do no more than read them.
            argv.push_back(const_cast<char*>(argument));
        }
        EXPECT_EQ(ReliabilityCheck::isAsked(static_cast<int>(argv.size()), argv.data()), c.asked)
            << c.arguments.back();
    }
}

TEST(SelfCheckFrameTest, TheOutputIsOneSortedObjectAndOneNewline)
{
    // Given out of order, with zeta first, so a result in the order of writing would fail below.
    // Both true and false occur, and one name has capitals, which must come out unchanged.
    const QByteArray text =
        ReliabilityCheck::output({{u"zeta_check"_s, true}, {u"alpha_check"_s, false}, {u"mid_OK"_s, true}});
    EXPECT_TRUE(text.endsWith("}\n"));
    EXPECT_FALSE(text.endsWith("\n\n"));
    // The order is checked on the text, since the parsed object below would sort its keys whatever
    // the text looked like.
    EXPECT_LT(text.indexOf("alpha_check"), text.indexOf("mid_OK"));
    EXPECT_LT(text.indexOf("mid_OK"), text.indexOf("zeta_check"));
    const QJsonObject parsed = QJsonDocument::fromJson(text).object();
    // Compared as a JSON value and not through toBool(), which also gives false for a missing key:
    // an absent name yields an undefined value, and that does not equal false.
    EXPECT_EQ(parsed.value(u"alpha_check"_s), QJsonValue(false));
    EXPECT_EQ(parsed.value(u"zeta_check"_s), QJsonValue(true));
}

}  // namespace
