/*
 * Checks the sheet that describes a cloud copy before it is restored. The test writes a journal
 * and settings as if from another computer, makes a copy of them in the cloud folder, and lets
 * CloudRecoveryModel load and choose it. The sheet is then built on the resulting proposal, and
 * its labels, step rows and geometry are read back. Each stage needs the one before it, so these
 * use ASSERT and stop the test at the first failure.
 */
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/viewmodels/shared/CloudRecoveryModel.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/CloudRecoverySection.h"
#include "core/cloud/CloudBackup.h"
#include "support/FileMode.h"
#include "support/PageFixture.h"
#include "support/ReadableText.h"

using namespace Qt::StringLiterals;

namespace {

class CloudRestoreSheetTest : public PageFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because it prepares the context and the folder used below. The
        // recovery model comes last, once the cloud root is set, so it cannot start from an older
        // one.
        PageFixture::SetUp();
        context->cloudRoot = root.path() + u"/synced"_s;
        configure([](Config& c) { c.enabled = false; });
        recovery = std::make_unique<CloudRecoveryModel>(
            *context, [] {}, [] {});
    }

    std::unique_ptr<CloudRecoveryModel> recovery;
};

TEST_F(CloudRestoreSheetTest, ItNamesTheCopysStepsAndJournalAndKeepsItsButtonsOnScreen)
{
    // A copy from another computer with many steps, one of them untitled, and a journal of two entries.
    const QString other = root.path() + u"/other"_s;
    ASSERT_TRUE(QDir().mkpath(other));
    // Two dated headings make two entries, which is the "2" looked for in the sheet.
    ASSERT_TRUE(
        FileMode::writeFile(other + u"/journal.md"_s, "## 2026-03-01 — Un\nA.\n## 2026-03-02 — Deux\nB.\n"));
    Config settings;
    settings.enabled = false;
    settings.steps.clear();
    for (int i = 0; i < 24; ++i) {
        // Step 0 has no title, so its row must fall back on the name of its kind.
        settings.steps.push_back(Step::make(StepKind::timer, i == 0 ? QString() : u"Étape %1"_s.arg(i)));
    }
    ASSERT_TRUE(CloudBackup::create(other, settings, recovery->cloudFolder(), fakeClock.now()).has_value());
    recovery->load();
    // Loading finishes later, through the event loop; qWaitFor keeps that loop turning and gives
    // up after its time limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recovery->loading(); }));
    ASSERT_EQ(recovery->copies().size(), 1U);
    // Choosing is what makes the proposal, and the sheet has nothing to describe without one.
    recovery->choose(recovery->copies().front());
    ASSERT_TRUE(recovery->proposal());

    CloudRestoreSheet sheet(*recovery, nullptr, nullptr);
    sheet.show();
    QCoreApplication::processEvents();
    const auto shows = [&](const QString& text) {
        const QList<QLabel*> labels = sheet.findChildren<QLabel*>();
        return std::any_of(
            labels.cbegin(), labels.cend(), [&](QLabel* label) { return label->text() == text; });
    };
    EXPECT_TRUE(shows(u"Avant de retrouver cette copie"_s));
    EXPECT_TRUE(shows(u"Étapes"_s));
    EXPECT_FALSE(shows(u"Réglages"_s));
    EXPECT_TRUE(shows(u"Entrées du journal dans la copie"_s));
    EXPECT_TRUE(shows(u"2"_s));

    // One line per step, each with its kind's symbol; the untitled one under its kind's label.
    QStringList steps;
    // Rows are expected in the order of the steps, so the first one found must be the untitled
    // step.
    for (SymbolLine* line : sheet.details().findChildren<SymbolLine*>()) {
        EXPECT_EQ(line->symbol().symbol(), StepKinds::symbol(StepKind::timer));
        steps << line->label().text();
    }
    ASSERT_EQ(steps.size(), 24);
    EXPECT_EQ(steps[0], StepKinds::label(StepKind::timer));

    // The details scroll; the sheet keeps its size and its buttons inside it.
    EXPECT_EQ(sheet.size(), QSize(650, 520));
    // A maximum above 0 means the 24 rows are taller than the view, so they scroll instead of
    // stretching the sheet.
    EXPECT_GT(sheet.details().verticalScrollBar()->maximum(), 0);
    // The button's position is relative to its own parent, so it is mapped to the sheet before
    // checking that its whole rectangle lies inside.
    const QRect restore(sheet.restoreButton().mapTo(&sheet, QPoint()), sheet.restoreButton().size());
    EXPECT_TRUE(sheet.rect().contains(restore));
    EXPECT_TRUE(readsCleanly(sheet, u"general/cloud-restore-light"_s));
}

}  // namespace
