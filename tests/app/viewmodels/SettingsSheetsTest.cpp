/*
 * Checks the settings search, the scroll to a found section, the preview of a settings restore and
 * the export of a support report. Search and scroll meet in the navigation model: choosing a
 * result stores a target there, and the page that follows it consumes it later. The restore
 * preview compares a proposal with the live store, so the order in which proposals are made and
 * settings change decides whether it can be confirmed. The report is written to a temporary root,
 * where refused and accepted paths are told apart by their notices.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "app/viewmodels/shared/SettingsRestorePreview.h"
#include "app/viewmodels/shared/SupportReportActions.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/SettingsSearchPanel.h"
#include "app/viewmodels/window/WindowPolicy.h"
#include "core/store/Store.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;

namespace {

class SettingsSheetsTest : public PageFixture
{
protected:
    // Starts from the stored settings, so only what the callback edits differs. The stored
    // settings also go in as the state that was previewed, so any later change to the store makes
    // the proposal outdated.
    SettingsRestore proposal(const std::function<void(Config&)>& change)
    {
        Config imported = store->config();
        change(imported);
        return SettingsRestore::make(imported, store->config(), std::nullopt, std::nullopt, u"r.json"_s);
    }
};

TEST_F(SettingsSheetsTest, SearchRowsFoldCaseAndAccentsAndReturnOpensTheFirst)
{
    SettingsSearchPanel panel(*model);
    // The panel keeps its query after the call. That matters further down, where the first
    // chooseFirst runs on the query left by the last call here.
    const auto labels = [&panel](const QString& query) {
        panel.setQuery(query);
        QStringList rows;
        for (const SettingsSearch::Target& target : panel.results()) {
            rows << SettingsSearchPanel::label(target);
        }
        return rows;
    };
    // An empty query lists all twelve entries, and one made of spaces starts with the same kind of
    // list instead of finding nothing.
    EXPECT_EQ(labels(QString()).size(), 12);
    EXPECT_EQ(labels(u"   "_s).front(), u"Aujourd'hui"_s);
    // The section comes before the pages. Two of these rows do not contain the word in their
    // label, so the match covers more than the visible text.
    EXPECT_EQ(labels(u"sauvegarde"_s), (QStringList{u"Général › Sauvegarde"_s, u"Journal"_s, u"Général"_s}));
    EXPECT_EQ(labels(u"sauve"_s), labels(u"sauvegarde"_s));
    EXPECT_EQ(labels(u"LIFEOS"_s), (QStringList{u"Connexions › LifeOS"_s, u"Connexions"_s}));
    EXPECT_EQ(labels(u"ecran"_s), labels(u"écran"_s));
    EXPECT_TRUE(labels(u"code vacances"_s).isEmpty());

    // Return with nothing found does nothing; with results it opens the first.
    model->navigation().setSearchPresented(true);
    // The query is still the one that found nothing, so the search has to stay open.
    panel.chooseFirst();
    EXPECT_TRUE(model->navigation().searchPresented());
    panel.setQuery(u"sauvegarde"_s);
    panel.chooseFirst();
    EXPECT_FALSE(model->navigation().searchPresented());
    EXPECT_EQ(model->navigation().page(), Page::general);
    ASSERT_TRUE(model->navigation().searchTarget());
    // The first row for this query is the backup section of the general page, which gives both the
    // page and the anchor.
    EXPECT_EQ(model->navigation().searchTarget()->anchor, u"settings-backup"_s);
    EXPECT_EQ(SettingsSearchPanel::symbol(*model->navigation().searchTarget()), u"gearshape"_s);
}

TEST_F(SettingsSheetsTest, FollowingForgetsATargetOnlyOnItsOwnPageAndLetsANewerOneWin)
{
    int scrolled = 0;
    const auto scroll = [&scrolled](const QString&) {
        ++scrolled;
    };
    QObject owner;
    model->navigation().setPage(Page::general);

    // This target belongs to another page than the one being followed, so it must be left for that
    // page.
    model->navigation().setSearchTarget(
        SettingsSearch::Target{u"connections"_s, u"connections"_s, std::nullopt, u"C"_s});
    SearchFollowing::follow(*model, Page::general, WindowPolicy::of(WindowStyle::film), &owner, scroll);
    EXPECT_TRUE(model->navigation().searchTarget());

    // A result without a section: the classic layout keeps it, the film layout forgets it.
    const SettingsSearch::Target pageOnly{u"general"_s, u"general"_s, std::nullopt, u"G"_s};
    model->navigation().setSearchTarget(pageOnly);
    SearchFollowing::follow(*model, Page::general, WindowPolicy::of(WindowStyle::classic), &owner, scroll);
    EXPECT_EQ(model->navigation().searchTarget(), pageOnly);
    SearchFollowing::follow(*model, Page::general, WindowPolicy::of(WindowStyle::film), &owner, scroll);
    EXPECT_FALSE(model->navigation().searchTarget());

    const SettingsSearch::Target backup{
        u"topic.settings-backup"_s, u"general"_s, u"settings-backup"_s, u"S"_s};
    // The scroll waits for the event loop. Here the target is replaced before events are
    // processed, so the waiting call finds another target than its own and neither scrolls nor
    // forgets it.
    model->navigation().setSearchTarget(backup);
    SearchFollowing::follow(*model, Page::general, WindowPolicy::of(WindowStyle::film), &owner, scroll);
    const SettingsSearch::Target newer{u"topic.x"_s, u"general"_s, u"x"_s, u"X"_s};
    model->navigation().setSearchTarget(newer);
    QCoreApplication::processEvents();
    EXPECT_EQ(scrolled, 0);
    EXPECT_EQ(model->navigation().searchTarget(), newer);
    // Following the newer target and then letting events run scrolls once and uses the target up.
    SearchFollowing::follow(*model, Page::general, WindowPolicy::of(WindowStyle::film), &owner, scroll);
    QCoreApplication::processEvents();
    EXPECT_EQ(scrolled, 1);
    EXPECT_FALSE(model->navigation().searchTarget());
}

TEST_F(SettingsSheetsTest, ThePreviewComparesAndConfirmsOnlyWhileTheSettingsStayAsPreviewed)
{
    Config config;
    // In the settings 2 is Monday and 6 is Friday, one more than Qt's 1 and 5. The values 8 and 0
    // name no day and are dropped, and the names come in week order, not list order.
    config.activeWeekdays = {8, 6, 2, 0};
    EXPECT_EQ(SettingsRestorePreview::days(config, QLocale(QLocale::French)),
              QLocale(QLocale::French).dayName(1, QLocale::ShortFormat) + u" · "_s
                  + QLocale(QLocale::French).dayName(5, QLocale::ShortFormat));
    // Settings stored before imports kept weekdays to the week: each day is named once, however often.
    config.activeWeekdays.assign(2'000'000, 2);
    config.activeWeekdays.push_back(6);
    EXPECT_EQ(SettingsRestorePreview::days(config, QLocale(QLocale::French)),
              QLocale(QLocale::French).dayName(1, QLocale::ShortFormat) + u" · "_s
                  + QLocale(QLocale::French).dayName(5, QLocale::ShortFormat));
    config.activeWeekdays.clear();
    EXPECT_TRUE(SettingsRestorePreview::days(config, QLocale(QLocale::French)).isEmpty());

    // The hour and minute give 07:05, padded to two digits. The emptied title makes the step line
    // fall back to the label of its kind.
    SettingsRestorePreview preview(*context, proposal([](Config& c) {
        c.resetHour = 7;
        c.resetMinute = 5;
        c.steps[0].title.clear();
    }));
    EXPECT_EQ(preview.createdText(), u"Date de création non enregistrée dans cette ancienne sauvegarde."_s);
    EXPECT_TRUE(preview.versionText().isEmpty());
    EXPECT_EQ(preview.grid()[1].after, u"07:05"_s);
    EXPECT_EQ(preview.grid()[3].after, u"0"_s);
    EXPECT_TRUE(preview.programLines().isEmpty());
    EXPECT_EQ(preview.stepLines()[0].title, StepKinds::label(store->config().steps[0].kind));
    EXPECT_TRUE(preview.canConfirm());

    // A change of the stored settings disables the confirmation.
    configure([](Config& c) { c.firstName = u"Léa"_s; });
    EXPECT_FALSE(preview.canConfirm());
    // Called although canConfirm is false: confirm makes the check itself, reports the failure and
    // writes nothing.
    preview.confirm();
    EXPECT_TRUE(preview.failed());
    EXPECT_FALSE(store->config().resetHour == 7);

    // Made after the name change, so it is compared with the current settings and can go through.
    SettingsRestorePreview fresh(*context, proposal([](Config& c) { c.resetHour = 7; }));
    // Stored in the model so that the check below can show that a successful confirmation removes
    // it.
    model->backup().setSettingsRestore(fresh.proposal());
    fresh.confirm();
    EXPECT_EQ(store->config().resetHour, 7);
    EXPECT_EQ(model->settingsDraft().draft(), store->config());
    EXPECT_FALSE(model->backup().settingsRestore());
    EXPECT_EQ(model->backup().backupMessage(),
              u"Réglages restaurés. La copie précédente reste disponible ; tes écrits sont conservés."_s);

    Engagement engagement;
    engagement.since = fakeClock.now().addDays(-1);
    engagement.until = fakeClock.now().addDays(20);
    engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    commit(engagement);
    // Made after the commitment was stored, so the settings match and only the commitment blocks
    // the confirmation.
    SettingsRestorePreview engaged(*context, proposal([](Config& c) { c.resetHour = 8; }));
    EXPECT_TRUE(engaged.engaged());
    EXPECT_FALSE(engaged.canConfirm());
}

TEST_F(SettingsSheetsTest, TheReportIsExportedOutsideTheDataFolderAndCopied)
{
    SupportReportActions actions(*context, u"{\"a\": 1}"_s);
    SupportReportActions::exportName();
    // The store's folder, and the person's own data folder when the store is a developer mode's.
    const QString own = root.path() + u"/own-data"_s;
    ASSERT_TRUE(QDir().mkpath(own));
    // Set after the actions object was built, so the folder has to be read when the export runs.
    context->realDataFolder = own;
    for (const QString& refused :
         QStringList{QDir(store->directory()).filePath(u"d.json"_s), own + u"/config.json"_s}) {
        actions.exportTo(refused);
        EXPECT_EQ(actions.notice(),
                  u"Choisis un autre dossier pour conserver les fichiers originaux de Zelmar."_s);
        EXPECT_FALSE(QFile::exists(refused));
    }

    const QString path = root.path() + u"/zelmar-diagnostic.json"_s;
    // The second round writes over an existing file. Reading the text back once shows that it was
    // replaced, not appended to.
    for (int twice = 0; twice < 2; ++twice) {
        actions.exportTo(path);
        EXPECT_EQ(actions.notice(), u"Diagnostic enregistré."_s);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("{\"a\": 1}"));

    // The parent folder does not exist, so the write fails and the notice says so.
    actions.exportTo(root.path() + u"/missing/folder/d.json"_s);
    EXPECT_EQ(actions.notice(), u"Le diagnostic n’a pas pu être enregistré."_s);

    model->support().setSupportReport(u"x"_s);
    actions.close();
    EXPECT_FALSE(model->support().supportReport());
}

}  // namespace
