#include <memory>

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/shell/AppLocale.h"
#include "app/views/film/today/TodayPage.h"
#include "app/views/window/MainFrame.h"
#include "support/PageFixture.h"
#include "support/ReadableText.h"
#include "support/Screenshots.h"

namespace {

/// The main window made once the English translation is in force, as a start in English makes it.
class EnglishPagesTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        ASSERT_TRUE(AppLocale::installTranslation(QLocale(QLocale::English)));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        MainFrame::Hooks hooks;
        hooks.now = [this] {
            return fakeClock.now();
        };
        hooks.zone = zone;
        hooks.previewEnvironment.clock = &fakeClock;
        hooks.pages = context;
        frame = std::make_unique<MainFrame>(*model, *store, hooks);
        frame->resize(MainFrame::maxWidth, MainFrame::maxHeight);
        frame->show();
    }

    void TearDown() override
    {
        frame.reset();
        EXPECT_TRUE(AppLocale::installTranslation(QLocale(QLocale::French)));
        PageFixture::TearDown();
    }

    /// Every text shown by a visible label or button under `root`.
    static QStringList shownTexts(const QWidget& root)
    {
        QStringList texts;
        for (const QLabel* label : root.findChildren<QLabel*>()) {
            if (label->isVisible()) {
                texts << label->text();
            }
        }
        for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
            if (button->isVisible()) {
                texts << button->text();
            }
        }
        return texts;
    }

    std::unique_ptr<MainFrame> frame;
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

    QTest::mouseClick(list.viewport(),
                      Qt::LeftButton,
                      {},
                      list.visualItemRect(list.item(frame->rowOf(Page::today))).center());
    auto* today = qobject_cast<TodayPage*>(frame->pageWidget(Page::today));
    ASSERT_NE(today, nullptr);
    const QString shown = shownTexts(*frame).join(QLatin1Char('\n'));
    for (const char* text : {"Search for a setting", "Try the lock"}) {
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text), Qt::CaseInsensitive)) << text << " in:\n"
                                                                                  << shown.toStdString();
    }
    EXPECT_FALSE(shown.contains(QStringLiteral("Rechercher un réglage"))) << shown.toStdString();
    EXPECT_TRUE(readsCleanly(*today, QStringLiteral("today-english")));
    EXPECT_TRUE(frame->grab().save(screenshotFolder() + QStringLiteral("/main-window-english.png")));
}

}  // namespace
