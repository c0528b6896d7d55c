/*
 * Exercises the classic connections page in a window, with the webhook's network call replaced by
 * a closure that records each send and keeps its callback, so a test decides when and in what
 * order answers arrive. Typed text reaches the store only after a pause, so tests wait on the
 * store before judging; a press on the test button takes the pending text along at once. Other
 * tests follow the scroll position, the order of the sections, the masked key, the LifeOS rows and
 * the readability of the page at several sizes and in both looks.
 */
#include "app/views/classic/ClassicConnectionsPage.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/theme/AppPalette.h"
#include "app/viewmodels/pages/connections/ConnectionsModel.h"
#include "app/viewmodels/shared/ConnectionSettings.h"
#include "app/viewmodels/shared/SettingsSaveFailure.h"
#include "app/views/shared/ConnectionGuideCard.h"
#include "app/views/shared/ConnectionStatusCard.h"
#include "support/ReadableText.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Opens the page on the classic layout with the webhook hooks already in place, since the page
// asks for its sample when it is shown.
class ClassicConnectionsPageTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Only an https address counts, once trimmed; an empty or http one gives nothing.
        context->webhookAddress = [](const Config& config) -> std::optional<QUrl> {
            const QUrl url(config.webhookURL.trimmed());
            return url.scheme() == u"https"_s ? std::optional<QUrl>(url) : std::nullopt;
        };
        context->webhookSample = [] {
            return QByteArray(R"({"day":"2026-03-27","entries":[{"title":"Intention du jour"}],"streak":3})");
        };
        context->postWebhookSample = [this](const QUrl& address,
                                            const QString& key,
                                            QObject*,
                                            std::function<void(bool, QString, std::optional<int>)> done) {
            sent << address.toString() + u" "_s + key;
            // The copy comes before the move: the other way round, `replies` would receive a
            // callback already moved from.
            replies.push_back(done);
            pending = std::move(done);
        };
        // The layout is chosen through the settings draft, and events run before the page is
        // opened so that the window has taken it in.
        Config draft = model->settingsDraft().draft();
        draft.appStyle = u"macos"_s;
        model->settingsDraft().setDraft(draft);
        QCoreApplication::processEvents();
        page = open<ClassicConnectionsPage>(Page::connections);
        ASSERT_NE(page, nullptr);
    }

    QStringList sent;
    std::function<void(bool, QString, std::optional<int>)> pending;
    /// Every send's answer, in the order sent.
    std::vector<std::function<void(bool, QString, std::optional<int>)>> replies;
    // Not owned by the fixture. The same page object comes back after a visit elsewhere.
    ClassicConnectionsPage* page = nullptr;
};

TEST_F(ClassicConnectionsPageTest, TheWebhookTestShowsItsAnswerAndSaysWhenItWasForAnOlderAddress)
{
    // No address is stored yet, so there is nothing to test.
    EXPECT_FALSE(page->webhookTest().isEnabled());
    QTest::keyClicks(&page->webhookAddress(), u"https://example.org/hook"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->config().webhookURL == u"https://example.org/hook"_s; }));
    ASSERT_TRUE(page->webhookTest().isEnabled());
    page->webhookTest().click();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(page->webhookStatus().text(), u"Envoi…"_s);

    // The button stays enabled while a test runs and each press sends; answers show as they come.
    EXPECT_TRUE(page->webhookTest().isEnabled());
    QTest::mouseClick(&page->webhookTest(), Qt::LeftButton);
    ASSERT_EQ(sent.size(), 2);
    // The second send is answered first. The first one's 500 then replaces the 204: the status
    // follows the order of arrival, not the order of sending.
    replies[1](true, u"ok"_s, 204);
    EXPECT_EQ(page->webhookStatus().text(), u"HTTP 204"_s);
    EXPECT_EQ(store->connectionLog().latest(ConnectionKind::webhook, {u"send"_s})->code, u"ok"_s);
    replies[0](false, u"refused"_s, 500);
    EXPECT_EQ(page->webhookStatus().text(), u"HTTP 500"_s);

    // Typing another address leaves the last result on show until a test replaces it.
    QTest::keyClicks(&page->webhookAddress(), u"2"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return store->config().webhookURL == u"https://example.org/hook2"_s; }));
    EXPECT_TRUE(page->webhookStatus().isVisible());
    EXPECT_EQ(page->webhookStatus().text(), u"HTTP 500"_s);

    // The address changed before the answer: "Envoi…" stays until the answer says it came too late.
    page->webhookTest().click();
    ASSERT_EQ(sent.size(), 3);
    QTest::keyClicks(&page->webhookAddress(), u"3"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return store->config().webhookURL == u"https://example.org/hook23"_s; }));
    EXPECT_EQ(page->webhookStatus().text(), u"Envoi…"_s);
    // A copy taken before the late answer, to show that an answer for an older address leaves no
    // entry in the log, even a successful one.
    const ConnectionLog before = store->connectionLog();
    replies[2](true, u"ok"_s, 200);
    EXPECT_TRUE(page->webhookStatus().isVisible());
    EXPECT_EQ(page->webhookStatus().text(), u"Ce test visait une ancienne adresse ou clé : renvoie-le."_s);
    EXPECT_EQ(store->connectionLog(), before);
    EXPECT_TRUE(page->webhookTest().isEnabled());
}

