/*
 * Drives a settings page inside the application window that the base fixture builds: tests click
 * controls or change the models, then check the stored settings, the widgets and the sheets that
 * open. The fixture opens the page, and `show` moves it between stages. Work done off the window's
 * thread, such as reading an imported file, comes back through the event loop, so tests wait with
 * qWaitFor before checking it. Free helpers make oversized settings files, keep a pipe from
 * blocking, and measure or bound the process's memory.
 */
#include "app/views/film/general/GeneralPage.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/theme/AppPalette.h"
#include "app/viewmodels/pages/LanguageChoice.h"
#include "app/viewmodels/shared/DiagnosticsSection.h"
#include "app/viewmodels/shared/SettingsTransfer.h"
#include "app/views/film/PageFactory.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/LanguagePicker.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/CloudRecoverySection.h"
#include "app/views/shared/CredentialStatusView.h"
#include "app/views/shared/RitualPageFlow.h"
#include "app/views/window/SettingsRestoreSheet.h"
#include "app/views/window/SettingsSearchSheet.h"
#include "app/views/window/SupportReportSheet.h"
#include "core/model/ImportLimits.h"
#include "support/ReadableText.h"
#include "support/ViewState.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

// The base SetUp runs first because it provides the window, models and store that `open` and the
// tests use. When an assertion fails in SetUp, GoogleTest skips the test body, so tests can use
// `page` without checking it for null.
class GeneralPageTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        page = open<GeneralPage>(Page::general);
        ASSERT_NE(page, nullptr);
    }

    // Goes through the navigation model, lets events run, then checks that the page followed.
    // Stage values double as indexes in the stacked widget, so both orders have to stay the same.
    // A failed ASSERT leaves this helper only: the calling test carries on, with the failure
    // recorded.
    void show(GeneralModel::Stage stage)
    {
        model->navigation().setPageFlow(Page::general, stage);
        QCoreApplication::processEvents();
        ASSERT_EQ(page->flow().stages().currentIndex(), stage);
    }

    // Not owned: this is the widget that the window holds for the page.
    GeneralPage* page = nullptr;
};

/// Opens the pipe at `pipe` for writing whenever a reader waits on it, so that a reader stuck in opening it
/// comes back and the test fails instead of hanging.
class GeneralPipeWriter
{
public:
    // The thread starts in this list, and run() uses m_pipe and m_stop at once. Members are
    // initialised in the order of their declaration, so m_thread has to stay the last one.
    explicit GeneralPipeWriter(QByteArray pipe)
        : m_pipe(std::move(pipe))
        , m_thread([this] { run(); })
    {}

    // The flag comes before the join, or the loop would never end; the wait is about one 10 ms
    // pause. Without the join, destroying a running std::thread would terminate the process.
    ~GeneralPipeWriter()
    {
        m_stop = true;
        m_thread.join();
    }

