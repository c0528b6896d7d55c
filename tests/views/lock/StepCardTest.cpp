/*
 * Hosts a StepCard in the fixture's window and works it as a user would, with keys and clicks,
 * then checks its texts, the model and the requests recorded by the fixture's actions. A test sets
 * the steps first, then builds the card, and calls settle() where focus or final sizes matter,
 * because the card takes the focus after a delay. Input lands in the model, model changes come
 * back to the card, and validation leaves as a named call. The last test runs without a target and
 * demands that no click changes the model.
 */
#include "app/views/lock/steps/StepCard.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "StepFixture.h"
#include "app/shell/AppLocale.h"
#include "app/views/lock/LockScreenPieces.h"
#include "app/views/shared/StepBadges.h"

namespace {

using namespace std::chrono_literals;

// minWords is the count at which the step can be validated; with 0 the button is enabled on an
// empty text, which the test without a target relies on.
Step writeStep(qint64 minWords)
{
    Step step = Step::make(StepKind::write, QStringLiteral("Intention"));
    step.prompt = QStringLiteral("Qu'est-ce qui compte ?");
    step.minWords = minWords;
    return step;
}

Step listStep(StepKind kind)
{
    Step step = Step::make(kind);
    step.items = {QStringLiteral("Un"), QStringLiteral("Deux"), QStringLiteral("Trois")};
    return step;
}

class StepCardTest : public StepFixture
{
protected:
    StepCard* card() { return host(new StepCard(model, &actions, context(), nullptr)); }

    QString text(const char* name) { return find<QLabel>(QString::fromLatin1(name))->text(); }

    QPushButton* primary() { return find<QPushButton>(QStringLiteral("primaryAction")); }

    // Sends the key to whichever widget has the focus, so a test also proves that the focus is in
    // the right place. Some widget must have it, hence settle() or setFocus() beforehand.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
};

TEST_F(StepCardTest, WriteStepIsTypedAndValidatedFromTheKeyboardOnceLongEnough)
{
    setSteps({writeStep(3)});
    card();
    settle();
    auto* editor = find<QPlainTextEdit>(QStringLiteral("editor"));
    ASSERT_EQ(QApplication::focusWidget(), editor) << "the editor takes the focus after a short delay";
    EXPECT_EQ(text("question"), QStringLiteral("Qu'est-ce qui compte ?"));

    QTest::keyClicks(editor, QStringLiteral("deux mots"));
    EXPECT_EQ(model.text(), QStringLiteral("deux mots"));
    EXPECT_EQ(text("count"), QStringLiteral("2 / 3 mots"));
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(actions.calls.isEmpty()) << "too short: the button is disabled";

    // The third word reaches the minimum of 3, so the same Ctrl+Return that was ignored at 2 words
    // now submits.
    QTest::keyClicks(editor, QStringLiteral(" enfin"));
    EXPECT_EQ(text("count"), QStringLiteral("3 / 3 mots"));
    // The emergency field does not take Ctrl+Return from a writing step.
    model.setShowEmergency(true);
    editor->setFocus();
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(actions.calls, QStringList{QStringLiteral("submitWriting")});
    EXPECT_EQ(primary()->text(), QStringLiteral("Valider  Ctrl+↩"));
    // The shortcut hint belongs to the visible title alone; a screen reader is given the bare
    // word.
    EXPECT_EQ(primary()->accessibleName(), QStringLiteral("Valider"));
}

TEST_F(StepCardTest, TheActionTitleFitsWithinItsPaddingInEnglish)
{
    ASSERT_TRUE(AppLocale::installTranslation(QLocale(QLocale::English)));
    setSteps({writeStep(3)});
    card();
    settle();
    const QPushButton* action = primary();
    // The translation applies to the whole process, so French goes back in before the first
    // assertion that could leave the test; otherwise later tests would compare French texts with
    // an English card. The card already built must still show its English title.
    const bool installedFrench = AppLocale::installTranslation(QLocale(QLocale::French));
    EXPECT_TRUE(installedFrench);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("Validate  Ctrl+↩"));
    // The title is drawn 14 px inside each edge.
    EXPECT_GE(action->width(), action->fontMetrics().horizontalAdvance(action->text()) + 2 * 14);
}

TEST_F(StepCardTest, WriteEditorFollowsTheModelWhenTheSessionRestoresText)
{
    setSteps({writeStep(1)});
    card();
    model.setText(QStringLiteral("repris"));
    EXPECT_EQ(find<QPlainTextEdit>(QStringLiteral("editor"))->toPlainText(), QStringLiteral("repris"));
    EXPECT_TRUE(primary()->isEnabled());
}

