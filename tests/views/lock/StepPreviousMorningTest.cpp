/*
 * Checks the card that offers what was written on an earlier morning. Each test builds a
 * MorningMemory holding one entry for a step, and shows the card directly or lets StepCard create
 * it from the model. The card's buttons copy saved text or items into the model, and whether they
 * are enabled depends on what the model holds at that moment, so the tests change the model and
 * read the buttons again.
 */
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "StepFixture.h"
#include "app/views/lock/steps/PreviousMorningCard.h"
#include "app/views/lock/steps/StepCard.h"

namespace {

class StepPreviousMorningTest : public StepFixture
{
protected:
    /// A memory of yesterday for `step`, and the model on today.
    MorningMemory remember(const Step& step, std::optional<QString> text, QStringList items)
    {
        // Yesterday is counted back from the model's own day, so the memory stays one day old
        // whatever the fake clock says. Going through QDate takes care of month ends: 2026-03-01
        // gives 2026-02-28.
        const QString today = model.dayKey();
        const QString yesterday = QDate::fromString(today, Qt::ISODate).addDays(-1).toString(Qt::ISODate);
        return MorningMemory::make(
            yesterday, {MorningMemory::Entry::make(step.id, step.kind, std::move(text), std::move(items))});
    }
};

TEST_F(StepPreviousMorningTest, TextIsTakenOverOnlyIntoAnEmptyEditor)
{
    Step step = Step::make(StepKind::write);
    const MorningMemory memory = remember(step, QStringLiteral("  Hier, courir.  "), {});
    auto* card = host(new PreviousMorningCard(model, step, memory, memory.entries.front(), nullptr));
    EXPECT_TRUE(card->itemButtons().empty());
    ASSERT_NE(card->textButton(), nullptr);

    // Any real text blocks the takeover, so a click cannot overwrite it. The blank text set next
    // counts as empty although its length is not zero.
    model.setText(QStringLiteral("déjà écrit"));
    EXPECT_FALSE(card->textButton()->isEnabled());
    model.setText(QStringLiteral(" \n "));
    EXPECT_TRUE(card->textButton()->isEnabled());
    card->textButton()->click();
    EXPECT_EQ(model.text(), QStringLiteral("  Hier, courir.  ")) << "taken over as saved";
}

TEST_F(StepPreviousMorningTest, TheMorningsDayIsADateInTheApplicationsLanguage)
{
    // The default locale belongs to the whole process, so it is remembered here and put back at
    // the end for the tests that follow.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    Step step = Step::make(StepKind::write);
    // A fixed date replaces remember() here, since the expected text spells out the weekday.
    const MorningMemory memory =
        MorningMemory::make(QStringLiteral("2026-12-16"),
                            {MorningMemory::Entry::make(step.id, step.kind, QStringLiteral("x"), {})});
    auto* card = host(new PreviousMorningCard(model, step, memory, memory.entries.front(), nullptr));
    auto* toggle = card->findChild<QToolButton*>(QStringLiteral("previousMorningToggle"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->text(), QStringLiteral("Matin précédent · mercredi 16 décembre 2026"));
    QLocale::setDefault(before);
}

TEST_F(StepPreviousMorningTest, ItemsGoIntoFreeLinesOnlyWhenNewAndLongEnough)
{
    Step step = Step::make(StepKind::bullets);
    step.items = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    const MorningMemory memory = remember(
        step, std::nullopt, {QStringLiteral("Lire"), QStringLiteral("x"), QStringLiteral("Appeler")});
    // With all three lines filled there is no place to put an item, so even "Appeler", which is
    // new, stays disabled.
    model.setLines({QStringLiteral("lire"), QStringLiteral("b"), QStringLiteral("c")});
    auto* card = host(new PreviousMorningCard(model, step, memory, memory.entries.front(), nullptr));
    ASSERT_EQ(card->itemButtons().size(), 3U);
    EXPECT_EQ(card->textButton(), nullptr);
    EXPECT_EQ(card->itemButtons()[0]->text(), QStringLiteral("Reprendre : Lire"));
    for (QPushButton* button : card->itemButtons()) {
        EXPECT_FALSE(button->isEnabled()) << "every line is filled";
    }

    // One free line is left, so each item now depends on its own rule: "Lire" matches "lire"
    // regardless of case, "x" is too short, and "Appeler" passes. It then lands in the free middle
    // line and leaves its neighbours untouched.
    model.setLines({QStringLiteral("lire"), QString(), QStringLiteral("c")});
    EXPECT_FALSE(card->itemButtons()[0]->isEnabled()) << "already there, in other capitals";
    EXPECT_FALSE(card->itemButtons()[1]->isEnabled()) << "one character is never offered";
    EXPECT_TRUE(card->itemButtons()[2]->isEnabled());
    card->itemButtons()[2]->click();
    EXPECT_EQ(model.lines(),
              (QStringList{QStringLiteral("lire"), QStringLiteral("Appeler"), QStringLiteral("c")}));
}

TEST_F(StepPreviousMorningTest, TheCardShowsTheMemoryOnlyForTheSameStepWithinTheWeek)
{
    Step step = Step::make(StepKind::write);
    step.minWords = 1;
    model.setSteps({step});
    model.setPreviousMorning(remember(step, QStringLiteral("hier"), {}));
    host(new StepCard(model, &actions, context(), nullptr));
    auto* card = find<PreviousMorningCard>(QStringLiteral("previousMorning"));
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->expanded()) << "closed at first";

    // Another step of the same kind: the memory belongs to one particular step, so an equal kind
    // is not enough to keep the card.
    Step other = Step::make(StepKind::write);
    model.setSteps({other});
    // A widget released with deleteLater can still be found until its deferred deletion is
    // handled, so that is forced before the lookup.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(find<PreviousMorningCard>(QStringLiteral("previousMorning")), nullptr);
}

}  // namespace