    GeneralPipeWriter(const GeneralPipeWriter&) = delete;
    GeneralPipeWriter& operator=(const GeneralPipeWriter&) = delete;

private:
    void run()
    {
        while (!m_stop) {
            // With O_NONBLOCK this open fails at once while nobody reads the pipe, so the loop
            // itself cannot block. When it succeeds the reader's own open returns, and the close
            // that follows gives the reader an end of file instead of data.
            if (const int writer = ::open(m_pipe.constData(), O_WRONLY | O_NONBLOCK); writer >= 0) {
                ::close(writer);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    QByteArray m_pipe;
    // Atomic because the test's thread writes it while the other one reads it.
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

/// A line of /proc/self/status in kilobytes ("VmRSS", "VmHWM"), 0 when it cannot be read.
qint64 generalStatusKilobytes(const QByteArray& key)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The colon makes the key match a whole name. A line such as "VmRSS:   5120 kB" loses its
        // key and colon, is trimmed to "5120 kB", and its first word gives 5120.
        if (line.startsWith(QByteArray(key + ':'))) {
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return 0;
}

/// Bounds the process's address space to `kilobytes` while it lives.
class AddressSpaceBound
{
public:
    // Lowers the soft limit and leaves the hard one, which is what allows the destructor to raise
    // the soft limit again. An unlimited value compares as the largest number, and min keeps a
    // tighter limit that was already in place.
    explicit AddressSpaceBound(qint64 kilobytes)
    {
        ::getrlimit(RLIMIT_AS, &m_previous);
        rlimit bounded = m_previous;
        bounded.rlim_cur = std::min(m_previous.rlim_cur, rlim_t(kilobytes) * 1024);
        ::setrlimit(RLIMIT_AS, &bounded);
    }

    ~AddressSpaceBound() { ::setrlimit(RLIMIT_AS, &m_previous); }

    // A copy would lift the bound as soon as the first of the two was destroyed.
    AddressSpaceBound(const AddressSpaceBound&) = delete;
    AddressSpaceBound& operator=(const AddressSpaceBound&) = delete;

private:
    rlimit m_previous{};
};

/// A settings file just under the import's four megabytes whose `key` holds as many copies of `entry` as fit.
QByteArray filledToTheCap(const QByteArray& key, const QByteArray& entry)
{
    const QByteArray head = R"({"format":"zelmar-settings","version":1,"config":{")" + key + "\":[";
    const QByteArray tail = "]}}";
    // An entry costs its length plus a comma. For "programs" and "{}" the head is 62 bytes and the
    // tail 3, so (4194304 - 65) / 3 gives 1398079 entries. The last one has no comma, which makes
    // a file of 4194301 bytes, three under the cap.
    const qsizetype count = (4 * 1024 * 1024 - head.size() - tail.size()) / (entry.size() + 1);
    return head + QByteArray(entry + ",").repeated(count - 1) + entry + tail;
}

/// A settings file of `count` timed rituals of one timed step each, as small as such a file can be.
QByteArray manyRituals(int count)
{
    QByteArray programs;
    // The comma goes before each ritual but the first, which keeps the JSON valid, and the index
    // makes the names differ: R0, R1, R2.
    for (int i = 0; i < count; ++i) {
        programs += (i > 0 ? "," : "") + QByteArray(R"({"name":"R)") + QByteArray::number(i)
                    + R"(","startHour":7,"steps":[{"kind":"timer","title":"T","minutes":1}]})";
    }
    return R"({"format":"zelmar-settings","version":1,"config":{"programs":[)" + programs + "]}}";
}

TEST_F(GeneralPageTest, ReachableFromThePageListAndItsControlsSaveTheSettings)
{
    EXPECT_EQ(frame->pageWidget(Page::general), page);
    EXPECT_EQ(page->flow().stages().count(), 7);
    EXPECT_EQ(page->flow().stages().currentIndex(), 0);
    EXPECT_TRUE(page->styleCards()[0]->selected());

    QTest::mouseClick(page->appearanceCards()[2], Qt::LeftButton);
    EXPECT_EQ(store->config().appearance, u"dark"_s);
    EXPECT_TRUE(page->appearanceCards()[2]->selected());

    show(GeneralModel::personalisation);
    // Qt's key simulation only types ASCII.
    QTest::keyClicks(&page->firstName(), u"Lea"_s);
    EXPECT_EQ(store->config().firstName, u"Lea"_s);
    QTest::mouseClick(page->swatches()[3], Qt::LeftButton);
    EXPECT_EQ(store->config().accent, u"foret"_s);
    EXPECT_TRUE(page->swatches()[3]->isChecked());
    QTest::mouseClick(page->missedMarks()[1], Qt::LeftButton);
    EXPECT_EQ(store->config().missedMark, u"dot"_s);

    show(GeneralModel::languagePresence);
    LanguagePicker& language = page->languagePicker();
    EXPECT_FALSE(language.restartRow().isVisible());
    // The signal is emitted by hand, as if the user had picked the entry. Emitting it does not
    // move the box's own index, so the currentData check below shows that the choice came back to
    // the menu.
    language.menu().activated(language.menu().findData(u"en"_s));
    EXPECT_TRUE(language.restartRow().isVisible());
    EXPECT_EQ(language.menu().currentData().toString(), u"en"_s);
    page->showMenuBarIcon().click();
    EXPECT_FALSE(store->config().showMenuBarIcon);

    show(GeneralModel::reminder);
    page->reminderToggle().click();
    // Switching the reminder off also disables the field for its time.
    EXPECT_FALSE(store->config().reminderEnabled);
    EXPECT_FALSE(page->reminderTime().isEnabled());

    show(GeneralModel::data);
    // The window's fixture lists every page: the switch starts on.
    page->advancedMode().click();
    EXPECT_FALSE(store->config().advancedMode);
    EXPECT_FALSE(page->memorySection().isVisible());

    // Leaving and coming back from the list starts on the first stage.
    ASSERT_NE(open<QWidget>(Page::today), nullptr);
    // The same widget comes back, not a new one, so returning to the first stage is something the
    // visit has to do.
    EXPECT_EQ(open<GeneralPage>(Page::general), page);
    EXPECT_EQ(page->flow().stages().currentIndex(), 0);
}

TEST_F(GeneralPageTest, BackupButtonsExportImportAndStopDuringACommitment)
{
    show(GeneralModel::backups);
    EXPECT_FALSE(page->previousButton().isVisible());
    EXPECT_FALSE(page->backupMessage().isVisible());
    EXPECT_FALSE(page->cloudToggle().isEnabled());

    const QString path = root.path() + u"/"_s + SettingsTransfer::exportName();
    // This is the path the fixture's file dialogs answer with, so the import reads the file that
    // the export has just written.
    dialogs.fileNow = path;
    QTest::mouseClick(&page->exportButton(), Qt::LeftButton);
    EXPECT_TRUE(page->backupMessage().isVisible());
    EXPECT_EQ(page->backupMessage().text(), u"Réglages exportés : Réglages Zelmar.json"_s);
    QTest::mouseClick(&page->importButton(), Qt::LeftButton);
    // The click returns before the file has been read; the proposal to restore appears later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->backup().settingsRestore().has_value(); }));

    // Started yesterday, ends in 20 days and covers the seven weekdays, so it is in force whatever
    // day the fake clock shows. Import is then disabled, while export, which leaves the settings
    // as they are, stays available.
    Engagement engagement;
    engagement.since = fakeClock.now().addDays(-1);
    engagement.until = fakeClock.now().addDays(20);
    engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    model->commitment().setEngagement(engagement);
    EXPECT_FALSE(page->importButton().isEnabled());
    EXPECT_TRUE(page->exportButton().isEnabled());
}

TEST_F(GeneralPageTest, HostileFilesChosenForImportNeitherFreezeNorFillTheWindow)
{
    const QString pipe = root.path() + u"/pipe.json"_s;
    // Opening a named pipe for reading blocks until a writer opens it too, so doing that on the
    // window's thread would freeze the window.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString sparse = root.path() + u"/huge.json"_s;
    {
        QFile file(sparse);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Resizing an empty file gives it a size of 1 GiB with next to nothing on disk; loading it
        // whole would still take that much memory.
        ASSERT_TRUE(file.resize(qint64(1) << 30));
    }
    const QString link = root.path() + u"/zero.json"_s;
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, link));
    const QString crafted = root.path() + u"/rituals.json"_s;
    {
        QFile file(crafted);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_GT(file.write(manyRituals(5000)), 0);
    }

    // A reading without bounds ends in an allocation failure here, not in the machine running out of memory.
    const AddressSpaceBound bound(generalStatusKilobytes("VmSize") + 2 * 1024 * 1024);
    // The peak resident size starts again from here.
    QFile clearRefs(u"/proc/self/clear_refs"_s);
    // On Linux, writing "5" here resets the peak resident size, VmHWM, to the current one. Where
    // that is refused, the end of the test falls back on VmRSS.
    const bool peakReset = clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
    // Closing flushes QFile's buffer, so the reset reaches the kernel before the starting size is
    // read on the next line.
    clearRefs.close();
    const qint64 before = generalStatusKilobytes("VmRSS");

    show(GeneralModel::backups);
    const GeneralPipeWriter writer(QFile::encodeName(pipe));
    // The window reads nothing on the click: the answer comes later through its event loop, from the reading
    // off its thread.
    const auto choose = [&](const QString& path, const std::function<bool()>& answered) {
        // `answered` has to be false on entry, so callers first clear what the previous round
        // left. The check right after the click shows that nothing was read in the click itself;
        // the wait then allows 20 seconds.
        dialogs.fileNow = path;
        QTest::mouseClick(&page->importButton(), Qt::LeftButton);
        EXPECT_FALSE(answered());
        return QTest::qWaitFor(answered, 20000);
    };
    // A pipe that delivers nothing, a device that never ends, a link to that device and a file of
    // 1 GiB: the four get the same refusal and no proposal to restore.
    for (const QString& path : {pipe, u"/dev/zero"_s, link, sparse}) {
        SCOPED_TRACE(path.toStdString());
        model->backup().setBackupMessage(std::nullopt);
        ASSERT_TRUE(choose(path, [&] { return model->backup().backupMessage().has_value(); }));
        EXPECT_EQ(page->backupMessage().text(), u"Ce fichier n'est pas une sauvegarde de Zelmar."_s);
        EXPECT_FALSE(model->backup().settingsRestore());
    }

    // Thousands of rituals are cut to what a person could make, the page says so, and the rituals' page
    // opens on what was kept.
    ASSERT_TRUE(choose(crafted, [&] { return frame->restoreSheet() != nullptr; }));
    EXPECT_TRUE(page->backupMessage().text().startsWith(u"Fichier ramené aux limites de Zelmar : "_s));
    EXPECT_TRUE(page->backupMessage().text().contains(u"zelmars laissés de côté (100 au plus)"_s));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->restoreSheet()));
    QTest::mouseClick(&frame->restoreSheet()->confirmButton(), Qt::LeftButton);
    // Of the 5000 rituals offered, exactly the limit is kept, not fewer.
    ASSERT_EQ(store->config().programs.size(), std::size_t(ImportLimits::maxRituals));
    ASSERT_NE(open<QWidget>(Page::ritual), nullptr);

    // Within the size cap, millions of empty rituals or of one weekday: cut in the text, never decoded, and
    // the preview names each day once.
    const std::pair<const char*, const char*> filled[] = {{"programs", "{}"}, {"activeWeekdays", "3"}};
    // The helper fits about 1.4 million copies of "{}" or 2.1 million copies of "3" in one file.
    for (const auto& [key, entry] : filled) {
        SCOPED_TRACE(key);
        const QString path = root.path() + u"/filled.json"_s;
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_GT(file.write(filledToTheCap(key, entry)), 4000000);
        }
        // A proposal left from the previous round would already satisfy the condition awaited
        // below.
        model->backup().setSettingsRestore(std::nullopt);
        model->backup().setBackupMessage(std::nullopt);
        show(GeneralModel::backups);
        ASSERT_TRUE(choose(path, [&] { return model->backup().settingsRestore().has_value(); }));
        EXPECT_TRUE(model->backup().backupMessage().value_or(QString()).startsWith(
            u"Fichier ramené aux limites de Zelmar : "_s))
            << model->backup().backupMessage().value_or(QString()).toStdString();
        EXPECT_LE(model->backup().settingsRestore()->imported.programs.size(),
                  std::size_t(ImportLimits::maxRituals));
        EXPECT_LE(model->backup().settingsRestore()->imported.activeWeekdays.size(), 7u);
    }
    model->backup().setSettingsRestore(std::nullopt);
    // The peak since the reset also catches memory that was taken and given back in between, which
    // the current size would miss. The bound is 200 MiB, about a fifth of the 1 GiB file.
    const qint64 grown = generalStatusKilobytes(peakReset ? "VmHWM" : "VmRSS") - before;
    EXPECT_LT(grown, 200 * 1024) << "kilobytes";
}

