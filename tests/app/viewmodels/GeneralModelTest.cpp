/*
 * Checks the general settings page and the helpers behind it: installation checks, anomaly list,
 * settings export and import, and diagnostics. The plain tests give InstallationChecks hand-made
 * facts and inputs and compare its rows by index. The fixture tests act through the view model or
 * SettingsTransfer, with a fake clock and prepared file dialog answers, then read the outcome in
 * the main model's draft, backup and support parts. An import or a step back ends as a proposed
 * restore in the backup part, which is where the tests look for it.
 */
#include "app/viewmodels/pages/general/GeneralModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include "app/viewmodels/pages/LanguageChoice.h"
#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/shared/DiagnosticsSection.h"
#include "app/viewmodels/shared/InstallationChecks.h"
#include "app/viewmodels/shared/SettingsTransfer.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/WindowPolicy.h"
#include "core/model/SettingsBackup.h"
#include "core/store/Seal.h"
#include "core/store/Store.h"
#include "support/FileMode.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;

namespace {

using InstallCheck = InstallationChecks::Check;

class GeneralModelTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        // The context's policy behaves as the film layout here. The diagnostics test relies on
        // that when it compares this model with a section built for the classic one.
        general = std::make_unique<GeneralModel>(*context, context->policy());
    }

    void engage()
    {
        Engagement engagement;
        // The span runs from yesterday to twenty days ahead over all seven weekdays, so the
        // clock's now is inside it whatever the day.
        engagement.since = fakeClock.now().addDays(-1);
        engagement.until = fakeClock.now().addDays(20);
        engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
        commit(engagement);
        model->commitment().setEngagement(engagement);
    }

    QString outside(const QString& name) const
    {
        // Creates the folder but not the named file, so a test can also use the path of a file
        // that does not exist. Asking again for an existing folder is harmless, as mkpath then
        // succeeds.
        const QString folder = root.path() + u"/out"_s;
        QDir().mkpath(folder);
        return folder + u'/' + name;
    }

    std::unique_ptr<GeneralModel> general;
};

/// A set-up that passes all nine checks.
InstallationChecks::Inputs ready()
{
    // What is not set here keeps its default, and those defaults already pass: the enabled switch,
    // the steps and the notification state. A default changed in Config or Inputs can therefore
    // break the tests that start from this set-up.
    InstallationChecks::Inputs inputs;
    inputs.config.emergencyCodeHash = u"hash"_s;
    inputs.config.resetHour = 7;
    inputs.state.trialPassed = true;
    inputs.agentLoaded = true;
    return inputs;
}

