/*
 * Drives the LifeOS tool of the connections page through its own buttons and checks what each
 * stage shows and sends. A test fills the outbox, opens a stage with openStage() and works on the
 * widgets found there. Resending requests and reading a day go to functions that note their
 * arguments and keep the completion, so a test sees the busy state first and ends it by calling
 * `finish` or `reply`. State changed through progress() while the page is open must reach the
 * widgets already on screen. The last test draws the sections at several window sizes in both
 * looks.
 */
#include <algorithm>

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/theme/AppPalette.h"
#include "app/views/film/connections/ConnectionsPage.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/lifeos/LifeOSHistoryBlock.h"
#include "app/views/shared/lifeos/LifeOSOverviewSection.h"
#include "app/views/shared/lifeos/LifeOSParts.h"
#include "app/views/shared/lifeos/LifeOSPendingPanel.h"
#include "app/views/shared/lifeos/LifeOSStatusRows.h"
#include "core/connections/LifeOSConnection.h"
#include "support/ReadableText.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

class LifeOSViewsTest : public WindowFixture
{
protected:
    // The configuration comes first because `account` is read from it, and item() addresses
    // requests to `account`. A failed assertion here also keeps the test's body from running, so
    // the tests use `page` without checking it again.
    void SetUp() override
    {
        WindowFixture::SetUp();
        configure([](Config& c) {
            c.lifeOSEnabled = true;
            c.lifeOSKey = u"lfos_live_abc"_s;
        });
        account = store->config().lifeOSDestinationID;
        // Never completes by itself: the panel stays in its sending state until the test calls
        // `finish`. Each call adds one set to `resent`, so its size counts the sends.
        context->resendLifeOS = [this](const std::set<QUuid>& ids, QObject*, std::function<void()> done) {
            resent.push_back(ids);
            finish = std::move(done);
        };
        // The completion waits in `reply`: a test hands it a reading, or none to play a failure.
        // Only the latest one is kept, so each click on the read button needs its reply before the
        // next click.
        context->readLifeOSDay = [this](const QString& day,
                                        const QString&,
                                        QObject*,
                                        std::function<void(std::optional<LifeOSOverview>, bool)> done) {
            readDays << day;
            reply = std::move(done);
        };
        page = open<ConnectionsPage>(Page::connections);
        ASSERT_NE(page, nullptr);
    }

    // Makes a request that has not been confirmed: receipt, sending time and error keep their
    // defaults. Without `destination` it belongs to the current account; the name of another
    // account makes it a held request.
    LifeOSItem item(const QString& title,
                    const QString& day,
                    const QString& kind = u"planning"_s,
                    std::optional<QString> destination = std::nullopt) const
    {
        LifeOSItem made;
        made.title = title;
        made.day = day;
        made.kind = kind;
        made.destinationID = destination ? destination : account;
        return made;
    }

    // Turns a request into a confirmed one, sent on the fixture's day at `hour` UTC whatever day
    // the request itself is for. The item is taken by value, so the caller's own copy stays
    // unconfirmed.
    static LifeOSItem received(LifeOSItem item, int hour, const QString& receipt = u"placed:09:00"_s)
    {
        item.sentAt = QDateTime(QDate(2026, 3, 27), QTime(hour, 0), Qt::UTC);
        item.receipt = receipt;
        return item;
    }

    /// An outbox with something of every kind: a failed and a held request, confirmed ones of two days.
    void fillOutbox()
    {
        LifeOSItem failed = item(u"Relire le chapitre trois"_s, u"2026-03-27"_s);
        failed.error = u"LifeOS n’a pas confirmé la demande : réessaie plus tard."_s;
        pendingMine = item(u"Préparer la réunion de lundi"_s, u"2026-03-27"_s, u"tache"_s);
        pendingHeld = item(u"Courir trente minutes"_s, u"2026-03-26"_s, u"planning"_s, u"ancien-compte"_s);
        // Tests reach the pending requests by position: 0 has failed, 1 waits for the current
        // account, 2 is addressed to another account. Changing this order changes what they click.
        progress([&](AppState& s) {
            s.lifeOSPending = {failed, pendingMine, pendingHeld};
            s.lifeOSSent = {received(item(u"Écrire une page"_s, u"2026-03-26"_s), 6),
                            received(item(u"Avancer sur le livre"_s, u"2026-03-27"_s, u"intention"_s),
                                     7,
                                     u"intention-added"_s),
                            received(item(u"Appeler Lou"_s, u"2026-03-27"_s, u"tache"_s),
                                     7,
                                     u"task:9B2F4C1E-0000-4000-8000-000000000001"_s)};
            // The recorded check carries the same key as the one SetUp() configures, so it stops
            // matching as soon as a test types another key.
            s = LifeOSConnection::record(
                u"ok"_s, 200, QDateTime(QDate(2026, 3, 27), QTime(5, 0), Qt::UTC), u"lfos_live_abc"_s, s);
        });
    }

