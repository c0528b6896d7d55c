/*
 * Checks the lock screen's widgets, texts, backdrop and card style one by one, against literal
 * French strings, hidden flags, sizes and pixels. The widget tests mostly share one path: change
 * the fixture's model, call the widget's sync(), then read its child widgets, so a missing sync()
 * leaves the old state on show. The fixture also lends a clock that is advanced by hand,
 * preferences, an environment of replaceable hooks, and action counters that prove what a click or
 * key set off. Tests that need none of these are plain TEST cases.
 */
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "LockViewFixture.h"
#include "app/views/lock/LockBackdrop.h"
#include "app/views/lock/LockCelebration.h"
#include "app/views/lock/LockHeader.h"
#include "app/views/lock/LockImage.h"
#include "app/views/lock/LockRecoveryChoice.h"
#include "app/views/lock/LockRitualContent.h"
#include "app/views/lock/LockSurface.h"
#include "app/views/lock/LockTexts.h"

namespace {

// googletest builds a new object for each test, so the model, environment and counters inherited
// from LockViewFixture start afresh and no test sees the changes of another.
class LockPiecesTest : public ::testing::Test, public LockViewFixture
{};

/// The owner's home zone, far from the machine's zone of the tests: a text read in the wrong zone shows.
const QTimeZone home("Europe/Paris");

// The year is fixed because the expected weekdays depend on it: in 2026, 2 March is a Monday and
// 16 December a Wednesday.
QDateTime local(int month, int day, int hour, int minute)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), home);
}

