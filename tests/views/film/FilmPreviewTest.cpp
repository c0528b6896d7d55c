/*
 * Tests the film preview, a session that shows the whole application on fictional data in a
 * temporary folder. The fixture redirects the environment to two throwaway folders: one plays the
 * user's home, the other is where previews may be created. Tests open a session through
 * openSession(), build a FilmPreviewWindow on it and work its menus and pages. Hashed snapshots of
 * the home, taken before and after, show that nothing there changed. Other cases make opening fail
 * and check the refusal that comes back instead of a session.
 */
#include "app/composition/FilmPreview.h"

#include <map>

#include <QApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/composition/WindowAssembly.h"
#include "app/theme/FilmTheme.h"
#include "app/viewmodels/nextaction/NextActionModel.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/shared/SettingsTransfer.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/kit/EmptyStateView.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/RitualPageFlow.h"
#include "app/views/window/MainFrame.h"
#include "app/views/window/PreviewSheet.h"
#include "app/views/window/nextaction/NextActionView.h"
#include "core/model/Engagement.h"
#include "core/policy/Emergency.h"
#include "core/store/Store.h"
#include "core/store/StoreFiles.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakePlatform.h"
#include "support/FileMode.h"
#include "support/ReadableText.h"

namespace {

/// A test home that stands for the user's own folders, and a separate temporary root for the preview:
/// TMPDIR, HOME and the XDG folders point at them for the test's length.
class FilmPreviewFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before anything can fail, as TearDown restores it even when SetUp stops early.
        previousLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        // Both folders are checked before any variable is changed. If one is invalid, saved is
        // still empty and TearDown leaves the environment alone.
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(temporary.isValid());
        for (const char* name : {"TMPDIR", "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            saved[name] = qgetenv(name);
        }
        // Outside the test home on purpose: a preview folder created under TMPDIR then never shows
        // up in a snapshot of the home.
        qputenv("TMPDIR", temporary.path().toUtf8());
        qputenv("HOME", (home.path() + QStringLiteral("/home")).toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    }

    void TearDown() override
    {
        for (const auto& [name, value] : saved) {
            // qgetenv() returns a null array for a variable that was not set, which differs from
            // one set to an empty value. The first must be removed again, not set to empty.
            if (value.isNull()) {
                qunsetenv(name.c_str());
            } else {
                qputenv(name.c_str(), value);
            }
        }
        QLocale::setDefault(previousLocale);
    }

    // The user's own folders as the preview is told of them, all rooted in the test home.
    Paths real() const { return Paths::under(home.path()); }

    // Leaves beforeStore unset; the test of a failed write fills it in.
    FilmPreviewSetup setup() { return FilmPreviewSetup{*fakes, real()}; }

    // Opens a session that is expected to succeed. A refusal is recorded as a failure with its
    // status and message and gives null, so callers assert the result before using it. ADD_FAILURE
    // is used because ASSERT cannot appear in a function that returns a value.
    std::unique_ptr<FilmPreviewSession> openSession()
    {
        auto opened = FilmPreviewSession::open(setup());
        if (auto* refusal = std::get_if<FilmPreviewRefusal>(&opened)) {
            ADD_FAILURE() << "refused with " << refusal->status << ": " << refusal->message.toStdString();
            return nullptr;
        }
        return std::move(std::get<std::unique_ptr<FilmPreviewSession>>(opened));
    }

    /// Writes `bytes` to `relative` under the test home.
    void put(const QString& relative, const QByteArray& bytes) const
    {
        const QString path = home.path() + QLatin1Char('/') + relative;
        // Opening a QFile for writing does not create missing folders, so the parents are made
        // first.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    /// Every entry under `root`: its path, then its content's hash and modification time for a file.
    static std::map<QString, QString> snapshot(const QString& root)
    {
        std::map<QString, QString> entries;
        // Hidden and System bring in dot files and broken links, so a stray entry of either kind
        // is noticed too.
        QDirIterator it(root,
                        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info(path);
            // Permissions are recorded for folders as well, so a mere change of mode makes two
            // snapshots differ.
            QString mark = QString::number(info.permissions());
            if (info.isFile()) {
                QFile file(path);
                if (file.open(QIODevice::ReadOnly)) {
                    // The time catches a file rewritten with the same bytes, which the hash alone
                    // would miss.
                    mark += QLatin1Char(' ')
                            + QString::fromLatin1(
                                QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex())
                            + QLatin1Char(' ') + info.lastModified().toString(Qt::ISODateWithMs);
                }
            }
            entries[path] = mark;
        }
        return entries;
    }

    // Finds a top-level menu by its exact title, or gives null.
    static QMenu* menu(QMainWindow& window, const QString& title)
    {
        for (QAction* action : window.menuBar()->actions()) {
            if (action->text() == title) {
                return action->menu();
            }
        }
        return nullptr;
    }

    // Finds an entry by its exact title, or gives null.
    static QAction* item(QMenu* menu, const QString& title)
    {
        for (QAction* action : menu->actions()) {
            if (action->text() == title) {
                return action;
            }
        }
        return nullptr;
    }

    QTemporaryDir home;
    QTemporaryDir temporary;
    // Made with the fixture itself, before SetUp, and set to a fixed instant so that dates do not
    // depend on the day of the run.
    std::unique_ptr<FakePlatform> fakes = [] {
        std::unique_ptr<FakePlatform> made = makeFakePlatform();
        made->clock().setNow(QDateTime(QDate(2026, 10, 30), QTime(9, 0), Qt::UTC));
        return made;
    }();
    // Refers into fakes, so it must stay declared after it: members are initialised in order of
    // declaration.
    FakeClock& clock = fakes->clock();
    // The variables' values from before the test; a null value marks one that was not set.
    std::map<std::string, QByteArray> saved;
    QLocale previousLocale;
};

TEST_F(FilmPreviewFixture, OpensAPrivateFolderOfFictionalDataAndEveryPageShowsOnIt)
{
    std::unique_ptr<FilmPreviewSession> session = openSession();
    ASSERT_TRUE(session);

    const QFileInfo folder(session->folder());
    // Canonical paths on both sides, because the temporary root may itself be reached through a
    // link.
    EXPECT_EQ(QFileInfo(folder.path()).canonicalFilePath(), QFileInfo(temporary.path()).canonicalFilePath());
    EXPECT_TRUE(folder.fileName().startsWith(QLatin1String(FilmPreview::folderPrefix)));
    // Octal 0700: read, write and enter for the owner, nothing for group or others.
    EXPECT_EQ(FileMode::of(session->folder()), 0700);

    // What the store publishes is what it reads back from the folder.
    Store& store = session->store();
    const Config& config = store.config();
    ASSERT_EQ(config.steps.size(), 3U);
    EXPECT_EQ(config.steps[0].kind, StepKind::bullets);
    EXPECT_EQ(config.steps[0].items.size(), 3);
    EXPECT_EQ(config.steps[1].title, QStringLiteral("Respirer deux minutes"));
    EXPECT_EQ(config.steps[2].icon, QStringLiteral("book"));
    ASSERT_EQ(config.programs.size(), 2U);
    EXPECT_FALSE(config.programs[0].enabled || config.programs[1].enabled);
    // The configuration holds a hash and a salt, not the code, so the fictional code is checked by
    // verifying it against them.
    EXPECT_TRUE(Emergency::verify(QLatin1String(FilmPreview::fictionalCode),
                                  {config.emergencyCodeHash, config.emergencySalt}));
    EXPECT_EQ(config.lockLook.background, QStringLiteral("gradient"));
    EXPECT_TRUE(store.state().onboarded);
    EXPECT_TRUE(store.state().trialPassed);
    QFile journal(QDir(session->folder()).filePath(QStringLiteral("journal.md")));
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    EXPECT_TRUE(journal.readAll().contains("Avancer sur ma proposition fictive"));
    // The same sentence is expected in the journal file and in the next-action model, which ties
    // what is shown to what is on disk.
    EXPECT_EQ(session->nextAction().action(), QStringLiteral("Avancer sur ma proposition fictive"));

    // A second preview never shares the first one's folder.
    std::unique_ptr<FilmPreviewSession> other = openSession();
    ASSERT_TRUE(other);
    EXPECT_NE(other->folder(), session->folder());
    // Closes the second session, leaving the first as the only one behind the window.
    other.reset();

    FilmPreviewWindow window(*session);
    window.resize(980, 760);
    window.show();
    QMenu* pages = menu(window, QStringLiteral("Fenêtre"));
    ASSERT_NE(pages, nullptr);
    // One entry per page, so the loop below can reach each page through the menu.
    ASSERT_EQ(pages->actions().size(), static_cast<qsizetype>(Pages::all.size()));
    for (const bool dark : {true, false}) {
        window.setDark(dark);
        for (const Page page : Pages::all) {
            QAction* choice = item(pages, Pages::title(page));
            ASSERT_NE(choice, nullptr) << Pages::id(page).toStdString();
            choice->trigger();
            QWidget* shown = window.frame().detail().currentWidget();
            ASSERT_NE(shown, nullptr);
            // Compares with the frame's own widget for that page, so a menu entry wired to another
            // page fails here.
            EXPECT_EQ(shown, window.frame().pageWidget(page));
            // A page must come up with its real content, not with the empty-state view in its
            // place.
            EXPECT_EQ(qobject_cast<EmptyStateView*>(shown), nullptr) << Pages::id(page).toStdString();
            EXPECT_TRUE(readsCleanly(
                window,
                QStringLiteral("film-preview-%1-%2")
                    .arg(Pages::id(page), dark ? QStringLiteral("dark") : QStringLiteral("light"))));
        }
    }
}

TEST_F(FilmPreviewFixture, LeavesTheUsersOwnFoldersUntouched)
{
    // The user's own data, preferences and a running commitment, which the preview must neither change
    // nor obey.
    const Paths own = real();
    // put() takes paths relative to the home while Paths gives full ones, hence the conversion.
    put(QDir(home.path()).relativeFilePath(own.storeDirectory()) + QStringLiteral("/config.json"),
        R"({"enabled": false, "steps": []})");
    put(QDir(home.path()).relativeFilePath(own.userDefaultsFile()), "[General]\nlanguage=en\n");
    Engagement commitment;
    // Active by the fake clock, from yesterday until 30 days ahead. If the preview read this file,
    // the commitment checks below would find one.
    commitment.since = clock.now().addDays(-1);
    commitment.until = clock.now().addDays(30);
    put(QDir(home.path()).relativeFilePath(own.engagementFile()),
        QJsonDocument(commitment.toJson()).toJson());
    // Taken after the last put(), so it holds just the user's files as they stood before the
    // preview opened.
    const std::map<QString, QString> before = snapshot(home.path());

    {
        // The session and its window live in this inner block, so whatever they write while
        // closing happens before the final snapshot.
        std::unique_ptr<FilmPreviewSession> session = openSession();
        ASSERT_TRUE(session);
        EXPECT_FALSE(session->folder().startsWith(home.path()));
        EXPECT_FALSE(session->store().activeCommitment().has_value());
        EXPECT_FALSE(session->model().commitment().engagement().has_value());

        FilmPreviewWindow window(*session);
        window.show();
        // Visits each page in turn, so anything a page loads or saves on being shown counts as
        // well.
        for (const Page page : Pages::all) {
            session->model().navigation().setPage(page);
            QCoreApplication::processEvents();
        }
        // Edits, the test run of the lock and the next action all stay in the preview's folder.
        Config changed = session->store().config();
        changed.why = QStringLiteral("Pour essayer");
        EXPECT_TRUE(session->pages().commit(changed));
        window.frame().trialButton().click();
        session->nextAction().setAction(QStringLiteral("Autre action fictive"));
        session->nextAction().save();

        // An export aimed at the user's own data is refused as one aimed at the preview's.
        const QString ownConfig = own.storeDirectory() + QStringLiteral("/config.json");
        // The path names an existing file of the user's, so an export that went through would
        // change its hash in the final snapshot.
        SettingsTransfer::exportTo(session->pages(), ownConfig);
        EXPECT_EQ(session->model().backup().backupMessage(),
                  QStringLiteral("Choisis un dossier en dehors des données de Zelmar."));
        // The store and secrets folders are closed to exports, but the home around them is not:
        // the rule covers data folders, not everything under the root. These calls only ask and
        // write no file.
        EXPECT_FALSE(session->pages().mayExportTo(own.storeDirectory() + QStringLiteral("/zelmar.md")));
        EXPECT_FALSE(session->pages().mayExportTo(own.secretsDirectory() + QStringLiteral("/zelmar.md")));
        EXPECT_TRUE(session->pages().mayExportTo(home.path() + QStringLiteral("/zelmar.md")));
    }

    EXPECT_EQ(snapshot(home.path()), before);
}

TEST_F(FilmPreviewFixture, RefusesTheUsersFoldersAndStopsWhenItCannotWrite)
{
    const Paths own = real();
    // The folders have to exist, or the link and the temporary roots below would point at nothing.
    ASSERT_TRUE(QDir().mkpath(own.storeDirectory()));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(own.userDefaultsFile()).path()));
    ASSERT_TRUE(QDir().mkpath(own.secretsDirectory() + QStringLiteral("/tmp")));
    // A temporary folder that is a link into the user's preferences folder.
    const QString linked = temporary.path() + QStringLiteral("/linked");
    ASSERT_TRUE(QFile::link(QFileInfo(own.userDefaultsFile()).path(), linked));