    /// Opens the LifeOS tool on `stage`.
    void openStage(int stage)
    {
        // Each forward() moves one stage on from where choose() lands: 1 is the reading of the
        // day, 2 the summary with the outbox.
        page->model().choose(SetupTool::lifeos);
        for (int step = 0; step < stage; ++step) {
            page->model().forward();
        }
        QCoreApplication::processEvents();
    }

    LifeOSStatusRows& statusRows()
    {
        // The group must still be closed when this is called, so call it once for each opening of
        // the stage; a second call would fail on expanded().
        auto* group = page->control<Disclosure>(u"lifeOSHistoryGroup"_s);
        EXPECT_NE(group, nullptr);
        EXPECT_FALSE(group->expanded());
        group->setExpanded(true);
        QCoreApplication::processEvents();
        return *page->control<LifeOSStatusRows>(u"lifeOSStatusRows"_s);
    }

    // Read back from the store after configure(); re-attaching a held request must give it this
    // value.
    std::optional<QString> account;
    LifeOSItem pendingMine;
    LifeOSItem pendingHeld;
    std::vector<std::set<QUuid>> resent;
    // Empty until a resend starts, and calling it before that throws std::bad_function_call. The
    // same goes for `reply` and a reading.
    std::function<void()> finish;
    QStringList readDays;
    std::function<void(std::optional<LifeOSOverview>, bool)> reply;
    ConnectionsPage* page = nullptr;
};

