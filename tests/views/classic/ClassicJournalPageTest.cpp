/*
 * Exercises the classic journal page against a journal file written into the test's store, and the
 * weekly review against a fake HTTP client. The page tests choose the style, write the file and
 * then open the page, in that order, because the page reads the journal in the background and the
 * opening helper waits for that read to end. The review test runs the same cases under both
 * layouts, changing the key at different moments between proposal and answer. The last test
 * renders the empty and the filled page in light and dark.
 */
#include "app/views/classic/ClassicJournalPage.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/composition/ReviewServiceLink.h"
#include "app/services/review/WeeklyReview.h"
#include "app/theme/AppPalette.h"
#include "app/viewmodels/pages/journal/JournalModel.h"
#include "app/viewmodels/pages/journal/WeeklyReviewSteps.h"
#include "app/views/film/journal/JournalReviewSheet.h"
#include "app/views/kit/EmptyStateView.h"
#include "platform/fake/FakeHttpClient.h"
#include "support/ReadableText.h"
#include "support/WindowFixture.h"
#include "views/shared/JournalSample.h"

using namespace Qt::StringLiterals;

namespace {

class ClassicJournalPageTest : public WindowFixture
{
protected:
    void classic()
    {
        configure([](Config& c) { c.appStyle = u"macos"_s; });
    }

    // Replaces the whole journal file. The bytes reach the disk when the local QFile closes at the
    // end of the function, so a page opened afterwards sees them. A failed open ends only this
    // helper, not the calling test.
    void writeJournal(const QByteArray& bytes) const
    {
        QFile file(store->journalPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Returns a value, so it cannot use the ASSERT macros, which return void. Each wait is
    // therefore guarded against a null page, and the caller has to assert on the result. Both
    // waits matter: a visible page may still be reading, and its list and counts would then be
    // checked too early.
    ClassicJournalPage* openPage()
    {
        auto* page = open<ClassicJournalPage>(Page::journal);
        EXPECT_NE(page, nullptr) << "the classic layout shows its own journal page";
        EXPECT_TRUE(page == nullptr || QTest::qWaitFor([page] { return page->isVisible(); }));
        // The journal is read off the window's thread.
        EXPECT_TRUE(page == nullptr || QTest::qWaitFor([page] { return !page->model().reading(); }));
        return page;
    }
};

TEST_F(ClassicJournalPageTest, AnEmptyJournalLeadsToTheRitualPage)
{
    classic();
    ClassicJournalPage* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->emptyState().isVisibleTo(page));
    EXPECT_FALSE(page->list().isVisibleTo(page));
    EXPECT_FALSE(page->failure().isVisibleTo(page));
    EXPECT_FALSE(page->reading().isVisibleTo(page));
    EXPECT_EQ(page->count().text(), u"0 résultat"_s);
    EXPECT_FALSE(page->exportButton().isEnabled());
    QTest::mouseClick(&page->emptyState().button(), Qt::LeftButton);
    EXPECT_EQ(model->navigation().page(), Page::ritual);
}

TEST_F(ClassicJournalPageTest, SearchReadTickAndExport)
{
    classic();
    writeJournal(JournalSample::text().toUtf8());
    ClassicJournalPage* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->list().count(), 4);
    EXPECT_EQ(page->count().text(), u"4 résultats"_s);
    // The newest writing is read first.
    EXPECT_EQ(page->readBody().text(), u"Le café était délicieux.\n\nEt la rue silencieuse."_s);

    QTest::keyClicks(&page->search(), u"cuisine"_s);
    ASSERT_EQ(page->list().count(), 1);
    EXPECT_EQ(page->readBody().text(), u"Merci pour la lumière du matin et pour le calme de la cuisine."_s);
    page->search().clear();
    // The model's query is reset directly as well, so the full list below does not hang on the
    // field having passed on its cleared text.
    page->model().setQuery(QString());
    ASSERT_EQ(page->list().count(), 4);

    page->list().setCurrentRow(3);
    EXPECT_EQ(page->readTitle().text(), u"Intention"_s);
    // The ticks are independent of the current row: row 3 is the one being read, yet rows 0 and 3
    // are both exported, the entry of 27 March before the one of 20 March.
    page->list().item(0)->setCheckState(Qt::Checked);
    page->list().item(3)->setCheckState(Qt::Checked);
    EXPECT_EQ(page->exportButton().text(), u"Exporter la sélection"_s);
    EXPECT_EQ(page->selectedCount().text(), u"2 textes sélectionnés"_s);
    QTemporaryDir outside;
    const QString target = QDir(outside.path()).filePath(u"export.md"_s);
    // The answer the faked file dialog will give. It has to be set before the click that asks for
    // it.
    dialogs.fileNow = target;
    QTest::mouseClick(&page->exportButton(), Qt::LeftButton);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              u"# Zelmar\n\n## 2026-03-27 — Gratitude\nLe café était délicieux.\n\nEt la rue silencieuse.\n\n"
              u"## 2026-03-20 — Intention\nMarcher au soleil avant le travail, sans téléphone.\n"_s);
}