TEST_F(GeneralPageTest, TheBackupStageOpensOnTheKeyProtectionWhoseRetryReloadsTheDraft)
{
    // The Dock has no counterpart on this desktop: the presence section offers only the tray icon.
    show(GeneralModel::languagePresence);
    // A button can carry its name as visible text or for screen readers alone, so both are
    // checked.
    for (const QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        EXPECT_NE(button->accessibleName(), u"Afficher dans la barre des tâches"_s);
        EXPECT_NE(button->text(), u"Afficher dans la barre des tâches"_s);
    }

    show(GeneralModel::backups);
    // Key protection, the recovery of the synced copies, the settings file, then the synced copy switch.
    const auto top = [&](const QWidget* widget) {
        return widget->mapTo(page, QPoint()).y();
    };
    CredentialStatusView& keys = page->credentialStatus();
    const auto* recovery = page->findChild<QWidget*>(u"cloud-recovery"_s);
    ASSERT_NE(recovery, nullptr);
    EXPECT_LT(top(&keys), top(recovery));
    EXPECT_LT(top(recovery), top(&page->settingsSection()));
    EXPECT_LT(top(&page->settingsSection()), top(&page->backupSection()));
    EXPECT_EQ(keys.retryAccessButton(), nullptr);

    // The vault is set to fail first; the draft change that follows is what makes the store run
    // into the failure and report it.
    vault->loadFailure = CredentialVault::Failure::unreadable;
    Config changed = model->settingsDraft().draft();
    changed.why = u"raté"_s;
    model->settingsDraft().setDraft(changed);
    ASSERT_TRUE(store->credentialError());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return keys.retryAccessButton() != nullptr && keys.retryAccessButton()->isVisible(); }));

    // Retrying while the vault still refuses keeps the warning; once it reads, the reassuring line returns.
    keys.retryAccessButton()->click();
    QCoreApplication::processEvents();
    // The button is asked for again after each retry instead of being kept in a variable, because
    // it comes and goes with the error.
    ASSERT_TRUE(QTest::qWaitFor([&] { return keys.retryAccessButton() != nullptr; }));
    vault->loadFailure.reset();
    keys.retryAccessButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return keys.retryAccessButton() == nullptr; }));
    EXPECT_FALSE(store->credentialError());
    // After the successful retry the draft and the stored settings agree again.
    EXPECT_EQ(model->settingsDraft().draft(), store->config());
}