TEST(InstallationChecksTest, NineChecksInOrderEachFailingOnItsOwnCause)
{
    // The program counts as installed because its own path is among the listed ones; the first
    // case below moves it to a build folder that is not listed.
    const InstallationChecks::Facts installed{u"/opt/zelmar"_s, {u"/opt/zelmar"_s}, true};
    const std::vector<InstallCheck> all = InstallationChecks::checks(installed, ready(), false);
    ASSERT_EQ(all.size(), 9U);
    EXPECT_TRUE(std::ranges::all_of(all, &InstallCheck::ok));
    EXPECT_EQ(InstallationChecks::footer(all), u"Tout est prêt : demain matin, ton zelmar t'attend."_s);

    // One broken cause, applied to a set-up that otherwise passes. The row at index `failing` must
    // be the one that turns, with the given label, fix and page.
    struct Case
    {
        std::size_t failing;
        std::function<void(InstallationChecks::Facts&, InstallationChecks::Inputs&)> change;
        QString label;
        QString fix;
        // Empty when the fix is not found on a page of the window, such as a reinstallation or a
        // desktop service.
        std::optional<Page> page;
    };

    // Row 2 comes twice because agentLoaded has three states: without an answer the fix says the
    // check is still running, while a plain false asks for a new session or a reinstallation. The
    // unanswered state fails here because the checks are called with false as their last argument.
    const std::vector<Case> cases = {
        {0,
         [](auto& f, auto&) { f.program = u"/home/camille/build/zelmar"_s; },
         u"Installée sur l'ordinateur"_s,
         u"Installe Zelmar pour ton compte : le programme, son entrée dans tes applications et son lancement "
         u"avec ta session.\nDans le dossier de Zelmar : make install"_s,
         std::nullopt},
        {1,
         [](auto& f, auto&) { f.startsWithSession = false; },
         u"Se lance à chaque ouverture de session"_s,
         u"Réinstalle Zelmar pour qu'il démarre avec ta session.\nDans le dossier de Zelmar : make install"_s,
         std::nullopt},
        {2,
         [](auto&, auto& i) { i.agentLoaded.reset(); },
         u"Agent de connexion chargé (systemd)"_s,
         u"Vérification du lancement automatique en cours…"_s,
         std::nullopt},
        {2,
         [](auto&, auto& i) { i.agentLoaded = false; },
         u"Agent de connexion chargé (systemd)"_s,
         u"Ferme ta session puis rouvre-la, ou réinstalle Zelmar."_s,
         std::nullopt},
        {3,
         [](auto&, auto& i) { i.config.emergencyCodeHash.clear(); },
         u"Code de secours choisi"_s,
         u"Choisir mon code"_s,
         Page::emergency},
        {4,
         [](auto&, auto& i) { i.state.trialPassed = false; },
         u"Essai du verrou réussi"_s,
         u"Fais un essai jusqu'au bout depuis Aujourd'hui."_s,
         Page::today},
        {5,
         [](auto&, auto& i) { i.config.enabled = false; },
         u"Zelmar activé"_s,
         u"Active l'interrupteur dans Aujourd'hui."_s,
         Page::today},
        // No step at all is not complete, although no step has an issue.
        {6,
         [](auto&, auto& i) { i.config.steps.clear(); },
         u"Toutes les étapes sont complètes"_s,
         u"Complète tes étapes"_s,
         Page::ritual},
        // Midnight counts as not set.
        {7,
         [](auto&, auto& i) { i.config.resetHour = 0; },
         u"Heure du zelmar réglée"_s,
         u"Choisis une heure (minuit par défaut)"_s,
         Page::schedule},
        {8,
         [](auto&, auto& i) { i.notificationsAllowed = false; },
         u"Notifications autorisées pour le rappel"_s,
         u"Vérifie que le service de notifications de ton bureau est actif."_s,
         std::nullopt},
    };
    for (const Case& c : cases) {
        // Facts and inputs are made anew for each case, so one broken cause cannot carry over into
        // the next.
        InstallationChecks::Facts facts = installed;
        InstallationChecks::Inputs inputs = ready();
        c.change(facts, inputs);
        const std::vector<InstallCheck> checks = InstallationChecks::checks(facts, inputs, false);
        for (std::size_t i = 0; i < checks.size(); ++i) {
            // Looks at every row, not just the broken one, so a cause that also turned a
            // neighbouring row would be caught. For the case with index 6, rows 0 to 5, 7 and 8
            // must stay ok.
            EXPECT_EQ(checks[i].ok, i != c.failing) << c.label.toStdString() << " row " << i;
        }
        EXPECT_EQ(checks[c.failing].label, c.label);
        EXPECT_EQ(checks[c.failing].fix, c.fix);
        EXPECT_EQ(checks[c.failing].page, c.page);
        EXPECT_EQ(InstallationChecks::footer(checks),
                  u"Règle les points en orange pour que le zelmar te protège vraiment."_s);
    }

    // A running commitment counts as switched on; an unknown notification state counts as allowed.
    InstallationChecks::Inputs engaged = ready();
    // This repeats two failing situations with one difference each. Row 5 failed with the switch
    // off, but now a commitment runs; row 8 failed on a notification answer of false, but now
    // there is no answer at all.
    engaged.config.enabled = false;
    engaged.engaged = true;
    engaged.notificationsAllowed.reset();
    EXPECT_TRUE(
        std::ranges::all_of(InstallationChecks::checks(installed, engaged, false), &InstallCheck::ok));
}