TEST_F(StepCardTest, ListLinesAreFilledLineByLineWithReturnAndValidatedWithCtrlReturn)
{
    setSteps({listStep(StepKind::bullets)});
    card();
    settle();
    auto* first = find<QLineEdit>(QStringLiteral("line0"));
    ASSERT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(first->accessibleName(), QStringLiteral("Ligne 1 : Un"));

    QTest::keyClicks(first, QStringLiteral("a"));
    press(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), find<QLineEdit>(QStringLiteral("line1")));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("bc"));
    press(Qt::Key_Return);
    auto* last = find<QLineEdit>(QStringLiteral("line2"));
    ASSERT_EQ(QApplication::focusWidget(), last);
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), last) << "Return on the last line stays there";

    // A one-character line does not count.
    EXPECT_EQ(text("count"), QStringLiteral("1 / 3"));
    // With "a", "bc" and an empty line, one line out of three counts, so the button is disabled
    // and the shortcut sends nothing.
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(actions.calls.isEmpty());

    QTest::keyClicks(last, QStringLiteral("def"));
    // Appends to the first line, making "az", so all three lines now have at least two characters
    // and the step can be submitted.
    QTest::keyClicks(first, QStringLiteral("z"));
    EXPECT_EQ(model.lines(),
              (QStringList{QStringLiteral("az"), QStringLiteral("bc"), QStringLiteral("def")}));
    last->setFocus();
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(actions.calls, QStringList{QStringLiteral("submitBullets")});
}

TEST_F(StepCardTest, TypingInALaterLineFirstExtendsTheLines)
{
    setSteps({listStep(StepKind::bullets)});
    model.setLines({QStringLiteral("un")});
    card();
    // The model holds one line and the typing goes to index 2, so index 1 has to be filled with an
    // empty string for "x" to keep its place.
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("line2")), QStringLiteral("x"));
    EXPECT_EQ(model.lines(), (QStringList{QStringLiteral("un"), QString(), QStringLiteral("x")}));
}

TEST_F(StepCardTest, ChecklistKeysGoToTheSessionsKeyHandling)
{
    setSteps({listStep(StepKind::checklist)});
    card();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), find<QCheckBox>(QStringLiteral("item0")));
    // The card hands over each key, in order, and acts on none itself: nothing is ticked by Space
    // and nothing is submitted by Return.
    for (const int key : {Qt::Key_Down, Qt::Key_Space, Qt::Key_Up, Qt::Key_Return}) {
        press(key);
    }
    EXPECT_EQ(actions.keys, (std::vector<int>{Qt::Key_Down, Qt::Key_Space, Qt::Key_Up, Qt::Key_Return}));
    EXPECT_TRUE(model.checked().empty()) << "the session decides what a key ticks";
    EXPECT_TRUE(actions.calls.isEmpty());

    // The ring and the keyboard focus follow the model's position.
    model.setChecklistFocusIndex(2);
    EXPECT_EQ(QApplication::focusWidget(), find<QCheckBox>(QStringLiteral("item2")));
}

TEST_F(StepCardTest, ChecklistIsValidatedOnceEveryItemIsTicked)
{
    setSteps({listStep(StepKind::checklist)});
    // Now the session declines the keys, so the Return further down is left to the card, which
    // turns it into submitChecklist once all items are ticked.
    actions.takesKeys = false;
    card();
    settle();
    auto* box = find<QCheckBox>(QStringLiteral("item1"));
    box->click();
    // Items are numbered from zero, so clicking item1 ticks 1. The click also moves the model's
    // focus position there.
    EXPECT_EQ(model.checked(), (std::set<qint64>{1}));
    EXPECT_EQ(model.checklistFocusIndex(), 1);
    EXPECT_EQ(text("count"), QStringLiteral("1 / 3"));
    EXPECT_FALSE(primary()->isEnabled());

    model.setChecked({0, 1, 2});
    EXPECT_TRUE(primary()->isEnabled());
    press(Qt::Key_Return);
    EXPECT_EQ(actions.calls, QStringList{QStringLiteral("submitChecklist")});
    model.setChecked({0, 2});
    EXPECT_FALSE(primary()->isEnabled());
}