TEST_F(GeneralPageTest, TheDiagnosticListsNineChecksWhoseLinksOpenTheirPages)
{
    show(GeneralModel::diagnostic);
    // Direct children only, or the labels and buttons inside the rows would be counted as rows.
    const QList<QWidget*> rows = page->checkRows().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(rows.size(), 9);
    // No emergency code yet: its row links to the emergency page.
    auto* link = rows[3]->findChild<QPushButton*>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), u"Choisir mon code"_s);
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(model->navigation().page(), Page::emergency);
}

TEST_F(GeneralPageTest, AFixLinkKeepsTheKeyboardWhileTheDiagnosticIsReadAgain)
{
    frame->activateWindow();
    // hasFocus() is true only in the active window, so the focus checks below need the window to
    // be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    show(GeneralModel::diagnostic);
    // A QPointer becomes null when its button is destroyed, so the assertion after the three
    // changes catches a refresh that rebuilt the row, where a raw pointer would dangle.
    QPointer<QPushButton> link;
    for (QPushButton* button : page->checkRows().findChildren<QPushButton*>()) {
        if (button->text() == u"Choisir mon code"_s) {
            link = button;
        }
    }
    ASSERT_TRUE(link);
    link->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(link->hasFocus());

    // A draft edit, the login agent's answer and a new anomaly each read the diagnostic again.
    Config draft = model->settingsDraft().draft();
    // Events are processed after each of the three changes, so that the refreshes run one by one
    // instead of possibly merging into one.
    draft.why = u"Pour moi"_s;
    model->settingsDraft().setDraft(draft);
    QCoreApplication::processEvents();
    model->systemChecks().setAgentLoaded(true);
    QCoreApplication::processEvents();
    progress([&](AppState& s) {
        s.anomalies.push_back({fakeClock.now().addDays(-1), Anomaly::Kind::clockBack, 12, false});
    });
    QCoreApplication::processEvents();
    ASSERT_TRUE(link) << "the row kept its link";
    EXPECT_EQ(QApplication::focusWidget(), link.data());
    // The key goes to whatever holds the focus, not to `link` by name; Space presses a focused
    // button, so reaching the emergency page shows the link still works.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(model->navigation().page(), Page::emergency);
}