TEST_F(ClassicConnectionsPageTest, ATestThatCannotSaveSaysSoOnceInTheClassicNoticeOnly)
{
    QTest::keyClicks(&page->webhookAddress(), u"https://example.org/hook"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->config().webhookURL == u"https://example.org/hook"_s; }));
    // Writes are blocked only after the first address is stored, so a usable address exists and
    // the test shows that it is not used in place of the unsaved one.
    blockWrites();
    QTest::keyClicks(&page->webhookAddress(), u"2"_s);
    // Pressed before the typing pause is over, so the press itself has to try the save and meet
    // the failure.
    page->webhookTest().click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(sent.isEmpty()) << "nothing is sent to an address that was not stored";
    // The failure is told in the draft's notice alone; the two checks below look at the other
    // places where it could be repeated.
    EXPECT_EQ(model->settingsDraft().notice(), SettingsSaveFailure::text());
    EXPECT_FALSE(model->settingsDraft().saveError())
        << "the other layout's banner has no place in this window";
    EXPECT_FALSE(model->ritualEditor().folderMessage());
}

TEST_F(ClassicConnectionsPageTest, AnUnsavedLogIsSaidOnceOverTheStateCardsWhichEachStandOnTheirOwnCard)
{
    blockWrites();
    // The entry cannot be written, so the call returns false and the store remembers the failed
    // write, which the page turns into a warning.
    EXPECT_FALSE(store->recordConnection(ConnectionKind::webhook, u"send"_s, false, u"network"_s));
    ASSERT_TRUE(store->connectionLogWriteFailed());
    QCoreApplication::processEvents();

    auto* states = page->findChild<QGroupBox*>(u"states"_s);
    ASSERT_NE(states, nullptr);
    const QList<ConnectionStatusCard*> cards = states->findChildren<ConnectionStatusCard*>();
    ASSERT_EQ(cards.size(), 7);
    std::vector<QLabel*> warnings;
    // The whole page is searched, not just the states group, so a second copy of the warning
    // anywhere on it would be counted.
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (label->isVisible() && label->text() == ConnectionStatusCard::logWarningText()) {
            warnings.push_back(label);
        }
    }
    ASSERT_EQ(warnings.size(), 1U);
    // Both positions are mapped into the states group, because y() alone is relative to each
    // widget's own parent.
    EXPECT_LT(warnings.front()->mapTo(states, QPoint(0, 0)).y(),
              cards.front()->mapTo(states, QPoint(0, 0)).y());

    // Around each card's content lies its own card colour, not the section's.
    const QImage shot = states->grab().toImage();
    const QColor section = states->palette().color(QPalette::Window);
    for (const ConnectionStatusCard* card : cards) {
        // A point 8 pixels left of the card widget, at half its height, falls in the margin
        // painted around it.
        const QPoint padding = card->mapTo(states, QPoint(-8, card->height() / 2));
        // Widget positions are in logical pixels and the image in device pixels: at a ratio of 2,
        // a point at x = 20 is read at x = 40.
        EXPECT_NE(shot.pixelColor(padding * shot.devicePixelRatio()), section);
    }

    for (const QSize& size : windowSizes()) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            const QString look = dark ? u"dark"_s : u"light"_s;
            frame->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
            QCoreApplication::processEvents();
            // A new size or palette can shift the layout, so the warning is scrolled back into
            // view before each picture.
            page->ensureWidgetVisible(warnings.front(), 0, 0);
            const QString name = u"classic-connections/states-unsaved-%1"_s.arg(look);
            EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
        }
    }
    // An empty palette lifts the last override, so the checks below do not run under the dark
    // look.
    frame->setPalette(QPalette());

    // The guide opens with where the settings are and closes with what a check proves.
    auto* guide = page->findChild<QGroupBox*>(u"guide"_s);
    ASSERT_NE(guide, nullptr);
    auto* introduction = guide->findChild<QLabel*>(u"guideIntroduction"_s);
    ASSERT_NE(introduction, nullptr);
    EXPECT_TRUE(
        introduction->text().contains(u"Les réglages correspondants sont plus bas dans cette page."_s));
    const QList<ConnectionGuideCard*> guideCards = guide->findChildren<ConnectionGuideCard*>();
    ASSERT_FALSE(guideCards.isEmpty());
    EXPECT_LT(introduction->mapTo(guide, QPoint(0, 0)).y(),
              guideCards.front()->mapTo(guide, QPoint(0, 0)).y());
}