TEST_F(StepCardTest, EachOutsideKindExplainsItselfAndStartsOnReturnUnlessTheEmergencyFieldShows)
{
    struct Case
    {
        Step step;
        bool preview;
        QString instruction;
        QString button;
    };

    Step app = Step::make(StepKind::openApp);
    app.bundleID = QStringLiteral("org.gnome.Calendar");
    app.minutes = 10;
    Step named = app;
    named.appName = QStringLiteral("Agenda");
    Step page = Step::make(StepKind::openURL);
    page.url = QStringLiteral("exemple.fr/lire");
    page.minutes = 7;
    Step hostless = page;
    hostless.url = QStringLiteral("pas une adresse");
    Step shortcut = Step::make(StepKind::shortcut);
    shortcut.shortcutName = QStringLiteral("Matin");
    Step signal = Step::make(StepKind::signal);
    Step signalApp = signal;
    signalApp.bundleID = QStringLiteral("org.outil");
    Step timer = Step::make(StepKind::timer);
    timer.minutes = 90;
    timer.breathingGuide = false;
    // The rows cover the fallbacks. Without appName the bundleID is shown; an address is cut to
    // its host, or shown whole when it has none; a signal step without a bundleID speaks of the
    // page. A timer of 90 minutes reads 60, the upper limit. In a preview the instruction keeps
    // its wording and the button says that it simulates.
    const Case cases[] = {
        {app,
         false,
         QStringLiteral(
             "Ouvre org.gnome.Calendar et restes-y 10 min. Si tu passes à une autre app, le zelmar revient."),
         QStringLiteral("Ouvrir org.gnome.Calendar")},
        {named,
         true,
         QStringLiteral("Ouvre Agenda et restes-y 10 min. Si tu passes à une autre app, le zelmar revient."),
         QStringLiteral("Simuler l’ouverture")},
        {page,
         false,
         QStringLiteral("Ouvre exemple.fr et restes-y 7 min."),
         QStringLiteral("Ouvrir la page")},
        {hostless,
         false,
         QStringLiteral("Ouvre pas une adresse et restes-y 7 min."),
         QStringLiteral("Ouvrir la page")},
        {shortcut,
         false,
         QStringLiteral("Lance le raccourci « Matin ». L'étape est validée quand il se termine sans erreur."),
         QStringLiteral("Lancer le raccourci")},
        {shortcut,
         true,
         QStringLiteral("Lance le raccourci « Matin ». L'étape est validée quand il se termine sans erreur."),
         QStringLiteral("Simuler le raccourci")},
        {signal,
         false,
         QStringLiteral(
             "Fais l'action dans la page. Elle est validée dès que l'outil envoie le signal « fait »."),
         QStringLiteral("Commencer")},
        {signalApp,
         true,
         QStringLiteral(
             "Fais l'action dans org.outil. Elle est validée dès que l'outil envoie le signal « fait »."),
         QStringLiteral("Simuler cette étape")},
        {timer,
         false,
         QStringLiteral("60 min de calme. L'étape se valide à la fin du temps."),
         QStringLiteral("Commencer")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instruction.toStdString());
        // The recorder and the model are shared by all the rows, so calls from the previous row
        // must go before this one is checked.
        actions.calls.clear();
        model.setShowEmergency(false);
        model.setIsPreview(c.preview);
        setSteps({c.step});
        auto* shown = card();
        const char* label = c.step.kind == StepKind::timer ? "timerExplanation" : "instruction";
        EXPECT_EQ(text(label), c.instruction);
        EXPECT_EQ(primary()->text(), c.button);
        // The whole title, 14 px inside each edge ("Simuler l'ouverture" in a template's preview was cut).
        settle();
        EXPECT_GE(primary()->width(), primary()->fontMetrics().horizontalAdvance(c.button) + 2 * 14);

        model.setShowEmergency(true);
        // The key goes to the window, not to a focused button, so Return has to work for the card
        // as a whole. While the emergency field shows, the same key must not start the step.
        QTest::keyClick(&window, Qt::Key_Return);
        EXPECT_TRUE(actions.calls.isEmpty());
        model.setShowEmergency(false);
        QTest::keyClick(&window, Qt::Key_Return);
        EXPECT_EQ(actions.calls, QStringList{QStringLiteral("startCurrent")});
        // Removes this row's card from the window, so that the next lookup by object name cannot
        // find its widgets.
        delete shown;
    }
}