TEST(InstallationChecksTest, TheProgramIsInstalledThroughALinkAndTheSessionStartByEitherFile)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(u"zelmar"_s);
    // The temporary QFile creates an empty file and closes it at the end of the statement. The
    // checks below need the files to exist, not to hold anything.
    QFile(program).open(QIODevice::WriteOnly);
    QFile::link(program, dir.filePath(u"bin-zelmar"_s));
    const QString unit = dir.filePath(u"unit.service"_s);
    const QString autostart = dir.filePath(u"zelmar.desktop"_s);

    // The list names the link alone, not the program's own path, so row 0 can pass only if the
    // link is followed to its target. Neither start file exists yet, hence no session start.
    InstallationChecks::Facts facts =
        InstallationChecks::read(program, {dir.filePath(u"bin-zelmar"_s)}, unit, autostart);
    EXPECT_FALSE(facts.startsWithSession);
    EXPECT_TRUE(InstallationChecks::checks(facts, ready(), false)[0].ok);
    QFile(autostart).open(QIODevice::WriteOnly);
    // The autostart file is enough without the unit. With an empty list of installed paths the
    // same reading fails row 0, so the two rows do not depend on each other.
    EXPECT_TRUE(InstallationChecks::read(program, {}, unit, autostart).startsWithSession);
    EXPECT_FALSE(
        InstallationChecks::checks(InstallationChecks::read(program, {}, unit, autostart), ready(), false)[0]
            .ok);

    // During a commitment the session start is the machine-wide unit alone.
    QFile::remove(autostart);
    const QString machineUnit = dir.filePath(u"machine.service"_s);
    EXPECT_FALSE(InstallationChecks::read(program, {}, unit, autostart, machineUnit).startsWithSession);
    QFile(machineUnit).open(QIODevice::WriteOnly);
    const InstallationChecks::Facts committed =
        InstallationChecks::read(program, {}, unit, autostart, machineUnit);
    EXPECT_TRUE(committed.startsWithSession);
    // The true concerns an agent query without an answer, and ready() has one, so it plays no part
    // here: row 1 passes through the machine-wide unit.
    EXPECT_TRUE(InstallationChecks::checks(committed, ready(), true)[1].ok);
}

TEST(InstallationChecksTest, AnomalyLabelsTakeTheirPluralAndOnlyTheLastTenShow)
{
    // The default locale belongs to the whole process, so it is saved here and put back after the
    // label cases. The loop uses EXPECT rather than ASSERT, so a failing label does not leave the
    // test before that happens.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));

    struct Case
    {
        Anomaly::Kind kind;
        int minutes;
        QString label;
    };

    // French uses the singular for 0 and 1 and the plural from 2 on, which is why the first three
    // rows read "0 minute", "1 minute" and "2 minutes". Kinds whose label has no number are given
    // 0 minutes.
    const std::vector<Case> cases = {
        {Anomaly::Kind::clockBack, 0, u"Heure de l'ordinateur reculée de 0 minute"_s},
        {Anomaly::Kind::clockBack, 1, u"Heure de l'ordinateur reculée de 1 minute"_s},
        {Anomaly::Kind::clockBack, 2, u"Heure de l'ordinateur reculée de 2 minutes"_s},
        {Anomaly::Kind::stopped, 1, u"Zelmar arrêté pendant 1 minutes"_s},
        {Anomaly::Kind::dayBack, 0, u"Heure de l'ordinateur ramenée à la veille"_s},
        {Anomaly::Kind::missedLaunch, 0, u"Zelmar ne s'est pas lancé à l'ouverture de session"_s},
        {Anomaly::Kind::fileEdited, 0, u"Réglages ou état modifiés hors de l'app"_s},
    };
    for (const Case& c : cases) {
        Anomaly anomaly;
        anomaly.kind = c.kind;
        anomaly.minutes = c.minutes;
        EXPECT_EQ(InstallationChecks::anomalyLabel(anomaly), c.label);
    }
    QLocale::setDefault(previous);

    // The minutes serve as serial numbers, 0 for the oldest and 10 for the newest. Keeping the
    // last ten drops number 0, so the list runs from 1 to 10 in the film layout and from 10 to 1
    // in the classic one.
    std::vector<Anomaly> eleven(11);
    for (int i = 0; i < 11; ++i) {
        eleven[std::size_t(i)].minutes = i;
    }
    // The last ten of eleven: the film layout lists them oldest first, the classic one newest first.
    for (const auto& [layout, first, last] :
         {std::tuple{WindowStyle::film, 1, 10}, std::tuple{WindowStyle::classic, 10, 1}}) {
        const std::vector<Anomaly> shown =
            InstallationChecks::shownAnomalies(eleven, WindowPolicy::of(layout).listsAnomaliesNewestFirst());
        ASSERT_EQ(shown.size(), 10U);
        EXPECT_EQ(shown.front().minutes, first);
        EXPECT_EQ(shown.back().minutes, last);
    }
    // Fewer than ten entries: the order still applies, so the later one, with 1 minute, comes
    // first.
    EXPECT_EQ(InstallationChecks::shownAnomalies({eleven[0], eleven[1]}, true).front().minutes, 1);
}