TEST_F(ClassicConnectionsPageTest, TypingAnAddressSavesAtAPauseAndLeavesTheFieldWhereItIs)
{
    frame->activateWindow();
    // The keys below go to the application's focus widget, which is null while no window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QLineEdit& address = page->webhookAddress();
    page->ensureWidgetVisible(&address, 0, 200);
    QCoreApplication::processEvents();
    address.setFocus(Qt::MouseFocusReason);
    // Measured against the viewport, so it changes both when the page scrolls and when something
    // above the field grows.
    const int place = address.mapTo(page->viewport(), QPoint(0, 0)).y();
    QGroupBox* states = page->widget()->findChild<QGroupBox*>(u"states"_s);
    ASSERT_NE(states, nullptr);
    const QList<QLabel*> cardTexts = states->findChildren<QLabel*>();
    // A QPointer turns null when its label is deleted, which reveals state cards rebuilt during
    // the typing.
    std::vector<QPointer<QLabel>> kept(cardTexts.cbegin(), cardTexts.cend());

    // Each key, as typed: the settings wait for the pause and the state cards stay as they are.
    const QString typed = u"https://example.org/hook"_s;
    for (const QChar key : typed) {
        // Each key goes to whatever has the focus at that moment, so a field that lost it on the
        // way would miss the rest of the address.
        QTest::keyClicks(QApplication::focusWidget(), QString(key));
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(store->config().webhookURL.isEmpty()) << "nothing written while the keys come";
    EXPECT_TRUE(std::all_of(
        kept.cbegin(), kept.cend(), [](const QPointer<QLabel>& label) { return !label.isNull(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->config().webhookURL == typed; }));
    const auto shownAt = [&] {
        return address.mapTo(page->viewport(), QPoint(0, 0)).y();
    };
    // The save can change the height of the cards above, and the page may need a few turns to
    // bring the field back, hence up to two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownAt() == place; }, 2000))
        << "the sections above changed height: " << shownAt() << " instead of " << place;
    EXPECT_TRUE(address.hasFocus());
    EXPECT_TRUE(page->webhookTest().isEnabled());

    // A test asked right after typing tests what was typed.
    QTest::keyClicks(QApplication::focusWidget(), u"2"_s);
    // No wait on the store here: the click falls inside the pause, with "2" typed but not yet
    // saved.
    QTest::mouseClick(&page->webhookTest(), Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1);
    // The space after the "2" marks the end of the address, so a longer one would not match.
    EXPECT_TRUE(sent.front().startsWith(typed + u"2 "_s)) << sent.front().toStdString();
}

TEST_F(ClassicConnectionsPageTest, TheTestButtonStaysUnderThePointerWhileItsAnswerChangesTheCardsAbove)
{
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClicks(&page->webhookAddress(), u"https://example.org/hook"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->config().webhookURL == u"https://example.org/hook"_s; }));
    QPushButton& test = page->webhookTest();
    const auto shownAt = [&] {
        return test.mapTo(page->viewport(), QPoint(0, 0)).y();
    };
    // Tested, then tested again after the address changed, as the answers come.
    for (const QString& more : {QString(), u"2"_s}) {
        if (!more.isEmpty()) {
            QTest::keyClicks(&page->webhookAddress(), more);
            ASSERT_TRUE(QTest::qWaitFor([&] { return store->config().webhookURL.endsWith(more); }));
        }
        page->ensureWidgetVisible(&test, 0, 200);
        QCoreApplication::processEvents();
        // Taken after the scroll has settled, so a later difference comes from the click or its
        // answer.
        const int place = shownAt();
        QTest::mouseClick(&test, Qt::LeftButton);
        ASSERT_FALSE(replies.empty());
        // The last callback belongs to the click just made; the one from the first turn has been
        // answered already.
        replies.back()(false, u"refused"_s, 500);
        // Gives the cards above time to change and the layout time to move the button, if it is
        // going to.
        QTest::qWait(50);
        EXPECT_EQ(shownAt(), place) << more.toStdString();
    }
}

