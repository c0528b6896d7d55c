/*
 * Checks the report card inside the practice review sheet: when it appears, what it sends and
 * which outcome line it shows. The sheet is opened through the model, and the card's requests go
 * to a fake HTTP client that answers from a queue and keeps what was sent. Sending is
 * asynchronous, so the tests wait for the send button to come back before they read the outcome.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include "app/theme/AppPalette.h"
#include "app/viewmodels/pages/practice/ReportCardModel.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/PracticeReportSection.h"
#include "app/views/shared/practice/WeeklyPracticeViews.h"
#include "platform/fake/FakeHttpClient.h"
#include "support/ReadableText.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

const QUrl service(u"https://retours.example.org"_s);

class ReportCardTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        context->http = &http;
        context->reportAddress = service.toString();
    }

    // Opens the sheet through the model and waits until it is on screen, since visibility checks
    // on the card depend on that. Returns null when the frame has no sheet, which callers assert
    // against.
    PracticeReviewSheet* review()
    {
        model->practice().setPracticeReview(true);
        PracticeReviewSheet* sheet = frame->practiceSheet();
        if (sheet != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
        }
        return sheet;
    }

    FakeHttpClient http;
};

TEST_F(ReportCardTest, HiddenBeforeOnboardingThenSendsWhatItShows)
{
    PracticeReviewSheet* sheet = review();
    ASSERT_NE(sheet, nullptr);
    PracticeReportSection& card = sheet->report();
    EXPECT_FALSE(card.isVisible());

    // The sheet is already open here, so the card has to follow the state and not only its value
    // at opening.
    progress([](AppState& s) { s.onboarded = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return card.isVisible(); }));
    EXPECT_FALSE(card.detailsOpen());
    EXPECT_FALSE(card.status().isVisible());
    card.setDetailsOpen(true);
    EXPECT_TRUE(card.report().isVisible());
    EXPECT_TRUE(card.report().textInteractionFlags().testFlag(Qt::TextSelectableByMouse));

    HttpResponse ok;
    ok.status = 200;
    // The answer must be queued before the press, under the address the card will call: the
    // service's address with this path.
    http.queue(service.resolved(QUrl(u"/api/retour"_s)), ok);
    QTest::mouseClick(&card.sendButton(), Qt::LeftButton);
    EXPECT_FALSE(card.sendButton().isEnabled());
    EXPECT_EQ(card.status().text(), u"Envoi…"_s);
    // A second press while the first is under way does nothing, which is why a single request is
    // counted below.
    QTest::mouseClick(&card.sendButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return card.sendButton().isEnabled(); }));
    EXPECT_EQ(card.status().text(), u"Merci, bilan reçu."_s);
    ASSERT_EQ(http.sent().size(), 1u);
    const QJsonObject body = QJsonDocument::fromJson(http.sent()[0].request.body).object();
    // The message sent is the very text the card displays, compared byte for byte as UTF-8.
    EXPECT_EQ(body.value(u"message"_s).toString().toUtf8(), card.report().text().toUtf8());

    // No answer queued: the next press fails, and the line says so.
    QTest::mouseClick(&card.sendButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return card.sendButton().isEnabled(); }));
    EXPECT_EQ(card.status().text(), u"Envoi impossible : réessaie plus tard."_s);
}

TEST_F(ReportCardTest, ABuildWithoutAServiceSaysSoBeforeAnyPress)
{
    // SetUp() has set an address, so it is cleared before the sheet and its card are opened.
    context->reportAddress.clear();
    progress([](AppState& s) { s.onboarded = true; });
    PracticeReviewSheet* sheet = review();
    ASSERT_NE(sheet, nullptr);
    PracticeReportSection& card = sheet->report();
    ASSERT_TRUE(QTest::qWaitFor([&] { return card.isVisible(); }));
    EXPECT_TRUE(card.status().isVisible());
    EXPECT_EQ(card.status().text(), ReportCardModel::unavailableText());
    EXPECT_FALSE(card.sendButton().isEnabled());
    // An outcome line left by an earlier send does not hide the reason.
    model->practice().setReportStatus(ReportCardModel::failureText());
    EXPECT_EQ(card.status().text(), ReportCardModel::unavailableText());
    EXPECT_TRUE(readsCleanly(card, u"practice/report-unavailable"_s));
    EXPECT_TRUE(http.sent().empty());
}

TEST_F(ReportCardTest, ScreenshotsOfTheCardOpenWithItsOutcomeInLightAndDark)
{
    progress([](AppState& s) {
        s.onboarded = true;
        s.completedDays = {u"2026-03-25"_s, u"2026-03-26"_s};
    });
    model->practice().setReportStatus(u"Envoi impossible : réessaie plus tard."_s);
    for (const bool dark : {false, true}) {
        const QString look = dark ? u"dark"_s : u"light"_s;
        const QPalette palette = AppPalette::make(look, u"system"_s, QPalette());
        frame->setPalette(palette);
        PracticeReviewSheet* sheet = review();
        ASSERT_NE(sheet, nullptr);
        // A separate window does not inherit its parent's palette by default, so the sheet is
        // given it as well.
        sheet->setPalette(palette);
        PracticeReportSection& card = sheet->report();
        card.setDetailsOpen(true);
        if (auto* scroll = sheet->findChild<QScrollArea*>()) {
            // Opening the details changes the layout. Pending events run first so that the scroll
            // area works from the card's new geometry.
            QCoreApplication::processEvents();
            scroll->ensureWidgetVisible(&card);
        }
        EXPECT_TRUE(readsCleanly(card, u"practice/report-%1"_s.arg(look)));
        model->practice().setPracticeReview(false);
        // The frame must have let go of this sheet before the next pass, or review() could return
        // the one in the old look.
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame->practiceSheet() == nullptr; }));
    }
    frame->setPalette(QPalette());
}

}  // namespace