TEST(InstallationChecksTest, AnUnansweredAgentQueryFailsOnlyInTheFilmLayout)
{
    const InstallationChecks::Facts installed{u"/opt/zelmar"_s, {u"/opt/zelmar"_s}, true};
    InstallationChecks::Inputs inputs = ready();
    inputs.agentLoaded.reset();
    // Each layout's policy decides how a missing answer counts, and that decision is handed to the
    // checks as their last argument. The same inputs thus give row 2 two different results.
    const bool film = WindowPolicy::of(WindowStyle::film).countsUnknownAgentLoaded();
    const bool classic = WindowPolicy::of(WindowStyle::classic).countsUnknownAgentLoaded();
    EXPECT_FALSE(InstallationChecks::checks(installed, inputs, film)[2].ok);
    EXPECT_TRUE(InstallationChecks::checks(installed, inputs, classic)[2].ok);
    // A known answer counts the same in both.
    inputs.agentLoaded = false;
    for (const bool unknownLoaded : {film, classic}) {
        EXPECT_FALSE(InstallationChecks::checks(installed, inputs, unknownLoaded)[2].ok);
    }
}

TEST_F(GeneralModelTest, ExportWritesTheStoredSettingsOutsideTheDataFolderAndImportProposesTheirRestore)
{
    configure([](Config& c) { c.resetHour = 6; });
    general->set(&Config::resetHour, qint64(9));  // an unsaved edit stays out of the file

    // Inside the data folder, below it or through a link to it: refused, nothing written. So is the
    // program's own: the seal key (a settings file in its place would cost a pass) and the settings folder.
    const QString link = outside(u"link"_s);
    ASSERT_TRUE(QFile::link(store->directory(), link));
    // The key's file name is derived from the store's own folder, so this is the key that store
    // uses. The assertion below makes sure it exists before the export is aimed at it.
    const QString keyFile =
        paths.secretsDirectory() + u"/com.daverlonix.zelmar.seal/"_s + Seal::account(store->directory());
    const QByteArray key = FileMode::readFile(keyFile);
    ASSERT_FALSE(key.isEmpty());
    const QString preferencesFile = paths.userDefaultsFile();
    // The folder is created first because without it a write would fail by itself, and the missing
    // file would say nothing about the refusal.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(preferencesFile).path()));
    // The "sub" folder is never created, so the refusal has to work for a path whose parent does
    // not exist. The link case needs the link followed, since its text lies outside the data
    // folder.
    for (const QString& refused : QStringList{QDir(store->directory()).filePath(u"a.json"_s),
                                              QDir(store->directory()).filePath(u"sub/a.json"_s),
                                              link + u"/a.json"_s,
                                              preferencesFile,
                                              keyFile}) {
        SCOPED_TRACE(refused.toStdString());
        SettingsTransfer::exportTo(*context, refused);
        EXPECT_EQ(model->backup().backupMessage(), u"Choisis un dossier en dehors des données de Zelmar."_s);
        // The key file was there beforehand, so its absence cannot be asked for; its bytes are
        // compared after the loop instead.
        EXPECT_TRUE(refused == keyFile || !QFile::exists(refused));
    }
    EXPECT_EQ(FileMode::readFile(keyFile), key);

    // From here the export goes through the page and its dialog, which answers with this path. The
    // same answer is used again by the import below, so that reads the file just written.
    dialogs.fileNow = outside(SettingsTransfer::exportName());
    general->exportSettings();
    ASSERT_EQ(dialogs.files.size(), 1U);
    EXPECT_TRUE(dialogs.files[0].suggested.endsWith(u"/Réglages Zelmar.json"_s));
    EXPECT_EQ(model->backup().backupMessage(), u"Réglages exportés : Réglages Zelmar.json"_s);
    QFile written(*dialogs.fileNow);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Parsing with SettingsBackup rather than comparing text shows that the file can be read back.
    // The hour must be the stored 6, not the drafted 9.
    const std::optional<Config> read = SettingsBackup::read(written.readAll());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->resetHour, 6);

    general->importSettings();
    // The import answers later, so the test waits for the proposal before it looks inside; reading
    // the optional at once could find it empty.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->backup().settingsRestore().has_value(); }));
    EXPECT_EQ(model->backup().settingsRestore()->filename, u"Réglages Zelmar.json"_s);
    EXPECT_EQ(model->backup().settingsRestore()->current, store->config());
    EXPECT_EQ(model->backup().settingsRestore()->imported.resetHour, 6);
    // The clock has not moved since the export, so the file's creation time still equals now.
    EXPECT_EQ(model->backup().settingsRestore()->createdAt, fakeClock.now());
}