TEST_F(GeneralPageTest, ScreenshotsOfEachStageInLightAndDark)
{
    configure([](Config& c) { c.resetHour = 7; });
    // Fills in state that some stages show only on condition: anomalies, a backup message and a
    // language change that calls for a restart.
    progress([&](AppState& s) {
        s.anomalies.push_back({fakeClock.now().addDays(-2), Anomaly::Kind::clockBack, 14, true});
        s.anomalies.push_back({fakeClock.now().addDays(-1), Anomaly::Kind::missedLaunch, 0, false});
    });
    model->backup().setBackupMessage(u"Réglages exportés : Réglages Zelmar.json"_s);
    model->languageSetting().setLanguage(u"en"_s);
    model->systemChecks().setAgentLoaded(false);
    for (const QSize& size : windowSizes(1000)) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            const QString look = dark ? u"dark"_s : u"light"_s;
            frame->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
            // Counts through the stage values, so they have to stay contiguous, and a stage added
            // after `data` needs a new upper bound. The stage number becomes part of the picture's
            // name.
            for (int stage = GeneralModel::appearance; stage <= GeneralModel::data; ++stage) {
                show(static_cast<GeneralModel::Stage>(stage));
                const QString name = u"general/%1-%2"_s.arg(stage).arg(look);
                EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
            }
        }
    }
    // An empty palette makes the window follow the inherited colours again.
    frame->setPalette(QPalette());
}

