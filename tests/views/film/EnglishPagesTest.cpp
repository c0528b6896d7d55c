/*
 * Checks that the main window comes up in English. The fixture installs the English translation
 * and locale before it builds the window, then puts French back after destroying it. The test
 * reads the page list, opens the today page with a mouse click, and looks for English texts and
 * for the absence of two French ones.
 */
#include <memory>

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/shell/AppLocale.h"
#include "app/views/film/today/TodayPage.h"
#include "app/views/window/MainFrame.h"
#include "support/ReadableText.h"
#include "support/Screenshots.h"
#include "support/WindowFixture.h"

namespace {

/// The main window made once the English translation is in force, as a start in English makes it.
class EnglishPagesTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        // The base goes first: the model and store handed to the window below come from it.
        FrameFixture::SetUp();
        ASSERT_TRUE(AppLocale::installTranslation(QLocale(QLocale::English)));
        // The translation covers texts only; Qt takes date and number formats from the default
        // locale, which is set apart from it.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        FrameAssembly::Requests requests = pictureWindow();
        requests.resumeOnboarding = false;
        frame = std::make_unique<MainFrame>(*model, *store, frameHooks(std::move(requests)));
        frame->resize(MainFrame::maxWidth, MainFrame::maxHeight);
        frame->show();
    }

    void TearDown() override
    {
        // The window goes first, so it neither lives through the change of language nor outlasts
        // the model and store it refers to.
        frame.reset();
        // EXPECT rather than ASSERT, so the base's TearDown still runs if French cannot be
        // installed.
        EXPECT_TRUE(AppLocale::installTranslation(QLocale(QLocale::French)));
        FrameFixture::TearDown();
    }

    /// Every text shown by a visible label or button under `root`.
    static QStringList shownTexts(const QWidget& root)
    {
        QStringList texts;
        for (const QLabel* label : root.findChildren<QLabel*>()) {
            // isVisible() also needs every ancestor to be visible, so texts on pages hidden behind
            // the current one are left out.
            if (label->isVisible()) {
                texts << label->text();
            }
        }
        // Buttons come after all labels, not in screen order, so callers can only ask whether a
        // text is present.
        for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
            if (button->isVisible()) {
                texts << button->text();
            }
        }
        return texts;
    }
};

TEST_F(EnglishPagesTest, ThePageListAndTheTodayPageShowTheirEnglishTexts)
{
    QListWidget& list = frame->pages();
    QStringList titles;
    for (int row = 0; row < list.count(); ++row) {
        titles << list.item(row)->text();
    }
    for (const char* title : {"Today", "My zelmars", "Schedule", "Statistics", "General"}) {
        EXPECT_TRUE(titles.contains(QString::fromUtf8(title)))
            << title << " in " << titles.join(u", ").toStdString();
    }
    EXPECT_FALSE(titles.contains(QStringLiteral("Aujourd'hui")));

    // visualItemRect() is in viewport coordinates, so the click goes to the viewport and not to
    // the list itself.
    QTest::mouseClick(list.viewport(),
                      Qt::LeftButton,
                      {},
                      list.visualItemRect(list.item(frame->rowOf(Page::today))).center());
    auto* today = qobject_cast<TodayPage*>(frame->pageWidget(Page::today));
    ASSERT_NE(today, nullptr);
    const QString shown = shownTexts(*frame).join(QLatin1Char('\n'));
    for (const char* text : {"Search for a setting", "Try the lock"}) {
        // Case is ignored, so a text the theme shows in capitals still counts.
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text), Qt::CaseInsensitive)) << text << " in:\n"
                                                                                  << shown.toStdString();
    }
    EXPECT_FALSE(shown.contains(QStringLiteral("Rechercher un réglage"))) << shown.toStdString();
    EXPECT_TRUE(readsCleanly(*today, QStringLiteral("today-english")));
    EXPECT_TRUE(frame->grab().save(screenshotFolder() + QStringLiteral("/main-window-english.png")));
}

}  // namespace