TEST_F(GeneralModelTest, ImportRefusesOtherFilesAndCommitmentsAndCancelSaysNothing)
{
    model->backup().setBackupMessage(u"avant"_s);
    // The dialog is cancelled for both actions. The message set just above must survive, which
    // shows that neither action clears it before a file is chosen.
    dialogs.fileNow = QString();
    general->importSettings();
    general->exportSettings();
    EXPECT_EQ(model->backup().backupMessage(), u"avant"_s);

    const QString other = outside(u"other.json"_s);
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Well-formed JSON with a format name and a settings object, so the refusal does not come from
    // a syntax error. The second path in the loop has no file at all and must give the same
    // message.
    file.write(R"({"format":"zelmar-settings","version":2,"settings":{}})");
    file.close();
    for (const QString& path : QStringList{other, outside(u"missing.json"_s)}) {
        // Both rounds end with the same text. Without this reset the second wait would be
        // satisfied at once by the message of the first.
        model->backup().setBackupMessage(std::nullopt);
        SettingsTransfer::importFrom(*context, path, general.get());
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->backup().backupMessage().has_value(); }));
        EXPECT_EQ(model->backup().backupMessage(), u"Ce fichier n'est pas une sauvegarde de Zelmar."_s);
        EXPECT_FALSE(model->backup().settingsRestore());
    }

    EXPECT_TRUE(general->canReplaceSettings());
    engage();
    EXPECT_FALSE(general->canReplaceSettings());
    EXPECT_EQ(general->settingsFooter(),
              u"Import impossible pendant un engagement : ton zelmar reste tel que tu l'as promis."_s);
    // The chosen file would be refused for its content as well, so the message tells which rule
    // came first. It is read without waiting: the commitment is refused before the import call
    // returns.
    dialogs.fileNow = other;
    general->importSettings();
    EXPECT_EQ(model->backup().backupMessage(), u"Import impossible pendant un engagement."_s);
    EXPECT_FALSE(model->backup().settingsRestore());
}