    // Each case sets a temporary root, an optional hook run on the preview's folder, and the
    // refusal expected. A root inside the user's folders gives status 2 with an empty message; a
    // failed write gives status 1 with a message.
    const struct
    {
        const char* name;
        QString tempRoot;
        std::function<void(const QString&)> beforeStore;
        int status;
        QString message;
    } cases[] = {
        {"temporary folder is the store", own.storeDirectory(), {}, 2, {}},
        {"temporary folder inside the secrets", own.secretsDirectory() + QStringLiteral("/tmp"), {}, 2, {}},
        {"temporary folder links into the preferences", linked, {}, 2, {}},
        {"settings cannot be written",
         temporary.path(),
         [](const QString& folder) {
             // A cloud restore left half-way: the store writes nothing until it is settled.
             QFile marker(QDir(folder).filePath(QLatin1String(StoreFiles::pendingRestoreName)));
             ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
             marker.write("{}");
         },
         1,
         QStringLiteral("Aperçu interrompu : écriture des réglages fictifs impossible.")},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Replaces the root for this case only; the next case sets its own and TearDown restores
        // the original value.
        qputenv("TMPDIR", test.tempRoot.toUtf8());
        // Taken anew for each case, so a change is reported under the case that caused it.
        const std::map<QString, QString> before = snapshot(home.path());
        FilmPreviewSetup with = setup();
        with.beforeStore = test.beforeStore;
        auto opened = FilmPreviewSession::open(std::move(with));
        const auto* refusal = std::get_if<FilmPreviewRefusal>(&opened);
        // Points into opened, which therefore has to outlive the checks below.
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(refusal->status, test.status);
        EXPECT_EQ(refusal->message, test.message);
        // Holds for the refused roots as well: the preview must back out before it creates
        // anything in them.
        EXPECT_EQ(snapshot(home.path()), before);
    }

