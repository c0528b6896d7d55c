#include "app/views/window/PreviewSheet.h"

#include <map>
#include <set>

#include <QCheckBox>
#include <QDirIterator>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/theme/Brand.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/views/lock/LockPictures.h"
#include "app/views/lock/LockScreenView.h"
#include "app/views/lock/LockView.h"
#include "app/views/lock/ScaledLockScreen.h"
#include "support/DarkPalette.h"
#include "support/ReadableText.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

/// A writing step of three words and a checklist of two items, played in the main window's preview sheet.
class PreviewSheetTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        write = Step::make(StepKind::write, u"Écrire"_s);
        write.minWords = 3;
        checklist = Step::make(StepKind::checklist, u"Préparer"_s);
        checklist.items = {u"Eau"_s, u"Agenda"_s};
    }

    PreviewSheet* open(int required, const LockLook& look = LockLook())
    {
        model->showPreview({write, checklist}, u"Matin"_s, look, required);
        PreviewSheet* sheet = frame->previewSheet();
        settle();
        return sheet;
    }

    /// Lets the sheet lay out and its pictures arrive: they are prepared in the background, and a screenshot
    /// taken before they come would show the fallback colours by chance.
    static void settle()
    {
        LockPictures::forPreviews().waitForWorker();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    /// The visible widget of that type and name on the sheet's lock screen.
    template <typename Widget>
    static Widget* find(PreviewSheet& sheet, const QString& name)
    {
        for (Widget* widget : sheet.screen().screen().findChildren<Widget*>(name)) {
            if (widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }

    /// Clicks `target` where the reduced lock screen shows it, as the pointer would: in its middle, or for a
    /// box to tick, on the box at its start.
    static void click(PreviewSheet& sheet, QWidget* target)
    {
        ASSERT_NE(target, nullptr);
        ScaledLockScreen& view = sheet.screen();
        const QPoint inside = qobject_cast<QCheckBox*>(target) != nullptr ? QPoint(14, target->height() / 2)
                                                                          : target->rect().center();
        const QPoint onCanvas = target->mapTo(&view.screen(), inside);
        const QPoint shown = view.mapFromScene(QPointF(onCanvas) * view.scale());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, shown);
        settle();
    }

    /// Every file of the store folder with its bytes.
    std::map<QString, QByteArray> files() const
    {
        std::map<QString, QByteArray> found;
        QDirIterator it(store->directory(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            found[it.filePath()] = file.readAll();
        }
        return found;
    }

    /// Plays a two-step ritual in the sheet with the pointer, then closes it: the store files are unchanged.
    void playTwoSteps();

    Step write;
    Step checklist;
};

TEST_F(PreviewSheetTest, ATwoStepRitualIsPlayedByClicksAndNothingIsStored)
{
    playTwoSteps();
}

TEST_F(PreviewSheetTest, TheClassicLayoutPlaysTheSameSheet)
{
    configure([](Config& c) { c.appStyle = u"macos"_s; });
    ASSERT_TRUE(WindowLayout::inClassicLayout(*frame->pageWidget(Page::today)));
    model->showPreview({}, u"Vide"_s, LockLook(), 0);
    ASSERT_NE(frame->previewSheet(), nullptr);
    EXPECT_EQ(frame->previewSheet()->status().text(), u"Aucune étape"_s);
    EXPECT_FALSE(frame->previewSheet()->previous().isEnabled());
    EXPECT_FALSE(frame->previewSheet()->next().isEnabled());
    model->sheets().setPreview(nullptr);
    playTwoSteps();
}

void PreviewSheetTest::playTwoSteps()
{
    const std::map<QString, QByteArray> stored = files();
    ASSERT_FALSE(stored.empty());
    PreviewSheet* sheet = open(1);
    ASSERT_NE(sheet, nullptr);
    LockModel& lock = *model->sheets().preview();

    // The writing step waits for its three words; one step of two is asked for, so it ends the dry run.
    auto* editor = find<QPlainTextEdit>(*sheet, u"editor"_s);
    ASSERT_NE(editor, nullptr);
    click(*sheet, editor);
    QTest::keyClicks(editor, u"deux mots"_s);
    EXPECT_EQ(lock.text(), u"deux mots"_s);
    QPushButton* validate = find<QPushButton>(*sheet, u"primaryAction"_s);
    ASSERT_NE(validate, nullptr);
    EXPECT_FALSE(validate->isEnabled());
    QTest::keyClicks(editor, u" encore"_s);
    ASSERT_TRUE(validate->isEnabled());
    click(*sheet, validate);
    EXPECT_EQ(lock.completed(), 1);
    EXPECT_TRUE(lock.celebrating());
    EXPECT_EQ(sheet->status().text(), u"Aperçu terminé"_s);

    // Again from the start: the first step can be passed over, uncounted.
    ASSERT_TRUE(sheet->restart().isVisible());
    QTest::mouseClick(&sheet->restart(), Qt::LeftButton);
    // The step card slides in.
    QTest::qWait(600);
    EXPECT_EQ(lock.index(), 0);
    EXPECT_FALSE(lock.celebrating());
    EXPECT_TRUE(lock.text().isEmpty());
    click(*sheet, find<QPushButton>(*sheet, u"skip"_s));
    EXPECT_EQ(lock.index(), 1);
    EXPECT_EQ(lock.completed(), 0);
    EXPECT_EQ(sheet->status().text(), u"Étape 2 sur 2"_s);

    // The checklist waits for both boxes, then ends the dry run.
    QTest::qWait(600);
    click(*sheet, find<QCheckBox>(*sheet, u"item0"_s));
    EXPECT_EQ(lock.checked(), std::set<qint64>{0});
    validate = find<QPushButton>(*sheet, u"primaryAction"_s);
    ASSERT_NE(validate, nullptr);
    EXPECT_FALSE(validate->isEnabled());
    click(*sheet, find<QCheckBox>(*sheet, u"item1"_s));
    click(*sheet, find<QPushButton>(*sheet, u"primaryAction"_s));
    EXPECT_TRUE(lock.celebrating());
    EXPECT_EQ(lock.completed(), 1);

    // Back and forth with the sheet's own buttons.
    QTest::mouseClick(&sheet->previous(), Qt::LeftButton);
    EXPECT_EQ(lock.index(), 1);
    EXPECT_FALSE(lock.celebrating());
    QTest::mouseClick(&sheet->previous(), Qt::LeftButton);
    EXPECT_EQ(lock.index(), 0);
    EXPECT_EQ(lock.completed(), 0);
    QTest::mouseClick(&sheet->next(), Qt::LeftButton);
    EXPECT_EQ(lock.index(), 1);

    // Closing lets the preview go; the store never saw any of it.
    QTest::keyClick(sheet, Qt::Key_Escape);
    QTRY_VERIFY(model->sheets().preview() == nullptr);
    EXPECT_EQ(files(), stored);
}

TEST_F(PreviewSheetTest, TheSheetTakesTheAccentChosenSinceTheStart)
{
    for (const QString& chosen : {u"foret"_s, u"rose"_s}) {
        SCOPED_TRACE(chosen.toStdString());
        configure([&](Config& c) { c.accent = chosen; });
        PreviewSheet* sheet = open(0);
        ASSERT_NE(sheet, nullptr);
        LockView* view = sheet->screen().screen().view();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->palette().color(QPalette::Highlight), Brand::accentColor(chosen));
        model->sheets().setPreview(nullptr);
        settle();
    }
}

TEST_F(PreviewSheetTest, ScreenshotsOfEachStepInLightAndDark)
{
    // Each new card and step slides in, the progress capsule moves and the check mark bounces: with reduced
    // motion every one of them is in place at once, as a person sees it once they end.
    accessibility.setReduceMotion(true);
    for (const bool dark : {false, true}) {
        LockLook look;
        look.background = dark ? u"traditional"_s : u"light"_s;
        frame->setPalette(dark ? darkPalette() : QPalette());
        PreviewSheet* sheet = open(0, look);
        ASSERT_NE(sheet, nullptr);
        LockModel& lock = *model->sheets().preview();
        const QString scheme = dark ? u"dark"_s : u"light"_s;
        for (int step = 0; step < 2; ++step) {
            ASSERT_EQ(lock.index(), step);
            settle();
            const QString name = u"preview/step%1-%2"_s.arg(step + 1).arg(scheme);
            EXPECT_TRUE(readsCleanly(*sheet, name)) << name.toStdString();
            EXPECT_TRUE(readsCleanly(sheet->screen().screen(), name + u"-full"_s)) << name.toStdString();
            QTest::mouseClick(&sheet->next(), Qt::LeftButton);
        }
        lock.setChecked({0, 1});
        click(*sheet, find<QPushButton>(*sheet, u"primaryAction"_s));
        ASSERT_TRUE(lock.celebrating());
        settle();
        const QString end = u"preview/end-%1"_s.arg(scheme);
        EXPECT_TRUE(readsCleanly(*sheet, end)) << end.toStdString();
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_VERIFY(model->sheets().preview() == nullptr);
    }
}

}  // namespace