TEST_F(GeneralModelTest, GoingBackProposesTheSettingsTheLastRestoreReplaced)
{
    EXPECT_FALSE(general->hasPrevious());
    const Config before = store->config();
    Config imported = before;
    imported.resetHour = 5;
    // Restores straight through the store, with hour 5 in place of the earlier settings. That
    // gives the store a previous version to go back to, which it did not have at the start.
    ASSERT_TRUE(store->restoreSettings(
        SettingsRestore::make(imported, before, std::nullopt, std::nullopt, u"f"_s), false));
    ASSERT_TRUE(general->hasPrevious());
    general->restorePrevious();
    ASSERT_TRUE(model->backup().settingsRestore());
    EXPECT_EQ(model->backup().settingsRestore()->filename, u"Avant la dernière restauration"_s);
    // The current side of the proposal is what the store holds by now, with hour 5, not the
    // configuration from before the restore. The date shown is the moment of that restore.
    EXPECT_EQ(model->backup().settingsRestore()->current, store->config());
    EXPECT_EQ(model->backup().settingsRestore()->appVersion, std::nullopt);
    EXPECT_EQ(model->backup().settingsRestore()->createdAt, store->previousSettingsRestoredAt());
}

TEST_F(GeneralModelTest, RowsEditTheDraftAndTheFootersFollowIt)
{
    EXPECT_EQ(general->flow().count(), 7);
    // A style that is not among the offered ones reads as film, so the page always has a valid
    // choice to show.
    general->set(&Config::appStyle, u"autre"_s);
    EXPECT_EQ(general->style(), u"film"_s);
    general->set(&Config::appStyle, u"macos"_s);
    EXPECT_EQ(general->style(), u"macos"_s);
    // The stored values stay those of existing settings files; the classic one names the desktop's look.
    const std::vector<GeneralModel::Option> styles = GeneralModel::styles();
    ASSERT_EQ(styles.size(), 2U);
    EXPECT_EQ(std::make_pair(styles[0].value, styles[0].title), std::make_pair(u"film"_s, u"Pas à pas"_s));
    EXPECT_EQ(std::make_pair(styles[1].value, styles[1].title),
              std::make_pair(u"macos"_s, u"Classique (style du bureau)"_s));

    // The reminder's time follows the drafted switch, before any save.
    for (const bool on : {true, false}) {
        // Nothing is saved inside the loop, so the answer can only come from the draft.
        general->set(&Config::reminderEnabled, on);
        EXPECT_EQ(general->reminderTimeEditable(), on);
    }

    general->set(&Config::showInDock, true);
    general->set(&Config::showMenuBarIcon, false);
    EXPECT_TRUE(general->presenceFooter().contains(u"menu des applications"_s))
        << "a Dock setting does nothing here, so it does not keep Zelmar reachable";
    general->set(&Config::showMenuBarIcon, true);
    EXPECT_TRUE(general->presenceFooter().contains(u"dans tous les cas"_s));

    // The reminder footer names the stored start time, not the reminder's.
    configure([](Config& c) { c.resetHour = 7; });
    // Stored start 07:00 and drafted reminder 22:30 are kept apart on purpose: the time quoted in
    // the footer tells which of them it reads.
    general->setReminderTime(22, 30);
    EXPECT_EQ(model->settingsDraft().draft().reminderHour, 22);
    EXPECT_EQ(model->settingsDraft().draft().reminderMinute, 30);
    EXPECT_TRUE(general->reminderFooter().contains(u"« Demain à 07:00 : ton zelmar »"_s));

    general->set(&Config::advancedMode, true);
    EXPECT_TRUE(general->modeFooter().startsWith(u"Toutes les pages"_s));

    // The copy switch needs the synced folder.
    EXPECT_FALSE(general->cloudAvailable());
    // The folder is set after the view model was built, and the next call already sees it, so
    // availability is worked out when asked rather than kept from construction.
    context->cloudRoot = root.path();
    EXPECT_TRUE(general->cloudAvailable());

    LanguageChoice& language = general->languageChoice();
    // The language goes into the preferences at once, without a save of the settings draft.
    language.choose(u"de"_s);
    EXPECT_EQ(preferences.value(u"AppleLanguages"_s).toStringList(), QStringList{u"de"_s});
    EXPECT_TRUE(language.restartOffered());
    // Automatic is stored as the absence of the key, not as a value. The restart is still offered
    // after going back to it.
    language.choose(u"auto"_s);
    EXPECT_FALSE(preferences.value(u"AppleLanguages"_s).isValid());
    EXPECT_TRUE(language.restartOffered());

    model->navigation().setPageFlow(Page::general, GeneralModel::data);
    general->flow().forward();
    EXPECT_EQ(model->navigation().page(), Page::today);
}

