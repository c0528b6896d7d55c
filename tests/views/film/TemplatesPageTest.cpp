/*
 * Walks the templates page through its stages of choosing, discovering and applying, mostly with
 * real mouse clicks, and checks the stored config, the draft and the page reached. Steps can
 * arrive by two routes: a chosen card, which ends in a question answered through the fixture's
 * dialogs, or an example, which opens an import sheet owned by the frame. Both finish through the
 * event loop, so tests wait for a visible result before they check the store. The closing tests
 * render each stage and compare a revisited stage with a newly built page.
 */
#include "app/views/film/templates/TemplatesPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/theme/AppPalette.h"
#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/shared/SettingsSaveFailure.h"
#include "app/views/film/templates/ExampleRituals.h"
#include "app/views/film/templates/RecipeImportSheet.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/shared/RitualPageFlow.h"
#include "support/ReadableText.h"
#include "support/ViewState.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

class TemplatesPageTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        page = open<TemplatesPage>(Page::templates);
        ASSERT_NE(page, nullptr);
    }

    // Matches on the templateID property and gives null for an unknown id. Some tests click the
    // result directly, so the ids they pass must exist.
    RitualChoiceCard* card(const QString& id) const
    {
        for (RitualChoiceCard* c : page->cards()) {
            if (c->property("templateID").toString() == id) {
                return c;
            }
        }
        return nullptr;
    }

    // The same button moves between stages and, on the last one, applies the template.
    void forward() { QTest::mouseClick(&page->flow().forward(), Qt::LeftButton); }

    TemplatesPage* page = nullptr;
};

TEST_F(TemplatesPageTest, ChoosingDiscoveringAndAppendingToARitualThatHasSteps)
{
    EXPECT_EQ(page->cards().size(), RitualTemplate::all().size() - 1) << "no LifeOS entry installed";
    EXPECT_FALSE(page->flow().forward().isEnabled());

    // A later stage without a choice leads back to the first.
    model->navigation().setPageFlow(Page::templates, TemplatesModel::discover);
    QCoreApplication::processEvents();
    ASSERT_TRUE(page->chooseFirst(0).isVisible());
    QTest::mouseClick(&page->chooseFirst(0), Qt::LeftButton);
    EXPECT_EQ(page->flow().stages().currentIndex(), 0);

    RitualChoiceCard* breathe = card(u"respirer"_s);
    ASSERT_NE(breathe, nullptr);
    QTest::mouseClick(breathe, Qt::LeftButton);
    QTest::mouseClick(breathe, Qt::LeftButton);
    EXPECT_TRUE(breathe->selected()) << "a second press keeps the choice";
    EXPECT_EQ(page->flow().stages().currentIndex(), 0);
    forward();
    ASSERT_TRUE(page->chosenPanel(0).isVisible());
    QTest::mouseClick(&page->previewButton(), Qt::LeftButton);
    EXPECT_NE(model->sheets().preview(), nullptr);
    // Cleared so that the open preview does not stay in the model while the flow goes on.
    model->sheets().setPreview(nullptr);

    forward();
    EXPECT_EQ(page->destination().text(), u"Les étapes iront dans « Matin »."_s);
    // The question is asked only because the ritual already has steps, so an empty one would make
    // this test meaningless.
    const std::size_t before = store->config().steps.size();
    ASSERT_GT(before, 0U);
    forward();
    // The window asks, through its dialogs, whatever page set the template pending.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.picks.empty(); }));
    const Dialogs::Pick& question = dialogs.picks.back();
    EXPECT_EQ(question.title, u"Utiliser ce modèle ?"_s);
    EXPECT_EQ(question.message, u"Ce zelmar a déjà des étapes."_s);
    EXPECT_EQ(question.options, (QStringList{u"Remplacer mon zelmar"_s, u"Ajouter à la suite"_s}));
    EXPECT_EQ(question.cancel, u"Annuler"_s);
    // Options count from 0, so 1 means adding to the existing steps. The larger step count below
    // tells this apart from a cancelled question.
    dialogs.answerPick(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->navigation().page() == Page::ritual; }));
    EXPECT_GT(store->config().steps.size(), before);
    EXPECT_FALSE(model->sheets().pendingTemplate());
}

TEST_F(TemplatesPageTest, DismissingTheQuestionChangesNothing)
{
    QTest::mouseClick(card(u"trois"_s), Qt::LeftButton);
    const std::vector<Step> steps = store->config().steps;
    // Jumping to the last stage works here because a card has already been chosen; forward then
    // applies it at once.
    model->navigation().setPageFlow(Page::templates, TemplatesModel::apply);
    QCoreApplication::processEvents();
    forward();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.picks.empty(); }));
    // An empty answer stands for cancelling. The pending template being cleared is the sign that
    // the answer was handled, and only then is it useful to compare the steps.
    dialogs.answerPick(std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->sheets().pendingTemplate(); }));
    EXPECT_EQ(store->config().steps, steps);
    EXPECT_EQ(model->navigation().page(), Page::templates);
}

