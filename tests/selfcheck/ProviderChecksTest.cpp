// The self-check's providers that need no network: every check holds on a healthy build and each leaves its
// temporary folder as it found it; a fixture that breaks what a provider checks turns its checks false.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/selfcheck/JourneyDataChecks.h"
#include "app/selfcheck/JourneyNavigationChecks.h"
#include "app/selfcheck/PreviewJourneyChecks.h"
#include "app/selfcheck/SettingsActionsChecks.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/viewmodels/window/MainModel.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using Provider = std::function<std::map<QString, bool>(const QString& root)>;

// One provider with the name of a check that shows it got through its fixture.
struct ProviderCase
{
    const char* what;
    Provider provider;
    /// Present on a healthy run, and true.
    QString completed;
};

// The listing does not descend: anything left deeper down sits inside a folder that is itself
// listed. Hidden entries are included so that a dot file counts too.
QStringList leftIn(const QString& root)
{
    return QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(ProviderChecksTest, EveryCheckHoldsAndNothingIsLeftBehind)
{
    const std::vector<ProviderCase> cases{
        {"settings actions",
         [](const QString& root) { return SettingsActionsChecks::check(root); },
         u"settings_actions_fixture_completed"_s},
        {"journal reads",
         [](const QString& root) { return JourneyDataChecks::check(root); },
         u"journal_read_fixture_completed"_s},
        {"navigation",
         [](const QString& root) { return JourneyNavigationChecks::check(root); },
         u"journey_navigation_covers_every_page"_s},
        {"preview journey", [](const QString& root) { return PreviewJourneyChecks::check(root); }, QString()},
    };
    for (const ProviderCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each provider, so whatever is found afterwards can only come from that
        // one.
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const std::map<QString, bool> results = c.provider(root.path());
        // The loop below would pass on an empty map, so a provider that reports nothing is caught
        // here.
        EXPECT_FALSE(results.empty());
        for (const auto& [name, passed] : results) {
            EXPECT_TRUE(passed) << name.toStdString();
        }
        // The preview journey gives an empty name, and then only the general rules apply to it.
        if (!c.completed.isEmpty()) {
            EXPECT_TRUE(results.contains(c.completed));
        }
        // Read while `root` still lives, since its destructor would remove the leftovers along
        // with the folder.
        EXPECT_EQ(leftIn(root.path()), QStringList());
    }
}

TEST(ProviderChecksTest, AnUnwritableTemporaryFolderReportsOnlyTheFixtureFailure)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // A file where the temporary folder should be: no fixture folder can be made under it.
    const QString file = root.filePath(u"not-a-folder"_s);
    QFile blocker(file);
    // Opening for writing creates the file and closing it leaves it empty: its presence is all
    // that matters, as no folder can be made below a plain file.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // The whole map is compared: the result must be this single false entry. A provider that went
    // on and reported checks it never carried out would not match.
    EXPECT_EQ(SettingsActionsChecks::check(file),
              (std::map<QString, bool>{{u"settings_actions_fixture_completed"_s, false}}));
    EXPECT_EQ(JourneyDataChecks::check(file),
              (std::map<QString, bool>{{u"journal_read_fixture_completed"_s, false}}));
}

struct BrokenProvider
{
    const char* what;
    Provider provider;
    std::vector<QString> turnFalse;
};

// Ignores both paths and reports success without touching the folder. The provider then believes
// writing is blocked, its saves go through, and the checks that expect a failed save turn false.
bool leavesFolderWritable(const QString&, const QString&)
{
    return true;
}

TEST(ProviderChecksTest, EachProviderFailsOnAFixtureThatBreaksWhatItChecks)
{
    // Each case swaps one collaborator of a provider through its optional argument, leaving the
    // rest as in a healthy run.
    const std::vector<BrokenProvider> cases{
        {"a write blocker that blocks nothing",
         [](const QString& root) {
             // The same function fills both places of the argument, so no folder is locked at any
             // point.
             return SettingsActionsChecks::check(root, {leavesFolderWritable, leavesFolderWritable});
         },
         {u"settings_action_failed_write_preserves_store"_s,
          u"settings_action_failed_write_keeps_draft_and_error"_s,
          u"settings_code_failed_write_preserves_old_code"_s,
          u"settings_first_code_requires_state_write"_s}},
        {"a reader that takes a file it cannot read for an empty journal",
         [](const QString& root) {
             // The real reader does the work and one outcome is rewritten: an unreadable file
             // becomes text with no content. A missing file and a readable one pass through
             // unchanged, so only the listed checks are aimed at.
             return JourneyDataChecks::check(root, [](const QString& path) {
                 JournalSource::Reading reading = JournalSource::read(path);
                 if (reading.outcome == JournalSource::Reading::Outcome::unreadable) {
                     return JournalSource::Reading{JournalSource::Reading::Outcome::text, QString()};
                 }
                 return reading;
             });
         },
         {u"journal_invalid_encoding_is_not_empty"_s, u"journal_directory_is_not_empty_content"_s}},
        {"a window that drops the search result before it navigates",
         [](const QString& root) {
             // Starts from the real navigation and replaces a single step, so the other steps
             // behave as in the healthy case.
             JourneyNavigationChecks::Navigation navigation = JourneyNavigationChecks::modelNavigation();
             navigation.navigate = [](MainModel& model, std::optional<Page> page) {
                 // The search target has to be gone before didNavigate() runs: a page that arrives
                 // without it has no result to match and starts over.
                 model.navigation().setSearchTarget(std::nullopt);
                 model.didNavigate(page);
             };
             return JourneyNavigationChecks::check(root, navigation);
         },
         {u"journey_navigation_general_preserves_matching_search"_s,
          u"journey_navigation_lockScreen_preserves_matching_search"_s,
          u"journey_navigation_lock_search_keeps_requested_editor"_s}},
        {"previews not marked as previews",
         [](const QString& root) {
             // Clearing the mark on the model takes away what the preview checks rely on to
             // simulate their steps.
             return PreviewJourneyChecks::check(root, [](LockModel& model) { model.setIsPreview(false); });
         },
         {u"preview_writing_valid_answer_advances"_s,
          u"preview_timer_is_explicitly_accelerated"_s,
          u"preview_signal_simulates_without_system_controller"_s}},
    };
    for (const BrokenProvider& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const std::map<QString, bool> results = c.provider(root.path());
        for (const QString& name : c.turnFalse) {
            // Presence comes first because a check that was never reported must not pass for a
            // false one, and at() would throw on it.
            ASSERT_TRUE(results.contains(name)) << name.toStdString();
            EXPECT_FALSE(results.at(name)) << name.toStdString();
        }
    }
}

}  // namespace