// The welcome shows the compact form; both forms follow one choice, so a change made in one shows in the
// other.
TEST_F(GeneralPageTest, TheCompactPickerKeepsItsWidthAndOffersTheRestart)
{
    int relaunched = 0;
    // Replaces the real restart with a counter, and is in place before the choice and the picker
    // are built from the context.
    context->relaunch = [&] {
        ++relaunched;
    };
    LanguageChoice choice(*context);
    LanguagePicker compact(choice, true, nullptr);
    // Far wider than the menu needs, so the check below shows that the menu keeps its natural
    // width instead of stretching.
    compact.resize(640, compact.sizeHint().height());
    compact.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&compact));
    EXPECT_FALSE(compact.restartRow().isVisible());
    EXPECT_EQ(compact.menu().width(), compact.menu().sizeHint().width());

    // Only the languages with texts are offered.
    EXPECT_EQ(compact.menu().count(), 3);
    compact.menu().activated(compact.menu().findData(u"en"_s));
    EXPECT_EQ(model->languageSetting().language(), u"en"_s);
    EXPECT_TRUE(compact.restartRow().isVisible());
    // The page's own picker was not touched; it shows the new language and the restart row because
    // both pickers follow the same setting.
    show(GeneralModel::languagePresence);
    EXPECT_EQ(page->languagePicker().menu().currentData().toString(), u"en"_s);
    EXPECT_TRUE(page->languagePicker().restartRow().isVisible());
    EXPECT_TRUE(readsCleanly(compact, u"general/compact-language"_s));

    QTest::mouseClick(&compact.restartButton(), Qt::LeftButton);
    EXPECT_EQ(relaunched, 1);
}

TEST_F(GeneralPageTest, TheKeyboardQuestionCanBeAnsweredAgainWhereTheDesktopHasOne)
{
    // The section stays hidden while the context has no function to ask the question. isHidden()
    // looks at the section itself, whereas isVisible() would also be false when its stage is not
    // on screen.
    EXPECT_TRUE(page->keyboardGrabSection().isHidden());
    int asked = 0;
    context->askKeyboardGrab = [&asked] {
        ++asked;
    };
    // Assigning a function to the context notifies nobody; the settings change is what makes the
    // page look again. The hour itself does not matter.
    configure([](Config& c) { c.resetHour = 8; });
    EXPECT_FALSE(page->keyboardGrabSection().isHidden());
    page->askKeyboardGrabButton().click();
    EXPECT_EQ(asked, 1);
}

TEST_F(GeneralPageTest, TheSearchLandsOnTheBackupSectionOfItsStage)
{
    // Starts on another stage, so that arriving on the backups stage proves a move.
    show(GeneralModel::personalisation);
    QTest::mouseClick(&frame->searchButton(), Qt::LeftButton);
    SettingsSearchSheet* search = frame->searchSheet();
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(&search->field(), u"sauvegarde"_s);
    ASSERT_EQ(search->resultButtons().size(), 3);
    EXPECT_EQ(search->resultButtons()[0]->text(), u"Général › Sauvegarde"_s);
    // Return in the search field opens the first result, without the keyboard leaving the field.
    QTest::keyClick(&search->field(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->searchSheet() == nullptr; }));
    EXPECT_EQ(page->flow().stages().currentIndex(), GeneralModel::backups);
    // The target is cleared once the page has dealt with it, so the section's position is checked
    // after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->navigation().searchTarget(); }));
    EXPECT_TRUE(page->backupSection().isVisible());
    // isVisible() stays true for a widget scrolled out of view, but its visible region is then
    // empty; the height shows that the section was really brought into sight.
    EXPECT_TRUE(page->backupSection().visibleRegion().boundingRect().height() > 0);

    // A later visit from the list starts on the first stage again.
    ASSERT_NE(open<QWidget>(Page::today), nullptr);
    ASSERT_EQ(open<GeneralPage>(Page::general), page);
    EXPECT_EQ(page->flow().stages().currentIndex(), 0);
}