// The moments sit on both sides of the limits: 4:59 is still evening and 5:00 morning, 12:00
// begins the afternoon, 17:59 ends it and 18:00 is evening again.
TEST(LockTexts, GreetingAndPhraseFollowTheHourAndTheDay)
{
    struct Case
    {
        QDateTime moment;
        const char* firstName;
        const char* greeting;
        const char* phrase;
    };

    // The late-night phrase shows at 4:59 but not at 18:00, although both greet with "Bonsoir". 1
    // and 8 January, seven days apart, share a phrase that 7 January does not have. A name of two
    // spaces is kept as it is, which leaves three spaces after the comma, while an empty name
    // drops the comma too.
    const Case cases[] = {
        {local(3, 2, 4, 59),
         "",
         "Bonsoir",
         "Il est tard. Le plus beau geste ce soir : éteindre et aller dormir."},
        {local(1, 1, 5, 0), "Léa", "Bonjour, Léa", "Quelques minutes pour toi, avant tout le reste."},
        {local(1, 7, 12, 0),
         "  ",
         "Bon après-midi,   ",
         "Ce que tu fais chaque matin finit par te construire."},
        {local(1, 8, 17, 59), "", "Bon après-midi", "Quelques minutes pour toi, avant tout le reste."},
        {local(1, 8, 18, 0), "", "Bonsoir", "Quelques minutes pour toi, avant tout le reste."},
    };
    for (const Case& c : cases) {
        // Names the moment in a failure message, since all cases fail on the same lines.
        SCOPED_TRACE(c.moment.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(LockTexts::greeting(c.moment, home, QString::fromUtf8(c.firstName)),
                  QString::fromUtf8(c.greeting));
        EXPECT_EQ(LockTexts::presence(c.moment, home), QString::fromUtf8(c.phrase));
    }
    // The locale decides the words and their order. French writes its weekdays in lower case, so
    // the expected "Lundi" also checks that the first letter is raised.
    EXPECT_EQ(LockTexts::today(local(3, 2, 8, 0), home, QLocale(QLocale::French, QLocale::France)),
              QStringLiteral("Lundi 2 mars"));
    EXPECT_EQ(LockTexts::today(local(12, 16, 8, 0), home, QLocale(QLocale::English, QLocale::UnitedKingdom)),
              QStringLiteral("Wednesday 16 December"));
}

TEST(LockTexts, OwedSecondsAreRoundedUp)
{
    // 61.2 seconds become 62, hence 1:02, while a whole 59.0 stays 0:59. With 0.4 seconds left the
    // text is 0:01, so it does not read zero while time is still owed.
    EXPECT_EQ(LockTexts::minutesSeconds(61.2), QStringLiteral("1:02"));
    EXPECT_EQ(LockTexts::minutesSeconds(59.0), QStringLiteral("0:59"));
    EXPECT_EQ(LockTexts::minutesSeconds(0.4), QStringLiteral("0:01"));
}

TEST_F(LockPiecesTest, HeaderShowsWhatTheSwitchesAsk)
{
    LockHeader header(model, environment);
    // This is a copy: changing it does nothing until setLook() hands it back, which is why each
    // group of switches below ends with that call.
    LockLook look = model.look();
    look.showStreak = true;
    look.showNext = false;
    model.setLook(look);
    // The switch is on, but a streak of 0 has nothing to tell, so the chip must stay hidden all
    // the same.
    model.setStreak(0);
    header.sync();
    // isHidden() reads the widget's own flag. The header is never shown here, so isVisible() would
    // be false for every child and prove nothing.
    EXPECT_TRUE(header.streakChip()->isHidden());
    EXPECT_TRUE(header.nextChip()->isHidden());
    EXPECT_TRUE(header.streakChip()->parentWidget()->isHidden()) << "no chips row, no gap under the clock";

    model.setStreak(1);
    header.sync();
    EXPECT_FALSE(header.streakChip()->isHidden());
    // One day takes the singular "jour" and two take the plural "jours", hence a check on each
    // side of that limit.
    EXPECT_EQ(header.streakText()->text(), QStringLiteral("1 jour d'affilée"));
    model.setStreak(2);
    header.sync();
    EXPECT_EQ(header.streakText()->text(), QStringLiteral("2 jours d'affilée"));

    look.showNext = true;
    look.showDate = false;
    look.showPhrase = false;
    model.setLook(look);
    std::vector<LockModel::NextRitual> rituals;
    // Five rituals, at 09:30, 10:30, 11:30, 12:30 and 13:30, are more than the chip lists: the
    // checks below expect only the first three, both in its labels and in its accessible
    // description.
    for (int i = 0; i < 5; ++i) {
        rituals.push_back({QString::number(i),
                           QStringLiteral("Rituel %1").arg(i),
                           local(3, 2, 9 + i, 30),
                           QStringLiteral("sun.max"),
                           QStringLiteral("blue")});
    }
    model.setNextRituals(rituals);
    header.sync();
    EXPECT_EQ(header.nextChip()->findChildren<QLabel*>().size(), 3);
    EXPECT_EQ(header.nextChip()->accessibleName(), QStringLiteral("Prochains zelmars"));
    EXPECT_EQ(header.nextChip()->accessibleDescription(),
              QStringLiteral("Rituel 0, 09:30, Rituel 1, 10:30, Rituel 2, 11:30"));
    EXPECT_TRUE(header.dateLine()->isHidden());
    // The phrase switch hides the widget that holds the greeting, not just a label inside it, so
    // the parent is what must be checked.
    EXPECT_TRUE(header.greeting()->parentWidget()->isHidden());
}

TEST_F(LockPiecesTest, FixedMomentFreezesTheClockAndItShrinksRatherThanWraps)
{
    // Set before the header is built and followed by no sync(), so the very first text must
    // already be the fixed moment. Moving the fixture's clock five minutes on must then leave it
    // alone.
    environment.fixedTime = local(3, 2, 7, 41);
    LockHeader header(model, environment);
    header.setMetrics(112, false);
    EXPECT_EQ(header.clock()->text(), QStringLiteral("07:41"));
    clock.advance(std::chrono::minutes(5));
    EXPECT_EQ(header.clock()->text(), QStringLiteral("07:41"));

    // 40 pixels cannot hold the five characters at the full size of 112, so the text shrinks, but
    // only down to 112 / 2 = 56.
    header.clock()->resize(40, 120);
    EXPECT_DOUBLE_EQ(header.clock()->drawnPixelSize(), 56) << "never below half its size";
    // With room again the size goes back to 112: it follows from the present width and not from
    // the size drawn before.
    header.clock()->resize(2000, 120);
    EXPECT_DOUBLE_EQ(header.clock()->drawnPixelSize(), 112);
}

TEST_F(LockPiecesTest, RitualColumnShowsItsLinesByCondition)
{
    model.setSteps(steps({StepKind::write}));
    model.setRequired(1);
    // A bare widget serves as the steps list, since only its visibility matters here. The hook is
    // set before the content is built and gives the widget its parent, which then owns it.
    environment.pieces.stepsList = [](QWidget* parent) {
        return new QWidget(parent);
    };
    LockRitualContent content(model, environment);
    // No program name is set yet, so the general title stands in. With a single step there is
    // neither a step line nor a list, only the progress bar and the card.
    EXPECT_EQ(content.title()->text(), QStringLiteral("Avant d'ouvrir ton ordinateur"));
    EXPECT_FALSE(content.progress()->isHidden());
    EXPECT_TRUE(content.stepLine()->isHidden());
    EXPECT_TRUE(content.stepsList()->isHidden());
    EXPECT_FALSE(content.stepCard()->isHidden());

    // With three steps the list appears and the progress bar gives way to it. The unlock line
    // counts against the required number, 1 of 2, while the step line counts against all three
    // steps.
    model.setSteps(steps({StepKind::write, StepKind::bullets, StepKind::checklist}));
    model.setRequired(2);
    model.setCompleted(1);
    model.setProgramName(QStringLiteral("Sport"));
    content.sync();
    EXPECT_EQ(content.title()->text(), QStringLiteral("Sport"));
    EXPECT_TRUE(content.progress()->isHidden());
    EXPECT_FALSE(content.stepsList()->isHidden());
    // Only the beginning is compared; what follows "encore" is left open by this test.
    EXPECT_TRUE(content.stepLine()->text().startsWith(QStringLiteral("Étape 1 sur 3 · encore ")));
    EXPECT_EQ(content.unlockLine()->text(), QStringLiteral("Pour débloquer : 1 sur 2 étapes faites"));

    // The index counts from 0, so 3 is one past the last of three steps. The line must stop at "3
    // sur 3" and not go on to 4.
    model.setIndex(3);
    content.sync();
    EXPECT_TRUE(content.stepLine()->text().startsWith(QStringLiteral("Étape 3 sur 3 · ")));
    EXPECT_TRUE(content.stepCard()->isHidden()) << "past the end there is no card";

    model.setAtRisk(true);
    model.setIsTest(true);
    content.sync();
    EXPECT_FALSE(content.riskLine()->parentWidget()->isHidden());
    EXPECT_FALSE(content.testLine()->isHidden());
    // Both flags set above stay true: being a preview outweighs them, so the risk and test lines
    // must go.
    model.setIsPreview(true);
    content.sync();
    EXPECT_TRUE(content.riskLine()->parentWidget()->isHidden());
    EXPECT_TRUE(content.testLine()->isHidden());

    model.setCheckpointFailed(true);
    content.sync();
    // click() works on a button that is not on screen, and the counter shows that one click asks
    // for exactly one save.
    content.retryButton()->click();
    EXPECT_EQ(actions.saves, 1);
}

// The resume notice and the message under the card read across the card's width: on one line when they
// fit, wrapped over the whole width when they do not, never squeezed into a narrow column.
TEST_F(LockPiecesTest, StatusLinesTakeTheWidthOfTheirCard)
{
    model.setSteps(steps({StepKind::write, StepKind::checklist}));
    model.setRequired(2);
    LockRitualContent content(model, environment);
    // The fixed width gives meaning to the limits below: a text under 600 pixels must get its full
    // length, and a longer one must get a label at least 680 wide out of these 740.
    content.resize(740, 1200);
    content.show();
    const QString wait = QStringLiteral("Patiente quelques secondes avant de réessayer.");
    const QString notice = QStringLiteral(
        "Réponses reprises sur cet ordinateur. Les minuteurs et actions externes recommencent.");

    // The long case is the notice written twice, to be sure that it needs more than one line.
    const struct
    {
        const char* name;
        QString text;
    } cases[] = {{"short", wait}, {"long", notice + QLatin1Char(' ') + notice}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model.setResumeNotice(c.text);
        model.setMessage(c.text);
        content.sync();
        // The layout answers a changed text through the event loop. Without this the widths read
        // below could still be those of the previous text.
        QApplication::processEvents();
        for (QLabel* line : {content.resumeLine(), content.messageLine()}) {
            // The length of the text in the label's own font if it were never wrapped, so the
            // choice of case adapts to the fonts of the machine.
            const int oneLine = line->fontMetrics().horizontalAdvance(c.text);
            if (oneLine < 600) {
                EXPECT_GE(line->width(), oneLine) << "wrapped although it fits on one line";
            } else {
                EXPECT_GE(line->width(), 680) << "squeezed into a column narrower than its card";
            }
            // heightForWidth() is the height that the wrapped text needs at the label's present
            // width; anything less would cut its last line.
            EXPECT_GE(line->height(), line->heightForWidth(line->width())) << "cut";
        }
    }
}

TEST_F(LockPiecesTest, ProgressBarWidensTheCurrentStepAndFollowsReduceMotion)
{
    // With reduce motion on, widths change at once. Otherwise the check right after sync() could
    // meet a capsule halfway between 8 and 28.
    prefs.setReduceMotion(true);
    model.setSteps(steps({StepKind::write, StepKind::timer, StepKind::timer}));
    LockProgressBar bar(model, environment);
    EXPECT_EQ(bar.capsuleWidth(0), 28);
    EXPECT_EQ(bar.capsuleWidth(1), 8);
    model.setIndex(1);
    bar.sync();
    EXPECT_EQ(bar.capsuleWidth(0), 8) << "no animation with reduce motion";
    EXPECT_EQ(bar.capsuleWidth(1), 28);
}

TEST_F(LockPiecesTest, RecoveryChoiceResumesOnReturnAndRestartsOnlyAfterConfirmation)
{
    QObject controller;
    model.setController(&controller);
    model.setCompleted(2);
    model.setRequired(3);
    // The first number decides the caption of a piece: 0 reads as a finished step and -1 as an
    // entry still in progress.
    environment.recoveryPreview = [] {
        return std::vector<DraftJournalPiece>{{0, QStringLiteral("Intention"), QStringLiteral("Courir")},
                                              {-1, QStringLiteral("Gratitude"), QStringLiteral("Le soleil")}};
    };
    LockRecoveryChoice choice(model, environment);
    choice.show();
    EXPECT_EQ(choice.progressLine()->text(), QStringLiteral("Étapes validées : 2 sur 3"));

    // The answers are read only after the disclosure is opened. The object name then picks out the
    // captions alone, without the titles and texts of the pieces, and their order must be that of
    // the journal.
    choice.disclosure()->click();
    QStringList kinds;
    for (const QLabel* label : choice.answers()->findChildren<QLabel*>(QStringLiteral("pieceKind"))) {
        kinds << label->text();
    }
    EXPECT_EQ(kinds,
              QStringList({QStringLiteral("Étape terminée et sauvegardée"),
                           QStringLiteral("Saisie en cours sauvegardée")}));

    // The key goes to the widget itself and no button is focused by the test, so Return alone must
    // be enough to resume.
    QTest::keyClick(&choice, Qt::Key_Return);
    EXPECT_EQ(actions.continues, 1);

    // This only opens the confirmation. It does not block, so the test can go on and look for its
    // buttons, and nothing may have been restarted yet.
    choice.restartButton()->click();
    ASSERT_NE(choice.confirmation(), nullptr);
    EXPECT_EQ(choice.confirmation()->parentWidget(), choice.window());
    EXPECT_EQ(actions.restarts, 0);
    QPushButton* cancel = nullptr;
    QPushButton* archive = nullptr;
    // The conditional chooses which of the two pointers is assigned: the button reading "Annuler"
    // goes to cancel, another one to archive.
    for (QAbstractButton* button : choice.confirmation()->buttons()) {
        (button->text() == QStringLiteral("Annuler") ? cancel : archive) = qobject_cast<QPushButton*>(button);
    }
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    QApplication::processEvents();
    EXPECT_EQ(actions.restarts, 0);
    // The confirmation may go away a little after the click. Waiting until it is gone makes sure
    // that the second round below reads a new one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return choice.confirmation() == nullptr; }, 2000));

    choice.restartButton()->click();
    for (QAbstractButton* button : choice.confirmation()->buttons()) {
        // Only this button restarts, and the counter must go from 0 to 1, not count the cancelled
        // round as well.
        if (button->text() == QStringLiteral("Archiver mes écrits et recommencer")) {
            button->click();
        }
    }
    EXPECT_EQ(actions.restarts, 1);
}

TEST_F(LockPiecesTest, RecoveryChoiceInAPreviewListsNothing)
{
    // No controller is given to the model here, unlike in the test above. The hook could still
    // supply a piece, yet the opened list must hold no label.
    environment.recoveryPreview = [] {
        return std::vector<DraftJournalPiece>{{0, QStringLiteral("A"), {}}};
    };
    LockRecoveryChoice choice(model, environment);
    choice.disclosure()->click();
    EXPECT_TRUE(choice.answers()->findChildren<QLabel*>().isEmpty());
}

TEST_F(LockPiecesTest, CelebrationShowsTheBadgeOnlyForMilestonesOutsideTestRuns)
{
    struct Case
    {
        int streak;
        bool test;
        bool preview;
        bool badge;
        const char* line;
    };

    // Seven days is a milestone, one and eight are not. A test run hides the badge of day seven,
    // but a preview shows it even with the test flag set. A null line means that a streak of 0
    // hides the streak text.
    const Case cases[] = {
        {1, false, false, false, "1 jour d'affilée"},
        {7, false, false, true, "7 jours d'affilée"},
        {8, false, false, false, "8 jours d'affilée"},
        {7, true, false, false, "7 jours d'affilée"},
        {7, true, true, true, "7 jours d'affilée"},
        {0, false, false, false, nullptr},
    };
    // One card serves all cases, so sync() must also hide again what an earlier case had shown.
    LockCelebration card(model, environment);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.streak);
        model.setStreakAfter(c.streak);
        model.setIsTest(c.test);
        model.setIsPreview(c.preview);
        card.sync();
        EXPECT_EQ(!card.badge()->isHidden(), c.badge);
        EXPECT_EQ(card.streakLine()->isHidden(), c.line == nullptr);
        if (c.line != nullptr) {
            EXPECT_EQ(card.streakLine()->text(), QString::fromUtf8(c.line));
        }
    }
    model.setStreakAfter(7);
    card.sync();
    EXPECT_EQ(card.badgeLabel()->text(), QStringLiteral("7 jours !"));

    EXPECT_EQ(card.closingLine()->text(), QStringLiteral("Belle journée."));
    // The closing line has an order of precedence: the plain wish without a reason, then the
    // owner's reason in quotation marks, and above both the text for an interruption. The reason
    // is still set when the last one is checked.
    model.setWhy(QStringLiteral("Être là pour les miens"));
    card.sync();
    EXPECT_EQ(card.closingLine()->text(), QStringLiteral("« Être là pour les miens »"));
    model.setInterrupted(true);
    card.sync();
    EXPECT_EQ(card.closingLine()->text(),
              QStringLiteral("Bravo. Tout reprend où tu l'avais laissé, l'esprit plus clair."));
}