TEST_F(TemplatesPageTest, AnExampleOpensTheImportSheetWhichAddsOnlyTheTickedSteps)
{
    const std::size_t before = store->config().steps.size();
    QTest::mouseClick(&page->examples().previewButton(0), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->recipeSheet() != nullptr; }));
    RecipeImportSheet* sheet = frame->recipeSheet();
    const std::vector<Step> offered = sheet->import().proposal().steps;
    ASSERT_EQ(offered.size(), 3U);
    // Each step's box shows the step's symbol beside its title.
    for (const Step& step : offered) {
        const QCheckBox& box = sheet->stepBox(step.id);
        // QIcon has no equality operator, so both icons are drawn at 16 pixels and compared as
        // images. The expected one takes the box's own text colour, as another colour would give
        // different pixels.
        const QIcon expected = Symbols::icon(step.symbolName(), box.palette().color(QPalette::WindowText));
        EXPECT_EQ(box.icon().pixmap(16).toImage(), expected.pixmap(16).toImage())
            << step.symbolName().toStdString();
    }
    EXPECT_TRUE(readsCleanly(*sheet, u"templates/recipe-light"_s));

    // Escape closes it without a change.
    QTest::keyClick(sheet, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->recipeSheet() == nullptr; }));
    EXPECT_EQ(store->config().steps.size(), before);

    QTest::mouseClick(&page->examples().previewButton(0), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->recipeSheet() != nullptr; }));
    sheet = frame->recipeSheet();
    // The boxes start ticked, so one click on each leaves none selected. That is the empty case,
    // where the sheet must refuse to confirm.
    for (const Step& step : sheet->import().proposal().steps) {
        sheet->stepBox(step.id).click();
    }
    EXPECT_EQ(sheet->lengthText().text(), u"Choisis au moins une étape."_s);
    EXPECT_FALSE(sheet->confirmButton().isEnabled());
    // Ticking just the second of the three steps back is why the ritual grows by exactly one
    // below.
    sheet->stepBox(sheet->import().proposal().steps[1].id).click();
    ASSERT_TRUE(sheet->confirmButton().isEnabled());
    QTest::mouseClick(&sheet->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->recipeSheet() == nullptr; }));
    EXPECT_EQ(store->config().steps.size(), before + 1);
    EXPECT_EQ(model->navigation().page(), Page::ritual);
    // The page reached says what happened, until the user moves on.
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->noticeLine().isVisible());
    EXPECT_EQ(frame->noticeLine().text(), u"Modèle ajouté. Son activation reste ton choix."_s);
    EXPECT_TRUE(readsCleanly(*frame->noticeLine().parentWidget(), u"templates/added-light"_s));
    model->navigation().setPage(Page::today);
    EXPECT_FALSE(frame->noticeLine().isVisible());
}

TEST_F(TemplatesPageTest, AFailedImportKeepsTheEditsThatWereNotSaved)
{
    // Writes are blocked before the edit, so the new name exists only in the draft and would be
    // lost if the failed import reloaded it from the store.
    blockWrites();
    Config edited = model->settingsDraft().draft();
    edited.morningName = u"Mon matin calme"_s;
    model->settingsDraft().setDraft(edited);
    ASSERT_EQ(model->settingsDraft().draft().morningName, u"Mon matin calme"_s);

    QTest::mouseClick(&page->examples().previewButton(0), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->recipeSheet() != nullptr; }));
    QTest::mouseClick(&frame->recipeSheet()->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->recipeSheet() == nullptr; }));
    EXPECT_EQ(model->settingsDraft().saveError(), SettingsSaveFailure::text());
    EXPECT_EQ(model->settingsDraft().draft().morningName, u"Mon matin calme"_s);
    // The failed import must also leave no trace of its steps in the draft, or a later save would
    // add them.
    EXPECT_EQ(model->settingsDraft().draft().steps, edited.steps);

    // Once saving works again, the edit is what gets written.
    unblockWrites();
    model->settingsDraft().setDraft(model->settingsDraft().draft());
    // Changes a different field, so the stored name can only come from the draft kept since the
    // failure: saving writes the whole draft, not just the last field typed.
    Config retyped = model->settingsDraft().draft();
    retyped.why = u"Pour commencer posément"_s;
    model->settingsDraft().setDraft(retyped);
    EXPECT_EQ(store->config().morningName, u"Mon matin calme"_s);
}

TEST_F(TemplatesPageTest, ScreenshotsOfEachStageInLightAndDark)
{
    // With a card chosen, the later stages show their real content and not the prompt to choose
    // first.
    QTest::mouseClick(card(u"agenda"_s), Qt::LeftButton);
    for (const QSize& size : windowSizes()) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            const QString look = dark ? u"dark"_s : u"light"_s;
            frame->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
            // Relies on the stage values being consecutive. The value goes into the image name, so
            // the first stage in light is templates/0-light.
            for (int stage = TemplatesModel::choose; stage <= TemplatesModel::apply; ++stage) {
                model->navigation().setPageFlow(Page::templates, stage);
                QCoreApplication::processEvents();
                const QString name = u"templates/%1-%2"_s.arg(stage).arg(look);
                EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
            }
        }
    }
    frame->setPalette(QPalette());
}

TEST_F(TemplatesPageTest, AStageTheFlowComesBackToShowsWhatAFreshPageShows)
{
    for (const int stage : {TemplatesModel::choose, TemplatesModel::discover, TemplatesModel::apply}) {
        SCOPED_TRACE(stage);
        model->navigation().setPageFlow(Page::templates, stage);
        QCoreApplication::processEvents();
        // Disturbs the content on show, so the comparison below can only pass if coming back to
        // the stage sets it right.
        putAwayAText(*page->flow().currentContent());
        // The detour has to be a different stage, or nothing would be left and re-entered: choose
        // goes by way of apply, the other two by way of choose.
        const int away = stage == TemplatesModel::choose ? TemplatesModel::apply : TemplatesModel::choose;
        for (const int next : {away, stage}) {
            model->navigation().setPageFlow(Page::templates, next);
            QCoreApplication::processEvents();
        }
        // Built on the same context, so it opens at the stage the model now holds. No template is
        // chosen in this test, so the later stages are compared in their state without a choice.
        TemplatesPage fresh(*context);
        QCoreApplication::processEvents();
        ASSERT_EQ(fresh.flow().stages().currentIndex(), stage);
        EXPECT_EQ(viewState(*page->flow().currentContent()), viewState(*fresh.flow().currentContent()));
    }
}

}  // namespace