    // Pairs a folder with whether it counts as inside the user's own. A path need not exist to be
    // inside, as "deeper/still" shows. "<store> copy" merely starts with the same characters, so a
    // plain prefix test would get it wrong. The last one is inside only once the link is resolved.
    const struct
    {
        QString folder;
        bool inside;
    } places[] = {
        {own.storeDirectory(), true},
        {own.storeDirectory() + QStringLiteral("/deeper/still"), true},
        {own.storeDirectory() + QStringLiteral(" copy"), false},
        {QFileInfo(own.userDefaultsFile()).path() + QStringLiteral("/x"), true},
        {temporary.path(), false},
        {linked + QStringLiteral("/x"), true},
    };

    for (const auto& place : places) {
        EXPECT_EQ(FilmPreview::insideRealFolders(place.folder, own), place.inside)
            << place.folder.toStdString();
    }
}

TEST_F(FilmPreviewFixture, MenusSwitchPagesAndColoursAndTheTrialStaysInTheWindow)
{
    std::unique_ptr<FilmPreviewSession> session = openSession();
    ASSERT_TRUE(session);
    FilmPreviewWindow window(*session);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zelmar — Aperçu complet fictif"));

    QMenu* pages = menu(window, QStringLiteral("Fenêtre"));
    ASSERT_NE(pages, nullptr);
    const QList<QAction*> items = pages->actions();
    for (qsizetype index = 0; index < items.size(); ++index) {
        // The first nine entries get Ctrl+1 to Ctrl+9: index 0 gives Key_1 and index 8 gives
        // Key_9. From index 9 on there is no digit left, so the shortcut is empty.
        EXPECT_EQ(items[index]->shortcut(),
                  index < 9 ? QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + index))
                            : QKeySequence())
            << items[index]->text().toStdString();
    }
    item(pages, QStringLiteral("Statistiques"))->trigger();
    EXPECT_EQ(session->model().navigation().page(), Page::stats);
    item(pages, QStringLiteral("Général"))->trigger();
    EXPECT_EQ(session->model().navigation().page(), Page::general);

    // Light, then the next-action window opened later in the colours on show, then dark for both.
    QMenu* colours = menu(window, QStringLiteral("Apparence"));
    ASSERT_NE(colours, nullptr);
    item(colours, QStringLiteral("Clair"))->trigger();
    EXPECT_EQ(FilmTheme::appearanceOf(window.palette()), Appearance::light);
    // Two calls: openNextAction() returns the action to run, and the second pair of parentheses
    // runs it.
    session->model().openNextAction()();
    ASSERT_NE(window.actionWindow(), nullptr);
    EXPECT_EQ(window.actionWindow()->windowTitle(), QStringLiteral("Prochaine action — exemple fictif"));
    // The window did not exist when light was chosen, so it must take the current colours as it
    // opens. The switch to dark below then has to reach a window that is already open.
    EXPECT_EQ(FilmTheme::appearanceOf(window.actionWindow()->palette()), Appearance::light);
    item(colours, QStringLiteral("Sombre"))->trigger();
    EXPECT_EQ(FilmTheme::appearanceOf(window.palette()), Appearance::dark);
    EXPECT_EQ(FilmTheme::appearanceOf(window.actionWindow()->palette()), Appearance::dark);

    // The lock's test run, from the window or from a page, shows the in-window preview, named for the
    // preview, and raises no lock; the status bar says nothing of a lock.
    window.frame().trialButton().click();
    EXPECT_EQ(session->model().looks().previewTitle(), QStringLiteral("Zelmar fictif"));
    ASSERT_NE(window.frame().previewSheet(), nullptr);
    EXPECT_TRUE(window.frame().previewSheet()->isVisible());
    // startTrial is a callable that may be unset, so it is checked before it is called. It is the
    // way pages start the trial, apart from the frame's button.
    ASSERT_TRUE(session->pages().startTrial);
    session->pages().startTrial();
    EXPECT_FALSE(session->lockRaised());
    // The hook itself is unset, rather than set and returning an empty text.
    EXPECT_FALSE(session->window().frameHooks().statusLine);
}