TEST(LockBackdropState, VeilByBackgroundKind)
{
    auto picture = std::make_shared<LockImage>();
    // Publishing by hand makes the picture ready at once, without a file or a wait; 0.5 is the
    // value that the first two cases must find again.
    picture->publish(QImage(4, 4, QImage::Format_RGB32), 0.5);

    struct Case
    {
        const char* background;
        bool reduceTransparency;
        double veil;
    };

    // Pictures take the published 0.5 and not the look's dim of 0.3. The traditional and glass
    // backgrounds have 0.4, which reduced transparency brings to 0, and the remaining kinds have
    // no veil.
    const Case cases[] = {
        {"wallpaper", false, 0.5},
        {"photo", false, 0.5},
        {"traditional", false, 0.4},
        {"glass", false, 0.4},
        {"glass", true, 0.0},
        {"traditional", true, 0.0},
        {"light", false, 0.0},
        {"custom", false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background);
        LockBackdropState state;
        state.look = LockLook::withBackground(QString::fromLatin1(c.background));
        // Set once more by hand, so that the state carries exactly the name under test whatever
        // withBackground() made of it.
        state.look.background = QString::fromLatin1(c.background);
        state.look.dim = 0.3;
        state.wallpaper = picture;
        state.photo = picture;
        state.reduceTransparency = c.reduceTransparency;
        EXPECT_DOUBLE_EQ(state.scrim(), c.veil);
    }
    // The same background gives 0.4 in the table above; being live is enough to drop the veil.
    LockBackdropState live;
    live.look = LockLook::withBackground(QStringLiteral("traditional"));
    live.wallpaper = picture;
    live.live = true;
    EXPECT_DOUBLE_EQ(live.scrim(), 0.0);
}

