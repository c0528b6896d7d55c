/*
 * Exercises the classic step list in a form of its own and follows edits from the widgets to the
 * stored steps and back to the sections. showClassic() builds a new editor model, list and window
 * for one folder; tests then click, type, drop or pick from menus and read the store, the draft or
 * the rows. Rebuilds and layouts can be queued, so settleClassicSteps() runs between an edit and a
 * reading that depends on them. Sections are looked up by step id, which keeps a lookup right
 * after steps have moved. One test also runs its edits through the film layout's cards and expects
 * equal stored content from both.
 */
#include "app/views/classic/ClassicStepList.h"

#include <algorithm>
#include <map>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/theme/AppPalette.h"
#include "app/viewmodels/pages/editor/FolderEditorModel.h"
#include "app/viewmodels/pages/editor/RitualEditorModel.h"
#include "app/viewmodels/pages/editor/StepListEditing.h"
#include "app/views/classic/ClassicForm.h"
#include "app/views/classic/ClassicStepRows.h"
#include "app/views/film/editor/RitualEditorPage.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/StepBadges.h"
#include "app/views/shared/editor/ApplicationPicker.h"
#include "app/views/shared/editor/ComposerCards.h"
#include "core/editor/StepList.h"
#include "core/model/Engagement.h"
#include "core/policy/Rituals.h"
#include "core/policy/StepRules.h"
#include "core/records/RitualLength.h"
#include "core/store/Store.h"
#include "support/PageFixture.h"
#include "support/ReadableText.h"

using namespace Qt::StringLiterals;

namespace {

// Layout requests are delivered first, then the other events, over four rounds, because handling
// one event may post another. The fixed number of rounds bounds the work even if a widget keeps
// asking for a new layout.
void settleClassicSteps()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

/// Runs the action `text` of the popup menu that `open` shows, as a person picks it.
void pickClassicMenuAction(const std::function<void()>& open, const QString& text)
{
    // Becomes true once the action has been triggered, so a missing menu, a missing action and a
    // disabled one all end in the failure at the bottom.
    bool picked = false;
    // The timer is set before the menu opens, because a menu run with exec() does not return until
    // it closes: the timer then fires inside the menu's own loop. If the menu is merely shown, the
    // timer fires while the events are settled below, when the captured locals are still alive.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // An ASSERT inside the lambda leaves the lambda alone; the enclosing function goes on to
        // its own check.
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                ASSERT_TRUE(action->isEnabled()) << text.toStdString();
                // The menu closes before the action runs, so an action that rebuilds the list does
                // not do so beneath an open popup.
                menu->close();
                action->trigger();
                picked = true;
                return;
            }
        }
        // Without this, a menu run with exec() would stay open and block the test when no action
        // has the wanted text.
        menu->close();
    });
    open();
    settleClassicSteps();
    EXPECT_TRUE(picked) << text.toStdString();
}

/// Drops the step `dragged` on `target`, as the drag handle's drag ends there.
void dropClassicStep(QWidget& target, const QUuid& dragged)
{
    QMimeData payload;
    // The payload is nothing but the step's id as text, without braces; the target has to find the
    // step from it.
    payload.setText(dragged.toString(QUuid::WithoutBraces));
    const QPoint at = target.rect().center();
    // The enter event goes first, as in a real drag, so the target can accept the payload before
    // the drop arrives. Sending both directly needs neither a mouse nor the platform's drag loop.
    QDragEnterEvent enter(at, Qt::MoveAction, &payload, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&target, &enter);
    QDropEvent drop(at, Qt::MoveAction, &payload, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&target, &drop);
    settleClassicSteps();
}

/// What the stored steps hold, ids aside (a copy's id is new in each run).
QStringList storedStepFaces(const std::vector<Step>& steps)
{
    // One line per step, in stored order, so comparing two lists also compares the order. A
    // checklist named "Liste", switched on, with the lines "Eau" and "Agenda", begins
    // "checklist|Liste|on|Eau,Agenda|" and goes on with minutes, colour and prompt.
    QStringList faces;
    for (const Step& step : steps) {
        // The arguments are passed in one call, which replaces the markers in a single pass: a
        // title that contains "%2" stays as it is. The fourth argument already holds both the
        // lines and the minutes.
        faces.append(u"%1|%2|%3|%4|%5|%6"_s.arg(
            StepKinds::id(step.kind),
            step.title,
            step.enabled ? u"on"_s : u"off"_s,
            step.items.join(u',').append(u'|').append(QString::number(step.minutes)),
            step.color,
            step.prompt));
    }
    return faces;
}

