/*
 * Clicks through the templates page of the classic layout and reads the outcome from the store,
 * the navigation and the ritual editor. The fixture opens the page on a ritual without steps. The
 * tests then use templates on an empty and on a filled ritual, add a second ritual to see which
 * folder is named as the destination, and check pictures in both palettes. Events must run between
 * a change and the next look at the page.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/viewmodels/pages/templates/TemplatesModel.h"
#include "app/views/classic/ClassicRitualsPage.h"
#include "app/views/classic/ClassicTemplatesPage.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "core/policy/Rituals.h"
#include "core/store/Store.h"
#include "support/DarkPalette.h"
#include "support/ReadableText.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

class ClassicTemplatesTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        at(QDateTime(QDate(2026, 3, 9), QTime(12, 0)));
        // The style selects the classic layout, so it has to be stored before the page is opened.
        // Without steps, the first use of a template has nothing to overwrite.
        configure([](Config& c) {
            c.appStyle = u"macos"_s;
            c.steps.clear();
        });
        page = open<ClassicTemplatesPage>(Page::templates);
        ASSERT_NE(page, nullptr) << "the classic layout shows its own templates page";
    }

    // Runs the event loop three times, so that work posted while one pass handles its events is
    // done before the test reads on. It does not wait for timers that are not yet due.
    void settle()
    {
        for (int pass = 0; pass < 3; ++pass) {
            QCoreApplication::processEvents();
        }
    }

    // Searches the cards the page holds at the time of the call; null when none carries the id.
    ClassicTemplateCard* card(const QString& id) const
    {
        for (ClassicTemplateCard* shown : page->cards()) {
            if (shown->templateID() == id) {
                return shown;
            }
        }
        return nullptr;
    }

    ClassicTemplatesPage* page = nullptr;
};

TEST_F(ClassicTemplatesTest, UsingATemplateFillsTheFolderAndOpensItOnTheRitualsPage)
{
    // With the morning ritual alone there is nothing to choose between: no destination line.
    EXPECT_EQ(page->destination(), nullptr);
    ASSERT_EQ(page->cards().size(), page->model().templates().size());

    // "Aperçu" shows the lock preview and changes nothing.
    const Config before = store->config();
    ClassicTemplateCard* breathe = card(u"respirer"_s);
    ASSERT_NE(breathe, nullptr);
    QTest::mouseClick(&breathe->previewButton(), Qt::LeftButton);
    EXPECT_NE(model->sheets().preview(), nullptr);
    // Store and draft are both compared, since a preview that touched only the unsaved draft would
    // pass the first check.
    EXPECT_EQ(store->config(), before);
    EXPECT_EQ(model->settingsDraft().draft(), before);
    model->sheets().setPreview(nullptr);

    // Into an empty ritual the steps go at once, and the rituals page opens on it.
    QTest::mouseClick(&breathe->useButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(dialogs.picks.empty());
    const auto& all = RitualTemplate::all();
    const auto entry =
        std::find_if(all.begin(), all.end(), [](const RitualTemplate& t) { return t.id == u"respirer"_s; });
    ASSERT_NE(entry, all.end());
    EXPECT_EQ(store->config().steps.size(), entry->steps().size());
    EXPECT_EQ(model->navigation().page(), Page::ritual);
    EXPECT_EQ(model->ritualEditor().folderID(), u"matin"_s);
    auto* rituals = qobject_cast<ClassicRitualsPage*>(frame->pageWidget(Page::ritual));
    ASSERT_NE(rituals, nullptr);
    EXPECT_FALSE(rituals->showsList());

    // A ritual with steps asks first; "Ajouter à la suite" keeps them, in order, before the new ones.
    const std::vector<Step> kept = store->config().steps;
    model->navigation().setPage(Page::templates);
    settle();
    ClassicTemplateCard* other = page->cards().back();
    QTest::mouseClick(&other->useButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.picks.empty(); }));
    ASSERT_EQ(dialogs.picks.size(), 1U);
    EXPECT_EQ(dialogs.picks[0].title, u"Utiliser ce modèle ?"_s);
    EXPECT_EQ(dialogs.picks[0].options, (QStringList{u"Remplacer mon zelmar"_s, u"Ajouter à la suite"_s}));
    // The answer is an index into the options above: 0 replaces the steps, 1 adds to them.
    dialogs.answerPick(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->navigation().page() == Page::ritual; }));
    const std::vector<Step>& now = store->config().steps;
    // Has to hold before std::equal, which gets only the start of the new list and reads as many
    // steps as were kept: with 3 kept and 2 stored it would run past the end.
    ASSERT_GT(now.size(), kept.size());
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), now.begin()));
    EXPECT_EQ(model->navigation().page(), Page::ritual);
}

TEST_F(ClassicTemplatesTest, TheDestinationLineNamesTheFolderOnceThereAreSeveral)
{
    configure([](Config& c) { c.programs = {Rituals::make(u"lecture"_s)}; });
    settle();
    ASSERT_NE(page->destination(), nullptr);
    EXPECT_EQ(page->destination()->label().text(), u"Les étapes iront dans « Matin »."_s);

    // The editor takes a ritual's id as an upper-case uuid without braces, whereas the morning
    // ritual goes by "matin".
    const QString reading = store->config().programs[0].id.toString(QUuid::WithoutBraces).toUpper();
    model->ritualEditor().setFolderID(reading);
    settle();
    ASSERT_NE(page->destination(), nullptr);
    EXPECT_EQ(page->destination()->label().text(), u"Les étapes iront dans « Lecture »."_s);
}

TEST_F(ClassicTemplatesTest, ScreenshotsOfTheGridInLightAndDark)
{
    configure([](Config& c) { c.programs = {Rituals::make(u"lecture"_s)}; });
    for (const QSize& size : windowSizes()) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            // The default palette replaces the dark one left by the previous size.
            frame->setPalette(dark ? darkPalette() : QPalette());
            settle();
            const QString name = u"classic/templates-%1"_s.arg(dark ? u"dark"_s : u"light"_s);
            EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
        }
    }
}

}  // namespace