TEST(LockBackdropPaint, AnimatedBackdropWithoutStopsIsPlainAndStillFramesAreStable)
{
    QImage frame(32, 32, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&frame);
    // An empty list of stops must give the plain dark colour and not leave the image unpainted.
    LockBackdropPaint::paintAurora(painter, QRectF(0, 0, 32, 32), {}, 12);
    painter.end();
    EXPECT_EQ(frame.pixel(16, 16), QColor::fromRgbF(0.05F, 0.05F, 0.10F).rgb());

    LockBackdropState state;
    state.look = LockLook::withBackground(QStringLiteral("animated"));
    state.reduceMotion = true;
    // Neither image is filled first, and a new QImage holds undefined pixels, so the comparison
    // also relies on paint() covering the whole rectangle.
    QImage first(32, 32, QImage::Format_ARGB32_Premultiplied);
    QImage later(32, 32, QImage::Format_ARGB32_Premultiplied);
    QPainter one(&first);
    LockBackdropPaint::paint(one, QRectF(0, 0, 32, 32), state, 1000);
    one.end();
    QPainter two(&later);
    LockBackdropPaint::paint(two, QRectF(0, 0, 32, 32), state, 5000);
    two.end();
    EXPECT_EQ(first, later) << "reduce motion draws the still frame of t = 12";
}