TEST_F(LifeOSViewsTest, TheSummaryShowsWhatLifeOSReceivedAndResendsAHeldRequestAfterItsReview)
{
    fillOutbox();
    openStage(2);
    LifeOSStatusRows& rows = statusRows();
    // Two of the three sent requests count: the one left out is dated the 26th and was sent at
    // 06:00. The time is that of the other two, 07:00 UTC, written as 08:00 in a zone one hour
    // ahead.
    EXPECT_EQ(rows.receivedValue().text(), u"2 le 27 mars 2026 08:00"_s);
    ASSERT_EQ(rows.receivedItems().size(), 2U);
    // The intention has a planner link; the dated task has none.
    EXPECT_NE(rows.receivedItems()[0]->findChild<QPushButton*>(u"plannerLink"_s), nullptr);
    EXPECT_EQ(rows.receivedItems()[1]->findChild<QPushButton*>(u"plannerLink"_s), nullptr);

    LifeOSPendingPanel& pending = rows.pending();
    // The ticks follow the order of the outbox. None is set at first, so there is nothing to
    // resend or to deselect.
    ASSERT_EQ(pending.ticks().size(), 3U);
    EXPECT_FALSE(pending.resendButton().isEnabled());
    EXPECT_FALSE(pending.deselectAllButton().isEnabled());

    // A request's attempt fails: its row shows the error in place, and the other rows stay as they are.
    const QPointer<QCheckBox> first = pending.ticks()[0];
    const QPointer<QCheckBox> second = pending.ticks()[1];
    progress([](AppState& s) { s.lifeOSPending[1].error = u"Refusée"_s; });
    // Widgets released with deleteLater() are destroyed only when this event is delivered. Without
    // it the old ticks of a rebuilt list could still be alive, and the two QPointers would prove
    // nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(first && second) << "a request's row was rebuilt";
    EXPECT_EQ(pending.ticks()[1], second.data());
    // Searches only the labels that share the second tick's parent, so an error shown in another
    // row does not count.
    const auto shows = [&](const QString& text) {
        const QList<QLabel*> labels = second->parentWidget()->findChildren<QLabel*>();
        return std::ranges::any_of(labels, [&](const QLabel* label) { return label->text() == text; });
    };
    EXPECT_TRUE(shows(u"Refusée"_s));
    progress([](AppState& s) { s.lifeOSPending[1].error.reset(); });
    EXPECT_FALSE(shows(u"Refusée"_s));

    // The held request is re-attached first, without sending, after its confirmation.
    dialogs.answerNow = true;
    // Only the held request is ticked. It is addressed to `ancien-compte`, so it can be
    // re-attached but not resent.
    pending.ticks()[2]->click();
    EXPECT_FALSE(pending.resendButton().isEnabled());
    ASSERT_TRUE(pending.reassignButton().isEnabled());
    pending.reassignButton().click();
    ASSERT_EQ(store->state().lifeOSPending.size(), 3U);
    // The destination is rewritten in place: the request stays pending at position 2, and no send
    // is noted.
    EXPECT_EQ(store->state().lifeOSPending[2].destinationID, account);
    EXPECT_TRUE(resent.empty());

    // Then resent through the review, whose confirmation is refused while it is stale.
    pending.selectAllButton().click();
    // All three requests now belong to the current account, so the whole selection can be sent.
    ASSERT_TRUE(pending.resendButton().isEnabled());
    pending.resendButton().click();
    QCoreApplication::processEvents();
    LifeOSSendReviewSheet* sheet = pending.sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChildren<LifeOSCard*>(u"reviewCard"_s).size(), 3U);
    EXPECT_TRUE(sheet->confirmButton().isEnabled());
    EXPECT_FALSE(sheet->staleLine().isVisible());
    // Changing a reviewed request under the open sheet makes the review stale. Taking the error
    // away again makes it valid, so staleness follows the present state and is not a flag that
    // stays set.
    progress([](AppState& s) { s.lifeOSPending[1].error = u"Refusée"_s; });
    EXPECT_FALSE(sheet->confirmButton().isEnabled());
    EXPECT_TRUE(sheet->staleLine().isVisible());
    progress([](AppState& s) { s.lifeOSPending[1].error.reset(); });
    ASSERT_TRUE(sheet->confirmButton().isEnabled());
    sheet->confirmButton().click();
    QCoreApplication::processEvents();
    // One send carries all three ids. The sheet is gone at once, but the panel stays locked until
    // the completion runs.
    ASSERT_EQ(resent.size(), 1U);
    EXPECT_EQ(resent[0].size(), 3U);
    EXPECT_EQ(pending.sheet(), nullptr);
    EXPECT_FALSE(pending.selectAllButton().isEnabled());
    // The test's resend function removes nothing from the outbox, so the same three requests can
    // be ticked again for the next review.
    finish();
    EXPECT_TRUE(pending.selectAllButton().isEnabled());

    // Escape closes a review without sending.
    pending.selectAllButton().click();
    pending.resendButton().click();
    QCoreApplication::processEvents();
    ASSERT_NE(pending.sheet(), nullptr);
    QTest::keyClick(pending.sheet(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(pending.sheet(), nullptr);
    EXPECT_FALSE(pending.model().sendReview());
    // Still the single send confirmed earlier.
    EXPECT_EQ(resent.size(), 1U);
}

TEST_F(LifeOSViewsTest, UnsavedSettingsStopThePanelAndTheHistoryFilters)
{
    fillOutbox();
    openStage(2);
    LifeOSStatusRows& rows = statusRows();
    LifeOSPendingPanel& pending = rows.pending();
    pending.selectAllButton().click();
    EXPECT_FALSE(pending.unsavedLine().isVisible());
    // The window saves every edit at once: a key that cannot be stored stays unsaved.
    blockWrites();
    Config draft = model->settingsDraft().draft();
    draft.lifeOSKey = u"lfos_live_typed"_s;
    model->settingsDraft().setDraft(draft);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pending.unsavedLine().isVisible());
    EXPECT_FALSE(pending.resendButton().isEnabled());
    EXPECT_FALSE(pending.reassignButton().isEnabled());
    // The summary follows the typed key: not checked yet.
    EXPECT_TRUE(rows.summary().verifyButton().isEnabled());
    unblockWrites();

    LifeOSHistoryBlock& history = rows.history();
    EXPECT_FALSE(history.group().expanded());
    // Three pending and three sent requests. The cards exist even while the group is closed.
    EXPECT_EQ(history.cards().size(), 6U);
    // This filter keeps the sent requests: 3 of the 6 cards remain, and clearing the sent list
    // below leaves none although three requests are still pending.
    history.filterButtons()[2]->click();
    EXPECT_EQ(history.cards().size(), 3U);
    EXPECT_TRUE(history.filterButtons()[2]->isChecked());
    progress([](AppState& s) { s.lifeOSSent.clear(); });
    EXPECT_TRUE(history.cards().empty());
    // Qt reports a widget inside a hidden parent as not visible, so the group is opened before the
    // empty line is checked.
    history.group().setExpanded(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(history.emptyLine().isVisible());
}

TEST_F(LifeOSViewsTest, TheCheckStageReadsTheDayAndFlagsWhatItDoesNotShow)
{
    fillOutbox();
    openStage(1);
    auto* section = page->control<LifeOSOverviewSection>(u"lifeOSOverview"_s);
    ASSERT_NE(section, nullptr);
    ASSERT_TRUE(section->readButton().isEnabled());
    section->readButton().click();
    // The button stays off while the answer is due, and comes back once `reply` has run.
    EXPECT_FALSE(section->readButton().isEnabled());
    ASSERT_EQ(readDays, QStringList{u"2026-03-27"_s});
    LifeOSOverview day;
    day.day = u"2026-03-27"_s;
    day.complete = true;
    day.tasks = {{QUuid::createUuid(), u"Relire les notes"_s, u"done"_s, u"2026-03-27"_s}};
    reply(day, false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(section->readButton().isEnabled());
    EXPECT_EQ(section->result().findChildren<SymbolLine*>(u"overviewTask"_s).size(), 1U);
    // The sent task is not in the reading; the intention never counts.
    const auto flags = section->result().findChildren<SymbolLine*>(u"overviewFlag"_s);
    // Of the three sent requests, "Écrire une page" is dated the 26th and not the day read, and
    // "Avancer sur le livre" is an intention. That leaves "Appeler Lou" as the only flag.
    ASSERT_EQ(flags.size(), 1U);
    EXPECT_TRUE(flags[0]->label().text().startsWith(u"Appeler Lou · "_s));
    EXPECT_NE(section->result().findChild<QPushButton*>(u"plannerLink"_s), nullptr);

    // A second reading that fails hides the result of the first one instead of leaving it beside
    // the error line.
    section->readButton().click();
    reply(std::nullopt, true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(section->failedLine().isVisible());
    EXPECT_FALSE(section->result().isVisible());
}

TEST_F(LifeOSViewsTest, ScreenshotsOfEachLifeOSSectionInLightAndDark)
{
    fillOutbox();
    // The same page and outbox serve every pass, so each pass has to close its sheet and leave the
    // tool before the next one begins.
    for (const QSize& size : windowSizes()) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            const QString look = dark ? u"dark"_s : u"light"_s;
            frame->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
            openStage(1);
            auto* section = page->control<LifeOSOverviewSection>(u"lifeOSOverview"_s);
            ASSERT_NE(section, nullptr);
            section->readButton().click();
            LifeOSOverview day;
            day.day = u"2026-03-27"_s;
            day.complete = false;
            day.tasks = {{QUuid::createUuid(), u"Relire les notes"_s, u"done"_s, u"2026-03-27"_s},
                         {QUuid::createUuid(), u"Payer le loyer"_s, u"todo"_s, u"2026-03-27"_s}};
            day.daySlots = {{QUuid::createUuid(), day.day, u"Écrire une page"_s, 1}};
            reply(day, false);
            QCoreApplication::processEvents();
            EXPECT_TRUE(readsCleanly(*page, atSize(size, u"lifeos/overview-"_s + look)));
            // Below the fold at the opening size: looked at on its own as well.
            EXPECT_TRUE(readsCleanly(*section, atSize(size, u"lifeos/overview-section-"_s + look)));

            // Leaves the tool so that openStage() counts its stages from the start again and
            // statusRows() finds the history group closed.
            page->model().showAllTools();
            openStage(2);
            LifeOSStatusRows& rows = statusRows();
            rows.history().group().setExpanded(true);
            QCoreApplication::processEvents();
            EXPECT_TRUE(readsCleanly(rows, atSize(size, u"lifeos/status-rows-"_s + look)));

            // No request is re-attached here: the review opens even though the outbox still holds
            // one for another account.
            rows.pending().selectAllButton().click();
            rows.pending().resendButton().click();
            QCoreApplication::processEvents();
            LifeOSSendReviewSheet* sheet = rows.pending().sheet();
            ASSERT_NE(sheet, nullptr);
            EXPECT_TRUE(readsCleanly(*sheet, atSize(size, u"lifeos/review-"_s + look)));
            // Changes a reviewed request so that the sheet is also drawn in its stale state.
            progress([](AppState& s) { s.lifeOSPending[0].error = u"Autre erreur"_s; });
            QCoreApplication::processEvents();
            EXPECT_TRUE(readsCleanly(*sheet, atSize(size, u"lifeos/review-stale-"_s + look)));
            sheet->cancelButton().click();
            QCoreApplication::processEvents();
            // Later passes start from this message, which is shorter than the one fillOutbox()
            // set.
            progress(
                [](AppState& s) { s.lifeOSPending[0].error = u"LifeOS n’a pas confirmé la demande."_s; });
            page->model().showAllTools();
        }
    }
    frame->setPalette(QPalette());
}

}  // namespace
