/*
 * Puts a NightArea card on screen over a LockModel driven by a fake clock, and compares its texts,
 * buttons and pause requests with expected values. Most tests set up the model, call show(), then
 * read the card through shown(), button() or label(). A change to the model must reach the card by
 * itself, while after a move of the clock the tests call sync() or show the card again before
 * reading the countdown.
 */
#include "app/views/lock/night/NightArea.h"

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/viewmodels/lock/LockActions.h"
#include "app/viewmodels/lock/LockModel.h"
#include "platform/fake/FakeClock.h"

namespace {

struct NightRecordingActions final : LockActions
{
    int pauses = 0;

    void requestPause() override { ++pauses; }
};

// Declaration order matters: the clock exists before the model built on it, and the card comes
// last, so it is destroyed first, while the model and actions it was given are still alive.
class NightAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setController(&session);
        model.setBlockEnd(clock.now().addSecs(3600));
        model.setPausesLeft(3);
    }

    // Replaces any earlier card and waits until the window is exposed, so that focus and sizes are
    // real. A timeout is recorded as a failure but does not end the test.
    NightArea& show(LockActions* target)
    {
        area = std::make_unique<NightArea>(model, target);
        area->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(area.get()));
        return *area;
    }

    /// The texts of the labels and buttons the user can see now, in layout order.
    QStringList shown() const
    {
        QStringList texts;
        // Visibility is taken relative to the card: a widget inside a hidden container is skipped,
        // even if it was not hidden itself.
        for (QWidget* widget : area->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(area.get())) {
                continue;
            }
            // An empty label fails this test and both casts below, so it adds nothing. Brackets
            // keep buttons and the field apart from plain labels.
            if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && !label->text().isEmpty()) {
                texts.append(label->text());
            } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
                texts.append(QStringLiteral("[") + button->text() + QStringLiteral("]"));
            } else if (qobject_cast<QLineEdit*>(widget) != nullptr) {
                texts.append(QStringLiteral("[reason]"));
            }
        }
        return texts;
    }

    // The text must match exactly, without the brackets shown() adds. Hidden buttons are passed
    // over, so nullptr also covers a button the card holds but does not show.
    QPushButton* button(const QString& text) const
    {
        for (QPushButton* found : area->findChildren<QPushButton*>()) {
            if (found->isVisibleTo(area.get()) && found->text() == text) {
                return found;
            }
        }
        return nullptr;
    }

    QString label(const char* name) const
    {
        return area->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    FakeClock clock;
    QObject session;
    LockModel model{clock, QTimeZone("Europe/Paris"), {}};
    NightRecordingActions actions;
    std::unique_ptr<NightArea> area;
};

TEST_F(NightAreaTest, TheCountdownReadsHoursAndMinutesThenMinutesAndSeconds)
{
    struct Case
    {
        qint64 leftMs;
        const char* text;
    };

    // 3,725,000 ms is 3725 s: 1 h and 125 s, read as 2 min with the last 5 s dropped. From a full
    // hour up there are no seconds. Parts of a second are cut, not rounded, so 61,999 ms reads as
    // 61 s, and an end already past reads zero.
    const Case cases[] = {
        {3725000, "encore 1 h 2 min"},
        {3600000, "encore 1 h 0 min"},
        {3599000, "encore 59 min 59 s"},
        {61999, "encore 1 min 1 s"},
        {600, "encore 0 min 0 s"},
        {-5000, "encore 0 min 0 s"},
    };
    const QDateTime now = clock.now();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NightArea::countdown(now, now.addMSecs(c.leftMs)), QString::fromUtf8(c.text));
    }

    // The card follows the clock at each redraw.
    show(&actions);
    // Setting the end redraws the card without sync(). After the advance, 3725 - 126 = 3599 s are
    // left, just under the hour, so the format changes too.
    model.setBlockEnd(clock.now().addSecs(3725));
    EXPECT_EQ(label("blockCountdown"), QStringLiteral("encore 1 h 2 min"));
    clock.advance(std::chrono::seconds(126));
    area->sync();
    EXPECT_EQ(label("blockCountdown"), QStringLiteral("encore 59 min 59 s"));

    // The second's redraw runs only while the card is on show, and catches up when it comes back.
    const auto ticking = [this] {
        return std::ranges::any_of(area->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly),
                                   [](const QTimer* timer) { return timer->isActive(); });
    };
    EXPECT_TRUE(ticking());
    area->hide();
    EXPECT_FALSE(ticking());
    // A minute goes by while hidden: 3599 - 60 = 3539 s, or 58 min 59 s, must be there right after
    // show(), with no sync().
    clock.advance(std::chrono::seconds(60));
    area->show();
    EXPECT_TRUE(ticking());
    EXPECT_EQ(label("blockCountdown"), QStringLiteral("encore 58 min 59 s"));
}