TEST_F(FilmPreviewFixture, TheSystemPagesAndTheConnectionFormsAreShownReadOnly)
{
    std::unique_ptr<FilmPreviewSession> session = openSession();
    ASSERT_TRUE(session);
    FilmPreviewWindow window(*session);
    window.show();
    QMenu* pages = menu(window, QStringLiteral("Fenêtre"));
    ASSERT_NE(pages, nullptr);

    // A system page's stages do not take input, while moving between them still works; the others do.
    for (const Page page : Pages::all) {
        SCOPED_TRACE(Pages::id(page).toStdString());
        item(pages, Pages::title(page))->trigger();
        // The five pages whose content is read-only in the preview; the model's readOnly() must
        // agree for every page, these and the others.
        const bool system = page == Page::schedule || page == Page::engagement || page == Page::stats
                            || page == Page::connections || page == Page::general;
        EXPECT_EQ(session->model().readOnly(page), system);
        // A page can hold more than one flow, as the engagement page does with its idle and active
        // ones, so each is checked.
        for (RitualPageFlow* flow : window.frame().pageWidget(page)->findChildren<RitualPageFlow*>()) {
            EXPECT_TRUE(flow->stages().currentWidget()->isEnabled()) << "a read-only stage still scrolls";
            // Only the inner content is disabled. Disabling the stage around it would also stop
            // scrolling, since a disabled widget disables its children.
            EXPECT_EQ(flow->currentContent()->isEnabled(), !system);
            // The header and the Précédent/Suivant buttons sit outside the content and keep working.
            EXPECT_TRUE(flow->isEnabled());
        }
    }

    // Connections: the tool cards and the bars work, the content under the grid and each tool's form do not.
    QWidget* connections = window.frame().pageWidget(Page::connections);
    item(pages, Pages::title(Page::connections))->trigger();
    auto* card = connections->findChild<QAbstractButton*>(QStringLiteral("tool-webhook"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isEnabled());
    for (QWidget* section : connections->findChildren<FormSection*>()) {
        // Hidden sections are skipped: the rule is about what the user can see and reach.
        if (section->isVisible()) {
            EXPECT_FALSE(section->isEnabled());
        }
    }
    // Opens the tool's form; the events are processed before its fields are collected, so the form
    // is on show by then.
    card->click();
    QCoreApplication::processEvents();
    const QList<QLineEdit*> fields = connections->findChildren<QLineEdit*>();
    // Without a field the loop below would pass without checking anything.
    ASSERT_FALSE(fields.isEmpty());
    for (QLineEdit* field : fields) {
        if (field->isVisible()) {
            // isEnabled() is also false when an ancestor is disabled, so this holds whether the
            // field or its whole form was switched off.
            EXPECT_FALSE(field->isEnabled()) << field->accessibleName().toStdString();
        }
    }
}

}  // namespace