TEST_F(GeneralPageTest, TheSearchForTheLanguageLandsOnItsStage)
{
    show(GeneralModel::appearance);
    QTest::mouseClick(&frame->searchButton(), Qt::LeftButton);
    SettingsSearchSheet* search = frame->searchSheet();
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(&search->field(), u"langue"_s);
    ASSERT_FALSE(search->resultButtons().empty());
    EXPECT_EQ(search->resultButtons()[0]->text(), u"Général › Langue"_s);
    QTest::keyClick(&search->field(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->searchSheet() == nullptr; }));
    // The sheet closes and the stage changes from one key press, with no click on the page.
    EXPECT_EQ(page->flow().stages().currentIndex(), GeneralModel::languagePresence);
    EXPECT_TRUE(page->languagePicker().isVisible());
}

TEST_F(GeneralPageTest, TheRecoverySectionReadsTheLocalStateAgainAtEachVisit)
{
    show(GeneralModel::backups);
    auto* recovery = page->findChild<CloudRecoverySection*>();
    ASSERT_NE(recovery, nullptr);
    ASSERT_TRUE(recovery->isVisible());
    // Kept for comparison: the line has to change after the journal appears on disk.
    const QString before = recovery->localLine().text();

    // A journal written while the page is elsewhere shows at the next visit.
    QFile journal(store->journalPath());
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    // Written straight to the file, past the models, so it is the new visit that has to bring the
    // text up to date.
    journal.write("## 2026-03-10 — Matin\nUn mot.\n");
    journal.close();
    ASSERT_NE(open<QWidget>(Page::today), nullptr);
    ASSERT_EQ(open<GeneralPage>(Page::general), page);
    show(GeneralModel::backups);
    // Looked up again, because the stage's content may have been rebuilt since the first visit.
    recovery = page->findChild<CloudRecoverySection*>();
    ASSERT_NE(recovery, nullptr);
    // The journal is read off the window's thread.
    EXPECT_TRUE(QTest::qWaitFor([&] { return recovery->localLine().text() != before; }));
    EXPECT_EQ(recovery->localLine().text(), recovery->model().localMessage());
    // 06:00 UTC is 07:00 at home (Paris), whatever the machine's zone.
    EXPECT_EQ(recovery->inspectedLine().text(), u"Dernière lecture locale : 07:00"_s);
}

TEST_F(GeneralPageTest, AStageTheFlowComesBackToShowsWhatAFreshPageShows)
{
    show(GeneralModel::backups);
    auto* recovery = page->findChild<CloudRecoverySection*>();
    ASSERT_NE(recovery, nullptr);
    QTest::mouseClick(&recovery->listButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recovery->model().loading(); }));
    ASSERT_TRUE(recovery->model().message()) << "the listing says what it found";
    // A snapshot taken while the result of the listing is still on the stage.
    const QStringList listed = viewState(*page->flow().currentContent());

    show(GeneralModel::appearance);
    show(GeneralModel::reminder);
    show(GeneralModel::backups);
    QCoreApplication::processEvents();
    // Built on the same context, so the shared navigation puts it on the backups stage without
    // being told.
    GeneralPage fresh(*context);
    QCoreApplication::processEvents();
    ASSERT_EQ(fresh.flow().stages().currentIndex(), GeneralModel::backups);
    const QStringList shown = viewState(*page->flow().currentContent());
    // This check gives the next one its worth: had the listing left no trace in the snapshot,
    // matching a fresh page would show nothing about coming back.
    EXPECT_NE(shown, listed);
    EXPECT_EQ(shown, viewState(*fresh.flow().currentContent()));
}

TEST_F(GeneralPageTest, AnImportOpensThePreviewWhoseConfirmationRestores)
{
    // The hour is 6 in the exported file, then 9 in the current settings, so reading 6 after the
    // confirmation can only come from the restore.
    configure([](Config& c) { c.resetHour = 6; });
    const QString path = root.path() + u"/r.json"_s;
    SettingsTransfer::exportTo(*context, path);
    configure([](Config& c) { c.resetHour = 9; });
    SettingsTransfer::importFrom(*context, path, frame.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->restoreSheet() != nullptr; }));
    SettingsRestoreSheet* sheet = frame->restoreSheet();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    EXPECT_FALSE(sheet->failedLine().isVisible());
    EXPECT_FALSE(sheet->engagedLine().isVisible());
    QTest::mouseClick(&sheet->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(store->config().resetHour, 6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->restoreSheet() == nullptr; }));

    // Back to what the restore replaced, through the same sheet; Escape cancels.
    show(GeneralModel::backups);
    ASSERT_TRUE(page->previousButton().isVisible());
    QTest::mouseClick(&page->previousButton(), Qt::LeftButton);
    ASSERT_NE(frame->restoreSheet(), nullptr);
    // The restore kept what it replaced, the settings with hour 9, and offers them as the new
    // proposal.
    EXPECT_EQ(frame->restoreSheet()->preview().proposal().imported.resetHour, 9);
    QTest::keyClick(frame->restoreSheet(), Qt::Key_Escape);
    EXPECT_FALSE(model->backup().settingsRestore());
}