TEST_F(ClassicJournalPageTest, TheWeeklyReviewGoesOnlyWithTheKeyAndModelItWasPreparedForInBothLayouts)
{
    // The link, the service and the client point to one another and the context takes the link's
    // address, so all of them are declared outside the loop and live through each case.
    FakeHttpClient http;
    const QUrl origin(u"https://api.example.org"_s);
    WeeklyReview service(*store, OutboundLink{&http, origin, &fakeClock});
    ReviewServiceLink review(*store, &service);
    context->weeklyReview = &review;
    writeJournal(JournalSample::text().toUtf8());
    const QUrl messages = origin.resolved(QUrl(u"/v1/messages"_s));
    HttpResponse answer;
    answer.status = 200;
    answer.body = R"({"content":[{"type":"text","text":"Belle semaine."}]})";

    // One moment at which the settings may change, with the expected outcome: whether a request
    // leaves, and which review text ends up in the model, nullopt meaning none.
    struct Case
    {
        const char* name;
        /// What changes between the proposal and its confirmation.
        std::function<void()> beforeConfirm;
        /// What changes while the answer is on its way.
        std::function<void()> beforeAnswer;
        bool sent;
        std::optional<QString> shown;
    };

    // Builds an action that changes the key in the settings draft only. The key is captured by
    // value, as the action runs long after this call has returned.
    const auto draftKey = [this](const QString& key) {
        return [this, key] {
            Config draft = model->settingsDraft().draft();
            draft.anthropicKey = key;
            model->settingsDraft().setDraft(draft);
        };
    };
    // The second case changes the key before anything leaves, so nothing is sent. In the third the
    // request has already gone out with the former key, so one request is counted, but its answer
    // no longer fits the settings and is not shown.
    const std::vector<Case> cases = {
        {"as prepared", {}, {}, true, u"Belle semaine."_s},
        {"another key before the confirmation", draftKey(u"sk-autre"_s), {}, false, std::nullopt},
        {"another key before the answer",
         {},
         [this] { configure([](Config& c) { c.anthropicKey = u"sk-autre"_s; }); },
         true,
         std::nullopt},
    };
    for (const char* style : {"film", "macos"}) {
        for (const Case& item : cases) {
            SCOPED_TRACE(std::string(style) + ", " + item.name);
            // Each round starts from the same key, model and empty review, because the previous
            // case may have left another key or a shown text behind.
            configure([&](Config& c) {
                c.appStyle = QString::fromLatin1(style);
                c.anthropicKey = u"sk-cle"_s;
                c.anthropicModel = u"modele-a"_s;
            });
            store->setAnthropicModels({u"modele-a"_s});
            model->journalReview().setAiReview(std::nullopt);
            http.queue(messages, answer);
            // The client is shared by all rounds, so requests are counted from here: a case that
            // sends must add exactly one, a refused case none.
            const std::size_t before = http.sent().size();

            WeeklyReviewSteps::prepare(*context);
            // The journal is read off the window's thread.
            ASSERT_TRUE(QTest::qWaitFor([&] { return frame->journalReviewSheet() != nullptr; }));
            JournalReviewSheet* sheet = frame->journalReviewSheet();
            if (item.beforeConfirm) {
                item.beforeConfirm();
            }
            QTest::mouseClick(&sheet->confirmButton(), Qt::LeftButton);
            if (item.beforeAnswer) {
                item.beforeAnswer();
            }
            // Waits for the end of loading whether or not a request left; a refused confirmation
            // has nothing to load, and the count below tells the two apart.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !model->journalReview().aiLoading(); }));
            EXPECT_EQ(http.sent().size(), before + (item.sent ? 1 : 0));
            EXPECT_EQ(model->journalReview().aiReview(), item.shown);
            if (item.sent) {
                const HttpRequest& request = http.sent().back().request;
                EXPECT_EQ(QJsonDocument::fromJson(request.body).object().value(u"model"_s).toString(),
                          u"modele-a"_s);
                // The request carries the key in force at the confirmation, even in the case where
                // the key changes right after it.
                EXPECT_EQ(request.header("x-api-key"), QByteArray("sk-cle"));
                EXPECT_FALSE(model->journalReview().reviewProposal().has_value());
            } else {
                // Refused: the sheet stays with its proposal.
                EXPECT_TRUE(model->journalReview().reviewProposal().has_value());
                // Withdrawing the proposal closes the sheet that a refusal leaves open. Without it
                // the wait below would run out and the next case could pick up this sheet.
                model->journalReview().setReviewProposal(std::nullopt);
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return frame->journalReviewSheet() == nullptr; }));
        }
    }
}

TEST_F(ClassicJournalPageTest, ScreenshotsEmptyAndReadingInLightAndDark)
{
    classic();
    for (const bool filled : {false, true}) {
        if (filled) {
            writeJournal(JournalSample::text().toUtf8());
        }
        ClassicJournalPage* page = openPage();
        ASSERT_NE(page, nullptr);
        // The second round writes the file after the page has already read an empty journal, so
        // the page is told to read again and that read is awaited before any picture is taken.
        page->model().reload();
        ASSERT_TRUE(QTest::qWaitFor([page] { return !page->model().reading(); }));
        for (const QSize& size : windowSizes(1400)) {
            resizeWindow(size);
            for (const bool dark : {false, true}) {
                const QString look = dark ? u"dark"_s : u"light"_s;
                frame->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
                const QString name =
                    u"classic/journal-%1-%2"_s.arg(filled ? u"reading"_s : u"empty"_s).arg(look);
                EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
            }
        }
        frame->setPalette(QPalette());
    }
}

}  // namespace