// Holds the editor model, the window and a plain pointer to the list inside that window. The list
// works on references to the model, so the window has to go before the model wherever either is
// replaced.
class ClassicStepListTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        at(QDateTime(QDate(2026, 3, 9), QTime(12, 0)));
    }

    void TearDown() override
    {
        // The widgets refer to the editor model, so they are destroyed first, then the model, and
        // last what the base fixture provides.
        window.reset();
        rituals.reset();
        PageFixture::TearDown();
    }

    /// The classic step list of folder `id` in a classic form of its own, shown: as the folder editor
    /// embeds it.
    void showClassic(const QString& id = u"matin"_s)
    {
        // The previous window goes before its model is replaced on the next line, which lets a
        // test call this method again for another folder.
        window.reset();
        rituals = std::make_unique<RitualEditorModel>(*context, context->policy());
        // The folder is chosen before editor() is asked for: the list takes that editor by
        // reference, so it must exist by then.
        model->ritualEditor().setFolderID(id);
        ASSERT_NE(rituals->editor(), nullptr);
        auto* form = new ClassicForm;
        // From here the window pointer owns the form, and the form takes the list as a child. The
        // list pointer is therefore valid until the window is next reset.
        window.reset(form);
        list = new ClassicStepList(*rituals, *rituals->editor());
        form->addWidget(list);
        form->resize(760, 900);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        settleClassicSteps();
    }

    // The index counts the folder's steps in the draft, switched-off ones included. It is turned
    // into a step id before the section is looked up, so call this again after an edit that moves
    // steps.
    ClassicStepSection& sectionAt(std::size_t index) const
    {
        const std::vector<Step> steps =
            StepList::of(model->settingsDraft().draft(), rituals->editor()->id()).steps();
        EXPECT_LT(index, steps.size());
        ClassicStepSection* found = list->section(steps.at(index).id);
        EXPECT_NE(found, nullptr);
        return *found;
    }

    // Finds the first visible widget of the given type whose accessible name or text matches
    // exactly, or returns null. Tests use that null to prove that something is hidden, so a widget
    // that exists but is not shown counts as absent.
    template <typename Widget>
    Widget* shown(const QString& name, QWidget* within = nullptr) const
    {
        for (Widget* widget : (within ? within : window.get())->findChildren<Widget*>()) {
            // Text is read as a Qt property, which lets one template serve labels, buttons and
            // fields alike; a type without that property gives an empty string. For a line edit
            // the text is its content, so fields are found by accessible name.
            if ((widget->accessibleName() == name || widget->property("text").toString() == name)
                && widget->isVisibleTo(window.get())) {
                // Visibility is measured up to the window even when the search is limited to one
                // section, so a widget inside a closed part is not returned.
                return widget;
            }
        }
        return nullptr;
    }

    /// The visible label that reads `text` exactly, anywhere in the list.
    QLabel* label(const QString& text) const
    {
        for (QLabel* found : window->findChildren<QLabel*>()) {
            if (found->text() == text && found->isVisibleTo(window.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // Declared before the window on purpose of lifetime: members are destroyed in reverse order,
    // so the widgets still go first if TearDown() has not already reset both.
    std::unique_ptr<RitualEditorModel> rituals;
    std::unique_ptr<QWidget> window;
    ClassicStepList* list = nullptr;
};

// One step-list code path serves both layouts: the same edits made in the film composer's cards and in the
// classic sections leave the same stored steps.
TEST_F(ClassicStepListTest, TheSameEditsThroughBothLayoutsStoreTheSameSteps)
{
    Step write = Step::make(StepKind::write, u"Écrire"_s);
    Step lines = Step::make(StepKind::checklist, u"Liste"_s);
    lines.items = {u"Eau"_s, u"Agenda"_s};
    Step breath = Step::make(StepKind::timer, u"Souffle"_s);
    configure([&](Config& c) { c.steps = {write, lines, breath}; });
    // Kept so that the second half starts from the same steps, ids included.
    const Config initial = store->config();

    // The edits as a person thinks of them, supplied once for each layout. The numbers are
    // positions at the moment of the call, counting from 0, and not positions in the initial list.
    struct Editor
    {
        std::function<void(std::size_t)> switchOff;
        std::function<void(std::size_t, const QString&)> menu;
        std::function<void(std::size_t)> remove;
        std::function<void()> undo;
        std::function<void(std::size_t, std::size_t)> drop;
        std::function<void(StepKind)> add;
    };

    // The number of steps goes 3, then 4 with the copy, 3 after a removal, 4 after the undo, 3
    // after the next removal and 4 with the added checklist. The later indexes depend on those
    // counts: remove(3) takes the last of four, and drop(2, 0) drags the last of three onto the
    // first.
    const auto runEdits = [&](const Editor& editor) {
        editor.switchOff(1);
        // The switched-off list stood at 1 and the timer at 2, so this move brings the timer to 1
        // and leaves the list at 2.
        editor.menu(2, u"Monter"_s);
        editor.menu(0, u"Dupliquer"_s);
        editor.remove(0);
        editor.undo();
        editor.remove(3);
        editor.drop(2, 0);
        editor.menu(1, u"Descendre"_s);
        editor.add(StepKind::checklist);
        return storedStepFaces(store->config().steps);
    };

    // Film: the composer's cards on the steps stage of the morning folder.
    model->ritualEditor().setFolderID(u"matin"_s);
    auto film = std::make_unique<RitualEditorPage>(*context);
    film->resize(900, 900);
    film->show();
    model->ritualEditor().setFolderFlowStep(1);
    settleClassicSteps();
    // Settles before searching, since the edit just made may have queued a new set of cards.
    const auto cards = [&] {
        settleClassicSteps();
        return film->findChildren<ComposerStepCard*>();
    };
    // The cards of the rebuilt stage, in their order (the replaced ones are hidden until they go).
    const auto filmCard = [&](std::size_t index) -> ComposerStepCard& {
        std::vector<ComposerStepCard*> visible;
        for (ComposerStepCard* card : cards()) {
            if (card->isVisibleTo(film.get())) {
                visible.push_back(card);
            }
        }
        // The at() below throws on a bad index, so this line is there to put the index and the
        // number of cards in the report first.
        EXPECT_LT(index, visible.size());
        return *visible.at(index);
    };
    // The card's face is recognised as the button that asks for a custom context menu, which sets
    // it apart from the card's other buttons.
    const auto filmFace = [&](ComposerStepCard& card) {
        for (QAbstractButton* face : card.findChildren<QAbstractButton*>()) {
            if (face->contextMenuPolicy() == Qt::CustomContextMenu) {
                return face;
            }
        }
        // The cast gives both return statements the same type, which the deduced return type of a
        // lambda requires.
        return static_cast<QAbstractButton*>(nullptr);
    };
    const QStringList filmResult = runEdits(Editor{
        [&](std::size_t i) { filmCard(i).findChild<SwitchButton*>()->click(); },
        [&](std::size_t i, const QString& action) {
            // The signal is emitted by hand with a point on the face, so no real right click is
            // needed to open the menu.
            QAbstractButton* face = filmFace(filmCard(i));
            pickClassicMenuAction([&] { emit face->customContextMenuRequested(face->rect().center()); },
                                  action);
        },
        [&](std::size_t i) {
            for (QAbstractButton* trash : filmCard(i).findChildren<QAbstractButton*>()) {
                // The name is taken through the card's own translation context, so it matches in
                // the language the card is shown in.
                if (trash->accessibleName() == ComposerStepCard::tr("Supprimer cette étape")) {
                    trash->click();
                }
            }
        },
        [&] {
            settleClassicSteps();
            for (QPushButton* button : film->findChildren<QPushButton*>()) {
                if (button->text() == u"Annuler"_s && button->isVisibleTo(film.get())) {
                    button->click();
                    // One click is one undo: the search stops there and does not go on over
                    // buttons the click may have replaced.
                    return;
                }
            }
            ADD_FAILURE() << "no undo";
        },
        [&](std::size_t from, std::size_t to) {
            // The drop carries the id stored at the source position, while the target is the card
            // seen at the other position, so the two orders must agree.
            dropClassicStep(filmCard(to), store->config().steps.at(from).id);
        },
        [&](StepKind kind) {
            // The film half adds its step through the composer model; the classic half below
            // clicks the tile of the kind.
            film->model().composer().openAdd(u"matin"_s);
            film->model().composer().add(kind);
        },
    });
    // The film page is gone before the steps are put back, so it cannot react to the classic half.
    film.reset();

    // Classic: the same edits in the classic sections.
    configure([&](Config& c) { c = initial; });
    showClassic();
    const QStringList classicResult = runEdits(Editor{
        [&](std::size_t i) { sectionAt(i).enabledSwitch().click(); },
        [&](std::size_t i, const QString& action) {
            ClassicStepSection& section = sectionAt(i);
            pickClassicMenuAction([&] { emit section.customContextMenuRequested(QPoint(4, 4)); }, action);
        },
        [&](std::size_t i) {
            // The classic section deletes from its menu, where the film card has a button; the
            // undo that follows must work the same way after either.
            ClassicStepSection& section = sectionAt(i);
            pickClassicMenuAction([&] { emit section.customContextMenuRequested(QPoint(4, 4)); },
                                  u"Supprimer"_s);
        },
        [&] {
            QPushButton* undo = shown<QPushButton>(u"Annuler"_s);
            ASSERT_NE(undo, nullptr);
            undo->click();
            settleClassicSteps();
        },
        [&](std::size_t from, std::size_t to) {
            dropClassicStep(sectionAt(to), store->config().steps.at(from).id);
        },
        [&](StepKind kind) {
            QAbstractButton* tile = shown<QAbstractButton>(StepKinds::label(kind));
            ASSERT_NE(tile, nullptr);
            QTest::mouseClick(tile, Qt::LeftButton);
            settleClassicSteps();
        },
    });

    // The copies get new ids in each run, which is why the comparison is made on the faces and not
    // on the steps themselves.
    EXPECT_EQ(classicResult, filmResult);
    // Two equal results could both be empty, so the size and the final checklist are checked on
    // their own.
    ASSERT_EQ(classicResult.size(), 4);
    EXPECT_TRUE(classicResult.last().startsWith(u"checklist|"_s)) << classicResult.last().toStdString();
}

// While a commitment holds the morning at its signed number of steps, the controls that would drop below
// it are disabled and a deletion does nothing; a switched-off step can always come back.
TEST_F(ClassicStepListTest, ACommitmentDisablesWhatWouldWeakenIt)
{
    Step first = Step::make(StepKind::write, u"Un"_s);
    Step second = Step::make(StepKind::timer, u"Deux"_s);
    Step third = Step::make(StepKind::timer, u"Trois"_s);
    // Switched off but still in the list: the folder has three steps and two in use. The two
    // switches in use are thus held at the signed count, while the list itself still has one step
    // to spare.
    third.enabled = false;
    configure([&](Config& c) { c.steps = {first, second, third}; });
    Engagement engagement;
    // The commitment began a day ago, ends in twenty days and covers the seven weekdays, so it is
    // in force at the fixture's time.
    engagement.since = fakeClock.now().addDays(-1);
    engagement.until = fakeClock.now().addDays(20);
    engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    engagement.steps = std::vector<Step>{first, second};
    model->commitment().setEngagement(engagement);
    showClassic();

    EXPECT_FALSE(sectionAt(0).enabledSwitch().isEnabled());
    EXPECT_FALSE(sectionAt(1).enabledSwitch().isEnabled());
    EXPECT_TRUE(sectionAt(2).enabledSwitch().isEnabled()) << "switching a step back on is never refused";
    // The delete action is found by its place in the section's list of actions. Adding or
    // reordering actions there means changing this index here and below.
    EXPECT_TRUE(sectionAt(2).actions().actions().at(4)->isEnabled()) << "three steps, two signed: one may go";
    EXPECT_NE(label(u"Engagé : tu peux modifier tes étapes, pas en avoir moins qu'à la signature (2)."_s),
              nullptr);

    // Down to the signed count: nothing may be deleted, even by a stray call of the action.
    QAction* remove = sectionAt(2).actions().actions().at(4);
    remove->trigger();
    settleClassicSteps();
    // An ASSERT, because the loop below looks up two sections by index.
    ASSERT_EQ(store->config().steps.size(), 2U);
    for (std::size_t i = 0; i < 2; ++i) {
        QAction* locked = sectionAt(i).actions().actions().at(4);
        EXPECT_FALSE(locked->isEnabled());
        // Triggered although it is disabled: the number of stored steps must not change.
        locked->trigger();
        settleClassicSteps();
    }
    EXPECT_EQ(store->config().steps.size(), 2U);

    // The list is already on screen when the commitment ends, so the switches and the delete
    // actions have to come back without the view being rebuilt by the test.
    model->commitment().setEngagement(std::nullopt);
    settleClassicSteps();
    EXPECT_TRUE(sectionAt(0).enabledSwitch().isEnabled());
    EXPECT_TRUE(sectionAt(0).actions().actions().at(4)->isEnabled());
}

// The summary, the empty state and the moves follow the folder's steps, switched-off ones included; a timed
// ritual's list leaves out the morning's reason and previews every step.
TEST_F(ClassicStepListTest, TheSummaryCountsEveryStepAndTheListFollowsTheFolder)
{
    configure([](Config& c) { c.steps = {}; });
    showClassic();
    EXPECT_NE(label(u"Aucune étape"_s), nullptr);
    EXPECT_FALSE(list->previewButton().isEnabled());
    EXPECT_NE(label(u"Ce zelmar n'a encore aucune étape."_s), nullptr);
    QPushButton* templates = shown<QPushButton>(u"Choisir un modèle"_s);
    ASSERT_NE(templates, nullptr);
    templates->click();
    EXPECT_EQ(model->navigation().page(), Page::templates);

    // A checklist arrives complete with its three lines; an application step arrives incomplete.
    QTest::mouseClick(shown<QAbstractButton>(StepKinds::label(StepKind::checklist)), Qt::LeftButton);
    settleClassicSteps();
    ASSERT_EQ(store->config().steps.size(), 1U);
    EXPECT_EQ(store->config().steps[0].items.size(), 3);
    // A null label here means that the note has gone, not merely that its text is empty.
    EXPECT_EQ(label(u"Ce zelmar n'a encore aucune étape."_s), nullptr);
    EXPECT_TRUE(list->previewButton().isEnabled());
    // With a single step there is no neighbour on either side, so neither move is offered. The two
    // moves are the first actions of the section.
    EXPECT_FALSE(sectionAt(0).actions().actions().at(0)->isEnabled()) << "Monter";
    EXPECT_FALSE(sectionAt(0).actions().actions().at(1)->isEnabled()) << "Descendre";
    // The minutes are computed by the code the application uses for a ritual's length, so the test
    // holds the wording and not the estimate.
    EXPECT_NE(label(u"1 étape · environ %1 min"_s.arg(RitualLength::minutes(store->config().steps))),
              nullptr);

    QTest::mouseClick(shown<QAbstractButton>(StepKinds::label(StepKind::openApp)), Qt::LeftButton);
    settleClassicSteps();
    EXPECT_NE(label(u"1 étape incomplète : le matin, elle serait passée. Complète-la ci-dessous."_s),
              nullptr);
    EXPECT_EQ(sectionAt(1).footer().label().text(), u"Choisis une app."_s);
    // Switched off, it still counts, and its section still says what it lacks; the film card says it is
    // passed over instead.
    sectionAt(1).enabledSwitch().click();
    settleClassicSteps();
    EXPECT_FALSE(store->config().steps[1].enabled);
    EXPECT_NE(label(u"1 étape incomplète : le matin, elle serait passée. Complète-la ci-dessous."_s),
              nullptr);
    EXPECT_EQ(sectionAt(1).footer().label().text(), u"Choisis une app."_s);
    // The film wording is asked of the same composer model with the other window style, so no film
    // page has to be built to compare the two.
    EXPECT_EQ(rituals->composer().stepCards(u"matin"_s, WindowStyle::film)[1].detail,
              u"Désactivée : passée sur le verrou"_s);
    EXPECT_NE(label(u"Désactivée"_s), nullptr);
    EXPECT_NE(label(u"2 étapes · environ %1 min"_s.arg(RitualLength::minutes(store->config().steps))),
              nullptr);
    // A complete step's footer is three parts in a row: what the kind does, why it counts as
    // proof, and the length of this one step. An incomplete step shows what it lacks instead.
    EXPECT_EQ(sectionAt(0).footer().label().text(),
              StepRules::detail(StepKind::checklist) + u' ' + StepRules::proofReason(StepKind::checklist)
                  + u" Environ %1 min."_s.arg(RitualLength::minutes({store->config().steps[0]})));

    // Alt+Up moves the step being edited, which keeps the focus.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The id is noted before the move, because afterwards position 1 holds the other step.
    const QUuid second = store->config().steps[1].id;
    auto* name = shown<QLineEdit>(u"Nom"_s, &sectionAt(1));
    name->setFocus();
    // The key goes to the text field, so the move has to work while a name is being typed and not
    // just from the list.
    QTest::keyClick(name, Qt::Key_Up, Qt::AltModifier);
    settleClassicSteps();
    EXPECT_EQ(store->config().steps[0].id, second);
    // The same field still has the focus, which means the section was moved and not built again.
    EXPECT_TRUE(name->hasFocus());

    // "Ta raison" is written to the draft as typed.
    auto* why = shown<QPlainTextEdit>(u"Ta raison"_s);
    ASSERT_NE(why, nullptr);
    why->setFocus();
    QTest::keyClicks(why, u"Pour moi"_s);
    // Read from the draft right after typing, with no settling in between: the text must not wait
    // for the field to lose focus.
    EXPECT_EQ(model->settingsDraft().draft().why, u"Pour moi"_s);

    list->previewButton().click();
    EXPECT_NE(model->sheets().preview(), nullptr);

    // The morning's unlock rules take their place under the summary while asked for or in use.
    auto* rules = new QLabel(u"Pour débloquer"_s);
    // The label is built without a parent and placed by the list. It stays hidden until the
    // advanced mode, stored just below, asks for it.
    list->setRulesSection(rules);
    EXPECT_FALSE(rules->isVisibleTo(window.get()));
    configure([](Config& c) { c.advancedMode = true; });
    settleClassicSteps();
    EXPECT_TRUE(rules->isVisibleTo(window.get()));

    // A timed ritual: no reason, no commitment note, its own sentence.
    configure([](Config& c) {
        Program reading = Rituals::make(u"lecture"_s);
        c.programs = {reading};
    });
    // A program's folder id is its UUID without braces and in capitals. toString() gives small
    // letters, hence the conversion. This call also destroys the first window together with the
    // widgets taken from it above.
    showClassic(store->config().programs[0].id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(shown<QPlainTextEdit>(u"Ta raison"_s), nullptr);
    EXPECT_NE(label(u"Ce que tu fais au début de la plage avant de retrouver ton ordinateur. Tout "
                    "s'enregistre au fur et à mesure."_s),
              nullptr);
}

// The rows of each kind: their limits, the lines of a list, the address hint, the browser that shows only
// with a page, the application that names a step left with its kind's name, and the shortcut typed by name
// when none is listed.
TEST_F(ClassicStepListTest, TheRowsOfEachKindEditTheirStep)
{
    // Supplied before the list is built, so the chooser offers these two applications whatever is
    // installed on the computer running the test.
    context->applications = [] {
        return std::vector<InstalledApplication>{{u"org.gnome.TextEditor"_s, u"Éditeur de texte"_s, {}},
                                                 {u"firefox"_s, u"Firefox"_s, {}}};
    };
    Step lines = Step::make(StepKind::checklist);
    lines.items = {u"Eau"_s, u"Pain"_s};
    // The position in this list is the step index used through the rest of the test: 1 is the
    // checklist, 4 the shortcut, 6 the timer. The copy also keeps the default values for later
    // comparison.
    const std::vector<Step> steps = {Step::make(StepKind::write),
                                     lines,
                                     Step::make(StepKind::openApp),
                                     Step::make(StepKind::openURL),
                                     Step::make(StepKind::shortcut),
                                     Step::make(StepKind::signal),
                                     Step::make(StepKind::timer)};
    configure([&](Config& c) { c.steps = steps; });
    showClassic();

    struct Range
    {
        std::size_t step;
        int low;
        int high;
        int stride;
    };

    // One entry for each kind checked here: the word count moves by tens up to 1000, the
    // application and address steps stop at 120, and the timer stops at 60.
    for (const Range& range :
         {Range{0, 1, 1000, 10}, Range{2, 1, 120, 1}, Range{3, 1, 120, 1}, Range{6, 1, 60, 1}}) {
        auto* spin = sectionAt(range.step).findChild<QSpinBox*>();
        ASSERT_NE(spin, nullptr) << range.step;
        EXPECT_EQ(spin->minimum(), range.low) << range.step;
        EXPECT_EQ(spin->maximum(), range.high) << range.step;
        EXPECT_EQ(spin->singleStep(), range.stride) << range.step;
    }
    auto* words = sectionAt(0).findChild<QSpinBox*>();
    // One step up is one stride, so the stored minimum rises by 10. The text compared below
    // includes the words around the number, as QSpinBox::text() returns prefix and suffix too.
    words->stepUp();
    EXPECT_EQ(store->config().steps[0].minWords, steps[0].minWords + 10);
    EXPECT_EQ(words->text(), u"Au moins %1 mots"_s.arg(steps[0].minWords + 10));

    // Every line removed: only the add button is left, and the footer asks for a line.
    ClassicStepSection& list2 = sectionAt(1);
    // Removal goes from the last line to the first, so the number in the next button's name is
    // still the right one.
    for (int i = 2; i >= 1; --i) {
        auto* remove = shown<QAbstractButton>(u"Supprimer la case %1"_s.arg(i), &list2);
        ASSERT_NE(remove, nullptr);
        remove->click();
        settleClassicSteps();
    }
    EXPECT_TRUE(store->config().steps[1].items.isEmpty());
    EXPECT_EQ(shown<QLineEdit>(u"Case 1"_s, &list2), nullptr);
    EXPECT_NE(shown<QPushButton>(u"Ajouter une case"_s, &list2), nullptr);
    EXPECT_EQ(sectionAt(1).footer().label().text(), u"Ajoute au moins une case."_s);

    // The application chooser names a step still called by its kind, and no longer once renamed.
    ClassicStepSection& app = sectionAt(2);
    // Clicks the button, types part of a name in the picker's search and accepts with Return, so
    // the search must leave the wanted application as the one Return takes.
    const auto choose = [&](const QString& typed) {
        shown<QPushButton>(u"Choisir une app"_s, &app)->click();
        auto* picker = window->findChild<ApplicationPicker*>();
        ASSERT_NE(picker, nullptr);
        QTest::keyClicks(&picker->search(), typed);
        QTest::keyClick(&picker->search(), Qt::Key_Return);
        settleClassicSteps();
    };
    choose(u"Édit"_s);
    EXPECT_EQ(store->config().steps[2].bundleID, u"org.gnome.TextEditor"_s);
    EXPECT_EQ(store->config().steps[2].title, u"Éditeur de texte"_s);
    EXPECT_EQ(shown<QLineEdit>(u"Nom"_s, &app)->text(), u"Éditeur de texte"_s);
    choose(u"Fire"_s);
    EXPECT_EQ(store->config().steps[2].bundleID, u"firefox"_s);
    // The first choice replaced the kind's name by the application's. The title is now a name of
    // its own, so the second choice changes the application and leaves the title.
    EXPECT_EQ(store->config().steps[2].title, u"Éditeur de texte"_s);

    // The address hint.
    ClassicStepSection& web = sectionAt(3);
    QLineEdit* address = shown<QLineEdit>(u"Adresse"_s, &web);
    ASSERT_NE(address, nullptr);
    QTest::keyClicks(address, u"exemple.fr"_s);
    // The address is stored as typed; the scheme appears in the hint alone.
    EXPECT_EQ(store->config().steps[3].url, u"exemple.fr"_s);
    EXPECT_EQ(shown<QLabel>(u"Adresse ouverte"_s, &web)->text(), u"S'ouvrira : https://exemple.fr"_s);
    address->clear();
    // The space in the middle is what makes the address unusable, and the hint has to say so while
    // the field is still being edited.
    QTest::keyClicks(address, u"a b"_s);
    EXPECT_EQ(shown<QLabel>(u"Adresse ouverte"_s, &web)->text(), u"Adresse invalide"_s);
    EXPECT_EQ(shown<QLineEdit>(u"Adresse"_s, &web), address)
        << "the field typed in stays while its step changes";

    // No shortcut listed: typed by name; listed ones are picked.
    ClassicStepSection& shortcut = sectionAt(4);
    EXPECT_NE(shown<QLineEdit>(u"Raccourci"_s, &shortcut), nullptr);
    EXPECT_EQ(shown<QComboBox>(u"Raccourci"_s, &shortcut), nullptr);
    model->ritualEditor().setShortcutNames({u"Café"_s, u"Journal"_s});
    settleClassicSteps();
    auto* names = shown<QComboBox>(u"Raccourci"_s, &sectionAt(4));
    ASSERT_NE(names, nullptr);
    // Two names give three entries, so the first entry is not one of the shortcuts and index 2 is
    // the second name.
    EXPECT_EQ(names->count(), 3);
    // Emitted by hand because QComboBox sends activated for a person's choice and not when the
    // index is set from code.
    emit names->activated(2);
    EXPECT_EQ(store->config().steps[4].shortcutName, u"Journal"_s);
    // No shortcuts program here: the section says the step cannot run and what the lock does instead.
    const auto noShortcutsSaid = [&] {
        const QList<QLabel*> labels = sectionAt(4).findChildren<QLabel*>();
        return std::any_of(labels.cbegin(), labels.cend(), [](const QLabel* label) {
            return label->isVisible()
                   && label->text().startsWith(u"Aucun raccourci ne peut être lancé sur cet ordinateur"_s);
        });
    };
    EXPECT_FALSE(noShortcutsSaid());
    // Names are still listed at this point, so the warning depends on the missing program and not
    // on an empty list.
    model->ritualEditor().setShortcutsMissing(true);
    settleClassicSteps();
    EXPECT_TRUE(noShortcutsSaid());

    // A signal step shows its browser only with a page.
    ClassicStepSection& signal = sectionAt(5);
    EXPECT_EQ(shown<QComboBox>(u"Navigateur"_s, &signal), nullptr);
    QTest::keyClicks(shown<QLineEdit>(u"Page à ouvrir"_s, &signal), u"exemple.fr"_s);
    EXPECT_NE(shown<QComboBox>(u"Navigateur"_s, &signal), nullptr);

    // The timer's guide and its note.
    ClassicStepSection& timer = sectionAt(6);
    EXPECT_NE(shown<QLabel>(u"Un cercle grandit 4 s (inspire) puis se vide 6 s (expire)."_s, &timer),
              nullptr);
    shown<QCheckBox>(u"Guide de respiration"_s, &timer)->click();
    EXPECT_FALSE(store->config().steps[6].breathingGuide);
    EXPECT_NE(shown<QLabel>(u"Un simple compte à rebours."_s, &timer), nullptr);
}

TEST_F(ClassicStepListTest, TheRotatingQuestionsOpenOnRequestAndTheirFieldGrowsFromThreeToEightLines)
{
    configure([](Config& c) { c.steps = {Step::make(StepKind::write)}; });
    showClassic();
    const QString title = u"Alterner les questions chaque jour"_s;
    // The tool button and the text field carry the same title; the widget type asked for tells
    // them apart.
    EXPECT_EQ(shown<QPlainTextEdit>(title, &sectionAt(0)), nullptr) << "closed at first";
    auto* open = shown<QToolButton>(title, &sectionAt(0));
    ASSERT_NE(open, nullptr);
    open->click();
    settleClassicSteps();
    QPlainTextEdit* field = shown<QPlainTextEdit>(title, &sectionAt(0));
    ASSERT_NE(field, nullptr);
    EXPECT_NE(
        shown<QLabel>(u"Jusqu’à 14 questions. La même question reste affichée pendant tout le matin ; le "
                      "minimum de mots ne change pas. Laisse vide pour garder ta question habituelle."_s,
                      &sectionAt(0)),
        nullptr);

    // Fills the field with that many short lines, "Q0", "Q1" and so on, and returns the height it
    // settles at. Zero lines means an empty text.
    const auto heightFor = [&](int lines) {
        QStringList text;
        for (int line = 0; line < lines; ++line) {
            text << u"Q%1"_s.arg(line);
        }
        field->setPlainText(lines == 0 ? QString() : text.join(u'\n'));
        settleClassicSteps();
        return field->height();
    };
    std::map<int, int> heights;
    // The values sit on both sides of the two limits: 0 and 3 share the smallest height, 4 is the
    // first to grow, 8 the last, and 12 is no taller than 8. Heights are compared with one
    // another, so the font does not matter.
    for (const int lines : {0, 3, 4, 7, 8, 12}) {
        heights[lines] = heightFor(lines);
    }
    EXPECT_EQ(heights[0], heights[3]);
    EXPECT_GT(heights[4], heights[3]);
    EXPECT_GT(heights[8], heights[7]);
    EXPECT_EQ(heights[12], heights[8]);
    // The loop ends with twelve lines, so those are what the step now holds.
    EXPECT_EQ(store->config().steps[0].alternativePrompts.size(), 12);
}

// A list step's lines come and go at the end: the line being typed in stays the same field, keeping its
// focus and what it holds, when a line is added or another removed.
TEST_F(ClassicStepListTest, ListLinesAreAddedAndRemovedInPlace)
{
    Step lines = Step::make(StepKind::checklist);
    lines.items = {u"Un"_s, u"Deux"_s, u"Trois"_s};
    configure([&](Config& c) { c.steps = {lines}; });
    showClassic();
    ClassicStepSection& section = sectionAt(0);
    // The guarded pointer turns null if the field is rebuilt, which is what the two later checks
    // look for.
    const QPointer<QLineEdit> first = shown<QLineEdit>(u"Case 1"_s, &section);
    ASSERT_NE(first, nullptr);
    first->setFocus();
    // Moves the cursor to the end without selecting, so the typing below adds to "Un" and does not
    // replace it.
    first->end(false);
    QTest::keyClicks(first, u" et"_s);

    shown<QPushButton>(u"Ajouter une case"_s, &section)->click();
    settleClassicSteps();
    ASSERT_NE(first, nullptr) << "adding a line keeps the others";
    EXPECT_EQ(shown<QLineEdit>(u"Case 1"_s, &section), first);
    // The window's own focus widget is asked for, which is known even when the window is not the
    // active one, so no activation is needed here.
    EXPECT_EQ(window->focusWidget(), shown<QLineEdit>(u"Case 4"_s, &section))
        << "the new line is the one to fill";

    first->setFocus();
    shown<QAbstractButton>(u"Supprimer la case 2"_s, &section)->click();
    settleClassicSteps();
    ASSERT_NE(first, nullptr) << "removing a line keeps the others";
    EXPECT_EQ(window->focusWidget(), first.data());
    QTest::keyClicks(first, u" deux"_s);
    // The four lines were "Un et", "Deux", "Trois" and an empty one. The second is gone, the
    // others moved up, and the text typed after the removal went on in the same field.
    EXPECT_EQ(store->config().steps[0].items, (QStringList{u"Un et deux"_s, u"Trois"_s, QString()}));
    // The text moves up into the second field and the surplus field at the end disappears, so a
    // field keeps its position and not its text.
    EXPECT_EQ(shown<QLineEdit>(u"Case 2"_s, &section)->text(), u"Trois"_s);
    EXPECT_EQ(shown<QLineEdit>(u"Case 4"_s, &section), nullptr);
}

// The icon of a step opens the shared icon sheet for that step; the colour row writes the step's colour.
TEST_F(ClassicStepListTest, TheIconAndColourOfAStep)
{
    configure([](Config& c) { c.steps = {Step::make(StepKind::timer, u"Souffle"_s)}; });
    showClassic();
    sectionAt(0).iconButton().click();
    ASSERT_TRUE(model->ritualEditor().iconStepID().has_value());
    EXPECT_EQ(*model->ritualEditor().iconStepID(), store->config().steps[0].id);
    ASSERT_NE(list->iconSheet(), nullptr);
    // The sheet follows the step id in the model: clearing the id closes it, once the pending
    // events have run.
    model->ritualEditor().setIconStepID(std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->iconSheet(), nullptr);

    auto* colors = sectionAt(0).findChild<PaletteRow*>();
    ASSERT_NE(colors, nullptr);
    colors->swatch(u"menthe"_s)->click();
    // The colour is stored by the click itself, so nothing has to settle before it is read.
    EXPECT_EQ(store->config().steps[0].color, u"menthe"_s);
}

TEST_F(ClassicStepListTest, ScreenshotsInLightAndDark)
{
    context->applications = [] {
        return std::vector<InstalledApplication>{{u"org.gnome.TextEditor"_s, u"Éditeur de texte"_s, {}}};
    };
    configure([](Config& c) {
        Step write = Step::defaultWrite();
        Step lines = Step::make(StepKind::checklist, u"Préparer la journée"_s);
        lines.items = {u"Eau"_s, u"Agenda"_s};
        Step app = Step::make(StepKind::openApp, u"Notes"_s);
        app.bundleID = u"org.gnome.TextEditor"_s;
        app.appName = u"Éditeur de texte"_s;
        Step web = Step::make(StepKind::openURL, u"Nouvelles"_s);
        // An unusable address on a switched-off step puts the address error and the disabled look
        // in the same picture.
        web.url = u"a b"_s;
        web.enabled = false;
        Step breath = Step::make(StepKind::timer, u"Respirer"_s);
        c.steps = {write, lines, app, web, breath};
        c.why = u"Commencer la journée par moi."_s;
    });
    showClassic();
    for (const int width : {760, 1200}) {
        // The window is made very tall to give the five sections room in one picture, at a narrow
        // and a wide width.
        window->resize(width, 5200);
        settleClassicSteps();
        for (const bool dark : {false, true}) {
            // Set on the window and inherited by the sections; the layout is settled again
            // afterwards, before the text is read.
            window->setPalette(AppPalette::make(dark ? u"dark"_s : u"light"_s, u"system"_s, QPalette()));
            settleClassicSteps();
            const QString name = u"classic/steps-%1-%2"_s.arg(width).arg(dark ? u"dark"_s : u"light"_s);
            EXPECT_TRUE(readsCleanly(*window, name)) << name.toStdString();
        }
    }
}

}  // namespace