TEST_F(GeneralPageTest, ClosingTheReportSheetGivesTheKeyboardBackToItsButton)
{
    show(GeneralModel::diagnostic);
    QTest::mouseClick(&page->prepareButton(), Qt::LeftButton);
    ASSERT_NE(frame->reportSheet(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->reportSheet()));
    QTest::keyClick(frame->reportSheet(), Qt::Key_Escape);
    EXPECT_FALSE(model->support().supportReport());
    // The request goes down once the button has handled it; the focus itself is checked after
    // that, when the window is active.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->prepareButton().focusRequested(); }));
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    EXPECT_TRUE(page->prepareButton().hasFocus());
}

TEST_F(GeneralPageTest, APageBuiltUnderTheOpenReportStillTakesTheKeyboardBack)
{
    // A page made while the sheet is up (another layout, a page built later) never saw it open.
    show(GeneralModel::diagnostic);
    // Opens the report through the model, without a click on the button.
    page->model().diagnostics().prepareReport();
    ASSERT_NE(frame->reportSheet(), nullptr);
    // Made without a parent, so the unique_ptr is its sole owner and destroys it at the end of the
    // test.
    std::unique_ptr<QWidget> later(PageFactory::make(Page::general, *context, nullptr));
    auto* fresh = qobject_cast<GeneralPage*>(later.get());
    ASSERT_NE(fresh, nullptr);
    later->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(later.get()));
    model->support().setSupportReport(std::nullopt);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fresh->prepareButton().focusRequested(); }));
    // focusWidget() names the child that holds the focus or will hold it once its window is
    // active, so this window need not be activated, unlike with hasFocus() in the test above.
    EXPECT_EQ(later->focusWidget(), &fresh->prepareButton());
    // The request in the shared model has to be cleared too, not just the button's own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model->support().diagnosticFocusRequested(); }));
}

TEST_F(GeneralPageTest, ScreenshotsOfTheSheetsInLightAndDark)
{
    configure([](Config& c) { c.resetHour = 7; });
    for (const bool dark : {false, true}) {
        const QString look = dark ? u"dark"_s : u"light"_s;
        const QPalette palette = AppPalette::make(look, u"system"_s, QPalette());
        frame->setPalette(palette);

        SettingsTransfer::exportTo(*context, root.path() + u"/r.json"_s);
        SettingsTransfer::importFrom(*context, root.path() + u"/r.json"_s, frame.get());
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame->restoreSheet() != nullptr; }));
        // A separate window does not take over its parent's palette by default, so each sheet is
        // given the look explicitly.
        frame->restoreSheet()->setPalette(palette);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->restoreSheet()));
        EXPECT_TRUE(readsCleanly(*frame->restoreSheet(), u"general/restore-%1"_s.arg(look)));
        // Each sheet is dismissed before the next one opens, here by dropping the proposal it
        // shows.
        model->backup().setSettingsRestore(std::nullopt);

        page->model().diagnostics().prepareReport();
        ASSERT_NE(frame->reportSheet(), nullptr);
        frame->reportSheet()->setPalette(palette);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->reportSheet()));
        EXPECT_TRUE(readsCleanly(*frame->reportSheet(), u"general/report-%1"_s.arg(look)));
        QTest::keyClick(frame->reportSheet(), Qt::Key_Escape);
        EXPECT_FALSE(model->support().supportReport());

        model->navigation().setSearchPresented(true);
        ASSERT_NE(frame->searchSheet(), nullptr);
        frame->searchSheet()->setPalette(palette);
        // Typing part of a word fills the sheet with results for the picture.
        QTest::keyClicks(&frame->searchSheet()->field(), u"sauve"_s);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->searchSheet()));
        EXPECT_TRUE(readsCleanly(*frame->searchSheet(), u"general/search-%1"_s.arg(look)));
        model->navigation().setSearchPresented(false);
        // Lets the search sheet finish closing before the next look starts.
        QCoreApplication::processEvents();
    }
    frame->setPalette(QPalette());
}

}  // namespace
