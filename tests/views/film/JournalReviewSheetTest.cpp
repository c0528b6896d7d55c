/*
 * Drives the journal review sheet through the window's model: putting a proposal in the model
 * makes the frame open a sheet, and clearing it makes the frame drop that sheet. The tests read
 * the sheet's text, its truncation line and its confirm button, then press Escape or try to send.
 * The model and frame come from the fixture and are shared by all steps of a test, so the looping
 * tests clear the proposal before the next round.
 */
#include "app/views/film/journal/JournalReviewSheet.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/theme/AppPalette.h"
#include "app/views/kit/PageKit.h"
#include "support/ReadableText.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

class JournalReviewSheetTest : public WindowFixture
{
protected:
    static JournalReview proposal(const QString& text, bool truncated = false)
    {
        JournalReview review;
        // A fresh id for each proposal lets a test tell two of them apart even when their texts
        // match.
        review.id = QUuid::createUuid();
        review.since = u"2026-03-21"_s;
        review.until = u"2026-03-27"_s;
        review.text = text;
        review.entryCount = text.isEmpty() ? 0 : 1;
        review.truncated = truncated;
        return review;
    }

    // Returns null when the frame opened no sheet, so callers assert on the result before using
    // it. A sheet that is never exposed records a failure but is still returned.
    JournalReviewSheet* show(const JournalReview& review)
    {
        model->journalReview().setReviewProposal(review);
        JournalReviewSheet* sheet = frame->journalReviewSheet();
        if (sheet != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
        }
        return sheet;
    }
};

const QString sample = u"# Zelmar\n\n## 2026-03-26 — Matin\nHier, calme.\n"_s;

TEST_F(JournalReviewSheetTest, ShowsTheExactTextThatCannotBeEdited)
{
    struct Case
    {
        const char* name;
        QString text;
        bool truncated;
        bool sendable;
    };

    // Truncation alone does not block sending: "cut" shows the extra line and stays sendable,
    // while "empty" disables the button.
    const std::vector<Case> cases = {
        {"whole", sample, false, true},
        {"cut", sample, true, true},
        {"empty", QString(), false, false},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        JournalReviewSheet* sheet = show(proposal(item.text, item.truncated));
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->textArea().toPlainText(), item.text);
        EXPECT_TRUE(sheet->textArea().isReadOnly());
        EXPECT_EQ(sheet->textArea().accessibleName(), u"Texte exact envoyé à Claude"_s);
        EXPECT_EQ(sheet->truncatedLine().isVisible(), item.truncated);
        EXPECT_EQ(sheet->confirmButton().isEnabled(), item.sendable);
        sheet->textArea().setFocus();
        // Real key presses with the focus set check the behaviour, beyond the read-only flag
        // tested above.
        QTest::keyClicks(&sheet->textArea(), u"ajout"_s);
        EXPECT_EQ(sheet->textArea().toPlainText(), item.text);
        model->journalReview().setReviewProposal(std::nullopt);
        // The sheet may go only after events have run, so this polls; the next case then starts
        // with no sheet open.
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame->journalReviewSheet() == nullptr; }));
    }
}

TEST_F(JournalReviewSheetTest, EscapeGivesUpAndARefusedSendKeepsTheSheet)
{
    JournalReviewSheet* sheet = show(proposal(sample));
    ASSERT_NE(sheet, nullptr);
    // No service and no key: the send is refused and nothing closes.
    QTest::mouseClick(&sheet->confirmButton(), Qt::LeftButton);
    EXPECT_TRUE(model->journalReview().reviewProposal().has_value());
    EXPECT_EQ(frame->journalReviewSheet(), sheet);

    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_FALSE(model->journalReview().reviewProposal().has_value());
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->journalReviewSheet() == nullptr; }));

    // A new proposal replaces the sheet of an earlier one.
    JournalReviewSheet* first = show(proposal(sample));
    const JournalReview second = proposal(u"Autre texte"_s);
    model->journalReview().setReviewProposal(second);
    // Checked with no wait: the new sheet must be in place as soon as the proposal is set.
    ASSERT_NE(frame->journalReviewSheet(), nullptr);
    EXPECT_NE(frame->journalReviewSheet(), first);
    EXPECT_EQ(frame->journalReviewSheet()->proposal().id, second.id);
}

TEST_F(JournalReviewSheetTest, ScreenshotsInLightAndDark)
{
    for (const bool dark : {false, true}) {
        const QString look = dark ? u"dark"_s : u"light"_s;
        const QPalette palette = AppPalette::make(look, u"system"_s, QPalette());
        frame->setPalette(palette);
        JournalReviewSheet* sheet = show(proposal(sample, true));
        ASSERT_NE(sheet, nullptr);
        // Set on the sheet too, so its colours don't depend on inheriting the frame's palette.
        sheet->setPalette(palette);
        EXPECT_TRUE(readsCleanly(*sheet, u"journal/review-sheet-%1"_s.arg(look)));
        model->journalReview().setReviewProposal(std::nullopt);
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame->journalReviewSheet() == nullptr; }));
    }
    frame->setPalette(QPalette());
}

}  // namespace