TEST_F(LockPiecesTest, AnAnimatedBackdropMovesOnlyWhileShown)
{
    QWidget window;
    // The window owns the backdrop as its child and deletes it at the end of the test.
    auto* backdrop = new LockBackdrop(clock, &window);
    LockBackdropState state;
    state.look = LockLook::withBackground(QStringLiteral("animated"));
    backdrop->setState(state);
    EXPECT_FALSE(backdrop->ticking()) << "never shown";

    window.show();
    EXPECT_TRUE(backdrop->ticking());
    window.hide();
    EXPECT_FALSE(backdrop->ticking()) << "its window hidden";
    window.show();
    // The window is visible here but the backdrop is not: its own visibility counts as well as
    // that of its window.
    backdrop->hide();
    EXPECT_FALSE(backdrop->ticking()) << "hidden itself";
    backdrop->show();
    EXPECT_TRUE(backdrop->ticking());

    // Still on screen, so setState() itself must stop the movement, without waiting for a hide or
    // show.
    state.reduceMotion = true;
    backdrop->setState(state);
    EXPECT_FALSE(backdrop->ticking()) << "reduce motion";
}

TEST(LockSurface, IncreasedContrastDropsShadowAndTransparency)
{
    LockSurfaceStyle style;
    style.background = QStringLiteral("glass");
    style.prominent = true;
    EXPECT_GT(style.shadow().color.alpha(), 0);
    style.increasedContrast = true;
    EXPECT_EQ(style.shadow().color.alpha(), 0);

    QImage card(40, 40, QImage::Format_ARGB32_Premultiplied);
    // Starting from clear pixels, an alpha of 255 can only come from the painting. The small
    // radius keeps the centre, at 20, 20, far from the corners.
    card.fill(Qt::transparent);
    style.radius = 4;
    QPainter painter(&card);
    style.paint(painter, QRectF(0, 0, 40, 40));
    painter.end();
    EXPECT_EQ(card.pixelColor(20, 20).alpha(), 255) << "opaque fill";
    EXPECT_EQ(card.pixelColor(20, 20), FilmTheme::resolvedColor(FilmTone::surface, Appearance::dark, true));
}

}  // namespace