TEST_F(StepCardTest, ShortcutShowsASpinnerWhileItRunsAndPausedStepsTheirTimeLeft)
{
    Step shortcut = Step::make(StepKind::shortcut);
    Step app = Step::make(StepKind::openApp);
    app.appName = QStringLiteral("Agenda");
    setSteps({shortcut, app});
    card();
    model.setShortcutRunning(true);
    EXPECT_TRUE(find<QWidget>(QStringLiteral("spinner"))->isVisible());
    EXPECT_FALSE(primary()->isVisible());

    // The same card must switch to the second step when the index changes; the note is looked up
    // afterwards because it belongs to that step.
    model.setIndex(1);
    QApplication::processEvents();
    auto* note = find<QLabel>(QStringLiteral("externalLeft"));
    EXPECT_FALSE(note->isVisible());
    // Seconds are rounded up here: 125.2 becomes 126, which is 2 min and 6 s, written 2:06.
    model.setExternalLeft(125.2);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Il reste 2:06 : le chrono reprend où il en était."));
}

TEST_F(StepCardTest, HeaderNamesTheStepForScreenReadersAndOffersTheSkipOnlyWhenItStillAdds)
{
    // With an empty title the card falls back to the name of the step's kind, both on screen and
    // in the accessible name, which counts from 1.
    Step untitled = Step::make(StepKind::checklist);
    untitled.title.clear();
    setSteps({untitled, writeStep(1), writeStep(1)}, 0, 2);
    card();
    auto* title = find<QLabel>(QStringLiteral("stepTitle"));
    EXPECT_EQ(title->text(), QStringLiteral("Cocher une liste"));
    EXPECT_EQ(title->accessibleName(), QStringLiteral("Étape 1 sur 3. Cocher une liste"));

    // Two of three steps are required, so one may be passed and the button shows. The click is
    // only recorded; the step stays the same.
    auto* skip = find<QPushButton>(QStringLiteral("skip"));
    EXPECT_TRUE(skip->isVisible());
    skip->click();
    EXPECT_EQ(actions.calls, QStringList{QStringLiteral("skipCurrent")});
    // With all three required, no step may be passed.
    model.setRequired(3);
    EXPECT_FALSE(skip->isVisible());
}

TEST_F(StepCardTest, WithoutATargetEveryButtonDoesNothing)
{
    // The card as the lock composes it, with nowhere to send its requests.
    const LockViewSlots pieces = lockScreenPieces(model, nullptr, [this] { return context(); });
    Step app = Step::make(StepKind::openApp);
    app.appName = QStringLiteral("Agenda");
    const auto noInput = [] {
    };
    // Each step comes with the input that enables its main button, since a disabled one would
    // prove nothing. The three lines have two characters or more, as a line must to count.
    const std::pair<Step, std::function<void()>> cases[] = {
        {writeStep(0), noInput},
        {listStep(StepKind::bullets),
         [this] {
             model.setLines({QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois")});
         }},
        {listStep(StepKind::checklist),
         [this] {
             model.setChecked({0, 1, 2});
         }},
        {Step::make(StepKind::timer), noInput},
        {app, noInput},
        {Step::make(StepKind::shortcut), noInput},
    };
    for (const auto& [step, fillIn] : cases) {
        SCOPED_TRACE(StepViews::title(step).toStdString());
        // A second step that may be passed, so that the skip button shows too.
        setSteps({step, writeStep(0)}, 0, 1);
        // Filling in comes before the spies are attached, so these changes of the model are not
        // taken for effects of a click.
        fillIn();
        std::unique_ptr<QWidget> shown(host(pieces.stepCard(nullptr)));
        settle();
        // Every change of the session's model is caught, whatever it is.
        std::vector<std::unique_ptr<QSignalSpy>> changes;
        // Walking the meta-object from index 0 takes in inherited signals too, and a signal added
        // to the model later is watched without a change here.
        const QMetaObject* meta = model.metaObject();
        for (int index = 0; index < meta->methodCount(); ++index) {
            if (meta->method(index).methodType() == QMetaMethod::Signal) {
                changes.push_back(std::make_unique<QSignalSpy>(&model, meta->method(index)));
            }
        }

        QStringList clicked;
        for (QPushButton* button : shown->findChildren<QPushButton*>()) {
            // A hidden or disabled button is out of the user's reach, and listing it as clicked
            // would make the checks below pass wrongly.
            if (button->isVisible() && button->isEnabled()) {
                clicked << button->objectName();
                button->click();
            }
        }
        // Without these two checks the test would also pass on a card where nothing could be
        // clicked.
        EXPECT_TRUE(clicked.contains(QStringLiteral("primaryAction"))) << clicked.join(u' ').toStdString();
        EXPECT_TRUE(clicked.contains(QStringLiteral("skip"))) << clicked.join(u' ').toStdString();
        for (const auto& change : changes) {
            EXPECT_TRUE(change->isEmpty()) << change->signal().constData();
        }
        EXPECT_EQ(model.index(), 0);
    }
}

}  // namespace