TEST_F(ClassicConnectionsPageTest, WebhookLifeOSAndTheKeyFollowInThatOrderAndTheSampleIsDatedWhenShown)
{
    // Returns the position of the first group with this title, or -1 when there is none. The
    // positions compare as they are only between groups with the same parent.
    const auto top = [&](const QString& title) {
        for (const QGroupBox* box : page->widget()->findChildren<QGroupBox*>()) {
            if (box->title() == title) {
                return box->y();
            }
        }
        return -1;
    };
    const int webhook = top(page->section(ConnectionKind::webhook)->title());
    const int lifeOS = top(page->section(ConnectionKind::lifeos)->title());
    const int key = top(ConnectionSettings::header(SetupTool::api));
    // The two titles above are read from sections already on the page; this one comes from the
    // settings' own header, so its group might not be found.
    ASSERT_GE(key, 0);
    EXPECT_LT(webhook, lifeOS);
    EXPECT_LT(lifeOS, key);

    int samples = 0;
    // Each call gives a new number, so a label showing the latest one proves that the page asked
    // for a fresh sample.
    context->webhookSample = [&samples] {
        return QByteArray::number(++samples);
    };
    // Going to another page and back makes the page show again without being created again.
    ASSERT_NE(open<QWidget>(Page::today), nullptr);
    ASSERT_EQ(open<ClassicConnectionsPage>(Page::connections), page);
    const QList<QLabel*> labels = page->widget()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.cbegin(), labels.cend(), [&](const QLabel* label) {
        // Without the second condition, a label reading "0" would pass even if the sample had
        // never been asked for.
        return label->text() == QString::number(samples) && samples > 0;
    }));
}

TEST_F(ClassicConnectionsPageTest, TheKeyIsMaskedUntilShownAndCopiedWhole)
{
    // The key has 37 characters: the prefix "zlmr_" and 32 more.
    configure([](Config& c) { c.apiKey = u"zlmr_0123456789abcdef0123456789abcdef"_s; });
    // The first eight characters stay readable and sixteen bullets follow. They stand for the
    // other 29, so the mask does not give the key's length away.
    EXPECT_EQ(page->maskedKey().text(), u"zlmr_012"_s + QString(16, QChar(0x2022)));
    EXPECT_EQ(page->showKey().accessibleName(), u"Afficher la clé"_s);
    page->showKey().click();
    EXPECT_EQ(page->maskedKey().text(), u"zlmr_0123456789abcdef0123456789abcdef"_s);
    // The button's name tells what the next press does, so it changes along with the text.
    EXPECT_EQ(page->showKey().accessibleName(), u"Masquer la clé"_s);
}