TEST_F(GeneralModelTest, TheReportIsBuiltFromTheStoredStateAndTheAnomaliesAreDated)
{
    // The report is ready in the main model as soon as the call returns, so no waiting is needed
    // here.
    general->diagnostics().prepareReport();
    ASSERT_TRUE(model->support().supportReport());
    EXPECT_TRUE(model->support().supportReport()->contains(u"\"format\""_s));

    EXPECT_TRUE(general->diagnostics().anomalies().empty());
    progress([&](AppState& s) {
        // The last value says whether the anomaly cost an emergency pass. True gives the caption
        // ending checked below; false gives "noté seulement", as the next test shows.
        s.anomalies.push_back({fakeClock.now(), Anomaly::Kind::clockBack, 12, true});
    });
    const std::vector<DiagnosticsSection::AnomalyRow> rows = general->diagnostics().anomalies();
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].label, u"Heure de l'ordinateur reculée de 12 minutes"_s);
    EXPECT_TRUE(rows[0].caption.endsWith(u" · un passage de secours compté"_s));
    EXPECT_TRUE(rows[0].caption.contains(u"07:00"_s));
}

TEST_F(GeneralModelTest, TheDiagnosticsFollowTheirLayout)
{
    // A second section on the same context and store but with the classic policy, so that any
    // difference from the page's own section comes from the layout alone.
    const DiagnosticsSection classic(*context, WindowPolicy::of(WindowStyle::classic));
    model->systemChecks().setAgentLoaded(std::nullopt);
    EXPECT_FALSE(general->diagnostics().checks()[2].ok);
    EXPECT_TRUE(classic.checks()[2].ok);
    // The two anomalies differ in whether they cost a pass, so the caption shows which one stands
    // where. The later one is last in the film layout and first in the classic one.
    progress([&](AppState& s) {
        s.anomalies.push_back({fakeClock.now(), Anomaly::Kind::clockBack, 12, true});
        s.anomalies.push_back({fakeClock.now(), Anomaly::Kind::dayBack, 0, false});
    });
    EXPECT_TRUE(general->diagnostics().anomalies().back().caption.endsWith(u"noté seulement"_s));
    EXPECT_TRUE(classic.anomalies().front().caption.endsWith(u"noté seulement"_s));

    // The lines both layouts draw: a passing check says nothing more; a failing one gives its fix, as a link
    // when a page holds it.
    const std::vector<DiagnosticsSection::CheckRow> rows = classic.checkRows();
    // The agent query is still unanswered, and the classic layout counts that as loaded. That
    // makes row 2 the passing example here; the film section would show it as failing.
    ASSERT_EQ(rows.size(), 9U);
    EXPECT_TRUE(rows[2].ok);
    EXPECT_EQ(rows[2].symbol, u"checkmark.circle.fill"_s);
    EXPECT_EQ(rows[2].ink, StatusInk::success);
    EXPECT_TRUE(rows[2].fix.isEmpty());
    EXPECT_FALSE(rows[2].page);
    EXPECT_FALSE(rows[3].ok);  // no emergency code yet
    EXPECT_EQ(rows[3].symbol, u"exclamationmark.triangle.fill"_s);
    EXPECT_EQ(rows[3].ink, StatusInk::warning);
    EXPECT_EQ(rows[3].fix, u"Choisir mon code"_s);
    EXPECT_EQ(rows[3].page, Page::emergency);
    EXPECT_FALSE(rows[0].ok);  // a test program is not the installed one
    // The other kind of failing row: it has a fix to read but no page, so there is nothing to link
    // to.
    EXPECT_FALSE(rows[0].fix.isEmpty());
    EXPECT_FALSE(rows[0].page);
}

}  // namespace