TEST_F(NightAreaTest, TheTitleAndTheEndFollowTheBlock)
{
    // Set before show(), these values test the first drawing; the changes further down test that
    // an open card follows the model.
    model.setBlockEnd(QDateTime(QDate(2026, 3, 3), QTime(6, 0), QTimeZone("Europe/Paris")));
    model.setMessage(QStringLiteral("Le blocage est terminé."));
    show(&actions);
    const QString until =
        QStringLiteral("Ordinateur bloqué jusqu'à ") + QLocale().toString(QTime(6, 0), QLocale::ShortFormat);
    EXPECT_TRUE(shown().contains(QStringLiteral("Blocage de nuit")));
    EXPECT_TRUE(shown().contains(until)) << shown().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown().contains(QStringLiteral("Le blocage est terminé.")));

    model.setProgramName(QStringLiteral("Nuit de semaine"));
    model.setMessage(std::nullopt);
    EXPECT_TRUE(shown().contains(QStringLiteral("Nuit de semaine")));
    EXPECT_FALSE(shown().contains(QStringLiteral("Blocage de nuit")));
    EXPECT_FALSE(shown().contains(QStringLiteral("Le blocage est terminé.")));
}

TEST_F(NightAreaTest, ThePauseAreaShowsTheFirstCaseThatApplies)
{
    const QString noWayOut =
        QStringLiteral("Sans issue : aucune pause, seul le code de secours ouvre l'ordinateur.");
    const QString noneLeft = QStringLiteral("Plus de pause cette semaine. Reste le code de secours.");
    const QString one = QStringLiteral("[Pause de 15 min · 1 restante cette semaine]");
    const QString two = QStringLiteral("[Pause de 15 min · 2 restantes cette semaine]");

    struct Case
    {
        const char* name;
        BlockDifficulty difficulty;
        int pausesLeft;
        bool asking;
        std::optional<qint64> countdownMs;
        QStringList expected;
    };

    // Precedence runs from sansissue to no pauses left, the countdown, the strict form and last
    // the plain button. Rows also meet later conditions: the first has 3 pauses, an open form and
    // a 30 s wait, yet shows one text. Seconds are cut, so 42,500 ms reads 42 s, and a wait 2 s
    // past its end reads 0.
    const Case cases[] = {
        {"sansissue wins over pauses left", BlockDifficulty::sansissue, 3, true, 30000, {noWayOut}},
        {"sansissue with none left", BlockDifficulty::sansissue, 0, false, std::nullopt, {noWayOut}},
        {"none left wins over the countdown", BlockDifficulty::souple, 0, false, 30000, {noneLeft}},
        {"souple: one button, singular", BlockDifficulty::souple, 1, false, std::nullopt, {one}},
        {"souple: plural", BlockDifficulty::souple, 2, false, std::nullopt, {two}},
        {"stricte, form closed", BlockDifficulty::stricte, 2, false, std::nullopt, {two}},
        {"stricte, form open",
         BlockDifficulty::stricte,
         2,
         true,
         std::nullopt,
         {QStringLiteral("[reason]"), QStringLiteral("[Commencer à débloquer (60 s)]")}},
        {"the strict wait",
         BlockDifficulty::stricte,
         2,
         true,
         42500,
         {QStringLiteral("Pause dans 42 s"),
          QStringLiteral("Encore le temps de changer d'avis."),
          QStringLiteral("[Annuler]")}},
        {"a wait already over reads zero",
         BlockDifficulty::stricte,
         2,
         true,
         -2000,
         {QStringLiteral("Pause dans 0 s"),
          QStringLiteral("Encore le temps de changer d'avis."),
          QStringLiteral("[Annuler]")}},
    };
    show(&actions);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One card serves all the rows, so each row sets all four inputs; a countdown or open form
        // left from the previous row would change the result.
        model.setBlockDifficulty(c.difficulty);
        model.setPausesLeft(c.pausesLeft);
        model.setAskingPause(c.asking);
        model.setPauseCountdownEnd(c.countdownMs ? std::optional(clock.now().addMSecs(*c.countdownMs))
                                                 : std::nullopt);
        // What follows the fixed sleep note is the pause area.
        const QStringList texts = shown();
        const qsizetype note = texts.indexOf(QStringLiteral(
            "Rien à faire ici : c'est l'heure de dormir. Changer l'heure de l'ordinateur compte comme "
            "un contournement."));
        // indexOf gives -1 for a missing note, and mid(0) would then compare the texts of the
        // whole card with the row.
        ASSERT_GE(note, 0);
        EXPECT_EQ(texts.mid(note + 1), c.expected) << texts.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(NightAreaTest, TheButtonsAskForThePauseOrOpenAndCloseTheStrictForm)
{
    model.setBlockDifficulty(BlockDifficulty::souple);
    show(&actions);
    QTest::mouseClick(button(QStringLiteral("Pause de 15 min · 3 restantes cette semaine")), Qt::LeftButton);
    EXPECT_EQ(actions.pauses, 1);

    // Stricte: the first press only opens the form.
    model.setBlockDifficulty(BlockDifficulty::stricte);
    QTest::mouseClick(button(QStringLiteral("Pause de 15 min · 3 restantes cette semaine")), Qt::LeftButton);
    EXPECT_TRUE(model.askingPause());
    EXPECT_EQ(actions.pauses, 1);

    // Return in an empty field still asks: the session refuses with its own message.
    auto* reason = area->findChild<QLineEdit*>();
    ASSERT_TRUE(reason->isVisibleTo(area.get()));
    EXPECT_EQ(reason->placeholderText(),
              QStringLiteral("Pourquoi as-tu besoin de l'ordinateur maintenant ?"));
    QTest::keyClick(reason, Qt::Key_Return);
    EXPECT_EQ(actions.pauses, 2);
    QTest::keyClicks(reason, QStringLiteral("imprimer"));
    EXPECT_EQ(model.pauseReason(), QStringLiteral("imprimer"));
    QTest::mouseClick(button(QStringLiteral("Commencer à débloquer (60 s)")), Qt::LeftButton);
    EXPECT_EQ(actions.pauses, 3);

    // Cancelling the wait goes back to the closed form, and the reason stays.
    model.setPauseCountdownEnd(clock.now().addSecs(60));
    QTest::mouseClick(button(QStringLiteral("Annuler")), Qt::LeftButton);
    EXPECT_EQ(model.pauseCountdownEnd(), std::nullopt);
    EXPECT_FALSE(model.askingPause());
    EXPECT_NE(button(QStringLiteral("Pause de 15 min · 3 restantes cette semaine")), nullptr);
    EXPECT_FALSE(reason->isVisibleTo(area.get()));
    EXPECT_EQ(model.pauseReason(), QStringLiteral("imprimer"));
    EXPECT_EQ(actions.pauses, 3);
}

TEST_F(NightAreaTest, TheMessageReadsAcrossTheCard)
{
    model.setBlockDifficulty(BlockDifficulty::souple);
    // The order is sure: since C++17 the object expression is evaluated before the arguments, so
    // show() has filled area when its height is read.
    show(&actions).resize(600, area->height());
    const QString wait = QStringLiteral("Patiente quelques secondes avant de réessayer.");
    for (const QString& text : {wait, QString(wait + QLatin1Char(' ') + wait + QLatin1Char(' ') + wait)}) {
        model.setMessage(text);
        QApplication::processEvents();
        const auto labels = area->findChildren<QLabel*>();
        const auto found =
            std::find_if(labels.begin(), labels.end(), [&](QLabel* l) { return l->text() == text; });
        ASSERT_NE(found, labels.end());
        const QLabel* line = *found;
        const int oneLine = line->fontMetrics().horizontalAdvance(text);
        // A short message must get the full width of its one line, a long one at least the
        // parent's width less 40 px. The height check then ensures that no wrapped line is cut.
        EXPECT_GE(line->width(), std::min(oneLine, line->parentWidget()->width() - 40))
            << "squeezed into a narrow column";
        EXPECT_GE(line->height(), line->heightForWidth(line->width()));
    }
}

TEST_F(NightAreaTest, WithoutATargetOrASessionTheButtonsDoNothing)
{
    model.setBlockDifficulty(BlockDifficulty::souple);
    // Built by the factory with no target and no parent, so area is the sole owner. The cast is
    // unchecked and relies on makeNightArea returning a NightArea.
    QWidget* made = makeNightArea(model, nullptr, nullptr);
    area.reset(static_cast<NightArea*>(made));
    area->show();
    QTest::mouseClick(button(QStringLiteral("Pause de 15 min · 3 restantes cette semaine")), Qt::LeftButton);

    // A preview has no session: its wait cannot be cancelled from the card.
    model.setController(nullptr);
    model.setBlockDifficulty(BlockDifficulty::stricte);
    model.setPauseCountdownEnd(clock.now().addSecs(60));
    QTest::mouseClick(button(QStringLiteral("Annuler")), Qt::LeftButton);
    EXPECT_TRUE(model.pauseCountdownEnd().has_value());
}

}  // namespace