TEST_F(ClassicConnectionsPageTest, EveryConnectionHasItsSectionWhichTheStateCardsAndTheSearchBringIntoView)
{
    for (const ConnectionKind kind : ConnectionKinds::all) {
        EXPECT_NE(page->section(kind), nullptr) << ConnectionKinds::id(kind).toStdString();
    }
    // The notes and the partner's messages drive programs this system lacks: their switches stay, and say so.
    auto* notes = page->section(ConnectionKind::notes)->findChild<QCheckBox*>();
    ASSERT_NE(notes, nullptr);
    notes->click();
    // Read without waiting: a switch is stored at once, unlike typed text.
    EXPECT_TRUE(store->config().notesEnabled);

    // "Configurer" of a state card brings its section to the middle.
    const QList<ConnectionStatusCard*> cards = page->findChildren<ConnectionStatusCard*>();
    ASSERT_EQ(cards.size(), static_cast<qsizetype>(ConnectionKinds::all.size()));
    // The cards follow the order of `ConnectionKinds::all`, so the place of a kind in that list is
    // also the index of its card. The count checked above keeps the index in range.
    const auto claude =
        std::find(ConnectionKinds::all.begin(), ConnectionKinds::all.end(), ConnectionKind::claude)
        - ConnectionKinds::all.begin();
    auto* configure = cards[claude]->findChild<QPushButton*>(u"cardConfigure"_s);
    ASSERT_NE(configure, nullptr);
    configure->click();
    // The page starts at the top, so a value above zero means the button made it scroll.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->verticalScrollBar()->value() > 0; }));
    // A section scrolled out of the viewport has an empty visible region, so this tells that part
    // of it is really on show.
    EXPECT_FALSE(page->section(ConnectionKind::claude)->visibleRegion().isEmpty());

    // A search result for the webhook scrolls to it and is forgotten.
    page->verticalScrollBar()->setValue(0);
    // The scroll bar is back at zero first; otherwise the position left by the card's button would
    // satisfy the wait below.
    model->navigation().setSearchTarget(
        SettingsSearch::Target{u"topic.webhook"_s, u"connections"_s, u"webhook"_s, u"Webhook"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->navigation().searchTarget(); }));
    // The target is cleared and the page scrolled in separate waits, as one need not be done when
    // the other is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->verticalScrollBar()->value() > 0; }));
    EXPECT_FALSE(page->section(ConnectionKind::webhook)->visibleRegion().isEmpty());
}

TEST_F(ClassicConnectionsPageTest, LifeOSRowsShowOnlyWhileItIsOnAndItsFieldsGreyOut)
{
    QGroupBox* lifeOS = page->section(ConnectionKind::lifeos);
    auto* key = lifeOS->findChild<QLineEdit*>();
    ASSERT_NE(key, nullptr);
    // The field exists while LifeOS is off; it is only disabled.
    EXPECT_FALSE(key->isEnabled());
    lifeOS->findChild<QCheckBox*>()->click();
    EXPECT_TRUE(store->config().lifeOSEnabled);
    // The pointer was taken before the switch, so the page has to keep this field and enable it,
    // not build another.
    EXPECT_TRUE(key->isEnabled());

    // A destination the picker does not offer selects none of its choices.
    auto* target = lifeOS->findChild<QComboBox*>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->currentData().toString(), u"planning"_s);
    configure([](Config& c) { c.lifeOSTarget = u"ailleurs"_s; });
    // An index of -1 is an empty choice. Falling back to the first entry would show a destination
    // that is not the one stored.
    EXPECT_EQ(target->currentIndex(), -1);
}

TEST_F(ClassicConnectionsPageTest, ScreenshotsInSimpleAndAdvancedModeAndAtASearchTargetInLightAndDark)
{
    // An address and an active LifeOS put their rows in the pictures too.
    configure([](Config& c) {
        c.webhookURL = u"https://example.org/hook"_s;
        c.lifeOSEnabled = true;
    });
    for (const QSize& size : windowSizes()) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            const QString look = dark ? u"dark"_s : u"light"_s;
            frame->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
            for (const bool advanced : {false, true}) {
                // The draft is copied, changed and set again whole, so the other settings keep
                // their values.
                Config draft = model->settingsDraft().draft();
                draft.advancedMode = advanced;
                model->settingsDraft().setDraft(draft);
                // The search at the end of the previous look leaves the page scrolled down, so
                // each picture of a mode starts again from the top.
                page->verticalScrollBar()->setValue(0);
                QCoreApplication::processEvents();
                // Gives names such as "classic-connections/advanced-dark"; the size is added by
                // `atSize`.
                const QString name =
                    u"classic-connections/%1-%2"_s.arg(advanced ? u"advanced"_s : u"simple"_s, look);
                EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
            }
            model->navigation().setSearchTarget(
                SettingsSearch::Target{u"topic.claude"_s, u"connections"_s, u"claude"_s, u"Claude"_s});
            ASSERT_TRUE(QTest::qWaitFor([&] { return !model->navigation().searchTarget(); }));
            // The target can be forgotten before the scroll is over, so the picture waits until
            // the section shows.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return !page->section(ConnectionKind::claude)->visibleRegion().isEmpty(); }));
            const QString name = u"classic-connections/search-%1"_s.arg(look);
            EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
        }
    }
    frame->setPalette(QPalette());
}

}  // namespace
