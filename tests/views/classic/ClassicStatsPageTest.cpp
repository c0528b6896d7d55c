/*
 * Drives the statistics page of the classic layout inside the application window, from stored
 * practice to the text on screen and from clicks back to the models. Most tests shape the store
 * first, by dated progress or by two years of data, then open the page and read its widgets. The
 * fixture stores the classic style before a test body runs, which is why openPage() can ask for
 * the classic page type. Clicks are judged by the model state they leave, such as the selected day
 * or the current page. Dates are fixed, so streaks, means and calendar cells have exact expected
 * values.
 */
#include "app/views/classic/ClassicStatsPage.h"

#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/theme/AppPalette.h"
#include "app/viewmodels/pages/practice/ReportCardModel.h"
#include "app/viewmodels/pages/stats/StatsModel.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/EmptyStateView.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/PracticeFeedbackSection.h"
#include "app/views/shared/PracticeReportSection.h"
#include "app/views/shared/practice/WeeklyPracticeViews.h"
#include "core/policy/EmergencyInputs.h"
#include "core/policy/Rituals.h"
#include "platform/fake/FakeHttpClient.h"
#include "support/ReadableText.h"
#include "views/shared/StatsFixture.h"

using namespace Qt::StringLiterals;

namespace {

class ClassicStatsPageTest : public StatsFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first and the style is stored on top of it, so a test body starts
        // with the classic layout already chosen.
        StatsFixture::SetUp();
        configure([](Config& c) { c.appStyle = u"macos"_s; });
    }

    // Failures here are EXPECTs, so the method may still return null. A caller has to ASSERT the
    // result before using it.
    ClassicStatsPage* openPage()
    {
        auto* page = open<ClassicStatsPage>(Page::stats);
        EXPECT_NE(page, nullptr) << "the classic layout shows its own statistics page";
        // The null test short-circuits the wait: a missing page is reported by the line above and
        // is not dereferenced here.
        EXPECT_TRUE(page == nullptr || QTest::qWaitFor([page] { return page->isVisible(); }));
        return page;
    }

    /// The label and value of each row of a section's form, "label = value".
    static QStringList formRows(QGroupBox& section)
    {
        QStringList rows;
        // A row that spans both columns has no label item, so notes laid across the form are left
        // out of the result.
        const auto* form = ClassicForm::rows(&section);
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole);
            QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
            if (label != nullptr && field != nullptr) {
                // Both sides are taken to be QLabels and the casts are not checked, so use this
                // helper on sections whose labelled rows show plain text.
                rows << qobject_cast<QLabel*>(label->widget())->text() + u" = "_s
                            + qobject_cast<QLabel*>(field->widget())->text();
            }
        }
        return rows;
    }
};

TEST_F(ClassicStatsPageTest, TheHeadlineNumbersFollowTheStoredPractice)
{
    // The allowance comes from the same policy code and the same configuration as the page, so the
    // expected text does not fix a number. Both %1 markers take the one argument: an allowance of
    // 2 would read "2 sur 2".
    const int allowance =
        EmergencyInputs::allowance(store->config(), model->commitment().engagement(), fakeClock.now());

    // The finished days and the dated records are separate lists in the state, so a case sets
    // both. The flag tells whether the invitation of the empty state is expected above the
    // figures.
    struct Case
    {
        const char* name;
        QStringList completed;
        std::vector<DayRecord> history;
        bool empty;
        QStringList rows;
    };

    // The last morning's lock time, from which the other times are derived: one day back gives the
    // 25th at 7:00, and 300 seconds later gives 07:05.
    const QDateTime locked(QDate(2026, 3, 26), QTime(7, 0), zone);
    // The middle case sets the empty state apart from the zeros: its six rows match a fresh
    // install, yet one recorded pass is enough to hide the invitation. That record also leaves the
    // expected number of passes whole.
    const std::vector<Case> cases = {
        {"fresh install",
         {},
         {},
         true,
         {u"Série actuelle = 0 jour"_s,
          u"Meilleure série = 0 jour"_s,
          u"Réussite sur 30 jours = 0 %"_s,
          u"Heure moyenne de fin = —"_s,
          u"Durée moyenne du zelmar = —"_s,
          u"Passages de secours restants ce mois = %1 sur %1"_s.arg(allowance)}},
        {"only a pass",
         {},
         {{u"2026-03-26"_s, locked, locked.addSecs(60), true}},
         false,
         {u"Série actuelle = 0 jour"_s,
          u"Meilleure série = 0 jour"_s,
          u"Réussite sur 30 jours = 0 %"_s,
          u"Heure moyenne de fin = —"_s,
          u"Durée moyenne du zelmar = —"_s,
          u"Passages de secours restants ce mois = %1 sur %1"_s.arg(allowance)}},
        // Installed the evening of the 24th: two days count, both done (never 2 of 30 days); a 7:00 to 7:05
        // morning finishes at 07:05 and lasts 5 min.
        {"two mornings",
         {u"2026-03-25"_s, u"2026-03-26"_s},
         {{u"2026-03-25"_s, locked.addDays(-1), locked.addDays(-1).addSecs(300), false},
          {u"2026-03-26"_s, locked, locked.addSecs(300), false}},
         false,
         {u"Série actuelle = 2 jours"_s,
          u"Meilleure série = 2 jours"_s,
          u"Réussite sur 30 jours = 100 %"_s,
          u"Heure moyenne de fin = 07:05"_s,
          u"Durée moyenne du zelmar = 5 min"_s,
          u"Passages de secours restants ce mois = %1 sur %1"_s.arg(allowance)}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // The whole practice is replaced on each turn, so no case inherits days or records from
        // the one before.
        progress([&](AppState& s) {
            s.firstLaunch = QDateTime(QDate(2026, 3, 24), QTime(23, 0), zone);
            s.completedDays = item.completed;
            s.history = item.history;
        });
        ClassicStatsPage* page = openPage();
        ASSERT_NE(page, nullptr);
        // Visibility is asked relative to the page, so the answer depends on what the page hides
        // and not on the state of the window around it.
        EXPECT_EQ(page->emptyState().isVisibleTo(page), item.empty);
        EXPECT_EQ(formRows(page->headline()), item.rows);
        // The empty state comes first but every section still follows it.
        EXPECT_TRUE(page->headline().isVisibleTo(page));
        EXPECT_TRUE(page->milestones().isVisibleTo(page));
        EXPECT_TRUE(page->screenTime().isVisibleTo(page));
        EXPECT_FALSE(page->nights().isVisibleTo(page));
        EXPECT_FALSE(page->rituals().isVisibleTo(page));
    }
    // Here the order is reversed: the page is open first and the practice is cleared under it, so
    // the empty state has to come back on a page already shown.
    ClassicStatsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    progress([](AppState& s) {
        s.completedDays.clear();
        s.history.clear();
    });
    EXPECT_EQ(page->todayDuration().text(), u"0 min"_s);
    EXPECT_TRUE(page->noUsage().isVisibleTo(page));
    QTest::mouseClick(&page->emptyState().button(), Qt::LeftButton);
    EXPECT_EQ(model->navigation().page(), Page::ritual);
}

TEST_F(ClassicStatsPageTest, TwoYearsFillTheRitualsNightsStepsAndChart)
{
    twoYears();
    ClassicStatsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->emptyState().isVisibleTo(page));

    // The night block gets no strip: a night without a lock is not a missed block.
    const std::vector<RitualFolder> folders = Rituals::folders(store->config());
    const QStringList rows = page->ritualRows();
    // An ASSERT, because the rows are indexed just below and a shorter list would be read past its
    // end.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].startsWith(folders[0].name + u", "_s)) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith(u"Lecture, "_s)) << rows[1].toStdString();
    EXPECT_FALSE(rows.join(u' ').contains(u"Coupure du soir"_s));

    EXPECT_TRUE(page->nights().isVisibleTo(page));
    const QStringList nights = formRows(page->nights());
    ASSERT_GE(nights.size(), 3);
    EXPECT_EQ(nights[0], u"Pauses de nuit cette semaine = 2 sur 5"_s);
    EXPECT_TRUE(nights[1].endsWith(u" = —"_s)) << "the newest pause, without a reason, first";
    EXPECT_TRUE(nights[2].endsWith(u" = Appel tardif"_s));

    ASSERT_EQ(page->stepButtons().size(), 3);
    // The click is checked in two places: the model holds the id of the third step, and the page
    // has a sheet open for it.
    QTest::mouseClick(page->stepButtons()[2], Qt::LeftButton);
    ASSERT_TRUE(model->ritualEditor().statsStepID().has_value());
    EXPECT_EQ(*model->ritualEditor().statsStepID(), store->config().steps[2].id);
    QDialog* sheet = page->stepSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
    // Rejecting is what Escape does to a dialog. The close has to travel back to the model, which
    // must forget the step.
    sheet->reject();
    EXPECT_FALSE(model->ritualEditor().statsStepID().has_value());

    EXPECT_EQ(page->appRows(), 6);
    // A first click on a bar selects its day and fades the others; a second click on the same bar
    // clears the selection, and bar 0 is no longer faded.
    page->chart().clickBar(3);
    ASSERT_TRUE(model->navigation().selectedDay().has_value());
    // One pass of the event loop lets posted updates run before the fading and the annotation are
    // read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->chart().barFaded(0));
    EXPECT_FALSE(page->chart().barFaded(3));
    EXPECT_TRUE(page->chart().annotation().isVisibleTo(page));
    page->chart().clickBar(3);
    EXPECT_FALSE(model->navigation().selectedDay().has_value());
    EXPECT_FALSE(page->chart().barFaded(0));
}

TEST_F(ClassicStatsPageTest, AStepRowKeepsTheKeyboardThroughItsSheetAndARename)
{
    twoYears();
    ClassicStatsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->stepButtons().size(), 3);
    // QApplication::focusWidget() answers for the active window, so the frame must be active
    // before focus can be compared.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    // The guarded pointer turns null if the button is destroyed, which shows a rebuilt row without
    // touching freed memory.
    QPointer<QAbstractButton> second = page->stepButtons()[1];
    second->setFocus(Qt::TabFocusReason);

    // Opened from the keyboard: the row that opened the sheet is still there when it closes, with the focus.
    QTest::keyClick(second.data(), Qt::Key_Space);
    ASSERT_TRUE(model->ritualEditor().statsStepID().has_value());
    EXPECT_EQ(*model->ritualEditor().statsStepID(), store->config().steps[1].id);
    QDialog* sheet = page->stepSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    sheet->reject();
    ASSERT_TRUE(second) << "the row was rebuilt";
    // Being alive is not enough: the same button must still stand at the same position in the
    // list.
    EXPECT_EQ(page->stepButtons()[1], second.data());
    // The window comes back to the front as a window manager would bring it.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    EXPECT_EQ(QApplication::focusWidget(), second.data());

    // A step renamed: its row shows the new name in the same button, the focus still on it.
    configure([](Config& c) { c.steps[1].title = u"Souffler"_s; });
    // The new name may arrive after a few events, hence the wait. The pointer is tested first in
    // each round because the button could be destroyed meanwhile.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return second && second->accessibleName().startsWith(u"Souffler, "_s); }));
    ASSERT_TRUE(second);
    EXPECT_EQ(page->stepButtons()[1], second.data());
    EXPECT_EQ(QApplication::focusWidget(), second.data());
}

TEST_F(ClassicStatsPageTest, AFolderLineTheMilestonesAndTheAppsAreKeptThroughAnUpdate)
{
    twoYears();
    ClassicStatsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    // The widgets are noted before the rename and handed to the check afterwards, so the
    // comparison is between the same lines at two moments. Six application rows are expected, as
    // in the two-year test above.
    const KeptLines kept = keptLines(*page);
    ASSERT_TRUE(kept.reading);
    ASSERT_FALSE(kept.tiles.isEmpty());
    ASSERT_EQ(kept.apps.size(), 6);
    expectKeptThroughARename(kept);
    // The folder read "Lecture" in the two-year data; its line must carry the new name once the
    // rename is done.
    EXPECT_TRUE(page->ritualRows()[1].startsWith(u"Lire, "_s));
}

TEST_F(ClassicStatsPageTest, TheTwelveWeeksRunDayByDayOverAClockChangeAndANewYear)
{
    // Sunday 10 January 2027 in Paris: the twelve weeks start on 19 October 2026, before the clocks went back
    // on the 25th, and cross the new year.
    fakeClock.setNow(QDateTime(QDate(2027, 1, 10), QTime(10, 0), zone));
    // The first launch lies before the first cell of the grid, so an unfinished day such as 27
    // October counts as missed and not as a day before installation.
    progress([&](AppState& s) {
        s.firstLaunch = QDateTime(QDate(2026, 10, 1), QTime(9, 0), zone);
        s.completedDays = {u"2026-10-25"_s, u"2026-10-26"_s};
        const QDateTime locked(QDate(2026, 12, 31), QTime(7, 0), zone);
        s.history = {{u"2026-12-31"_s, locked, locked.addSecs(60), true}};
    });
    ClassicStatsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    const std::vector<QWidget*>& cells = page->calendar().cells();
    // Twelve weeks of seven days: from Monday 19 October, 83 days further on is Sunday 10 January.
    ASSERT_EQ(cells.size(), 84U);
    // QDate counts calendar days. Stepping by 24 hours instead would meet 25 October twice, since
    // that day lasts 25 hours.
    QDate expected(2026, 10, 19);
    for (const QWidget* cell : cells) {
        // The first ten characters of a tooltip are the ISO date; what follows, if anything, is
        // the day's outcome.
        EXPECT_EQ(cell->toolTip().left(10), expected.toString(Qt::ISODate));
        expected = expected.addDays(1);
    }
    const auto help = [&](const QString& day) {
        for (const QWidget* cell : cells) {
            if (cell->toolTip().startsWith(day)) {
                return cell->toolTip();
            }
        }
        // An unknown day gives an empty string, so the comparison fails with a readable message.
        return QString();
    };
    EXPECT_EQ(help(u"2026-10-25"_s), u"2026-10-25 : zelmar fait"_s);
    EXPECT_EQ(help(u"2026-10-27"_s), u"2026-10-27 : manqué"_s);
    EXPECT_EQ(help(u"2026-12-31"_s), u"2026-12-31 : passage de secours"_s);
    EXPECT_EQ(help(u"2027-01-01"_s), u"2027-01-01 : manqué"_s);
    EXPECT_EQ(cells.back()->toolTip(), u"2027-01-10"_s) << "today is never missed";
}

TEST_F(ClassicStatsPageTest, TheReportIsSentOnceFromEitherPlaceWithTheTextShown)
{
    FakeHttpClient http;
    const QUrl service(u"https://retours.example.org"_s);
    // The client, the address and the finished introduction are in place before the page opens,
    // and the report section is then expected to be visible.
    context->http = &http;
    context->reportAddress = service.toString();
    progress([](AppState& s) { s.onboarded = true; });
    ClassicStatsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->report().isVisibleTo(page));
    ASSERT_TRUE(page->feedback().isVisibleTo(page));
    // The classic box: its title, and the text that would be sent behind the disclosure, closed at first.
    ASSERT_NE(page->report().findChild<QGroupBox*>(), nullptr);
    EXPECT_EQ(page->report().findChild<QGroupBox*>()->title(), u"Aider Zelmar"_s);
    EXPECT_FALSE(page->report().report().isVisibleTo(page));
    page->report().detailsButton().click();
    EXPECT_TRUE(page->report().report().isVisibleTo(page));

    HttpResponse ok;
    ok.status = 200;
    // The answer is queued before the click so that the request finds one waiting. The path is
    // absolute, so it is resolved from the root of the service's address.
    http.queue(service.resolved(QUrl(u"/api/retour"_s)), ok);
    QTest::mouseClick(&page->report().sendButton(), Qt::LeftButton);
    // Read straight after the click, before further events are run, while the request is still in
    // flight.
    EXPECT_EQ(page->report().status().text(), ReportCardModel::sendingText());
    // The "Mon bilan" sheet shows the same send in flight and cannot start a second one.
    model->practice().setPracticeReview(true);
    PracticeReviewSheet* sheet = frame->practiceSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->report().sendButton().isEnabled());
    // The second click lands on a disabled button; the count of sent requests further down
    // confirms that it started nothing.
    QTest::mouseClick(&sheet->report().sendButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->report().sendButton().isEnabled(); }));
    // The send began on the page, yet the outcome is read in the sheet: both places follow the
    // same report state.
    EXPECT_EQ(sheet->report().status().text(), ReportCardModel::successText());
    ASSERT_EQ(http.sent().size(), 1U);
    const QJsonObject body = QJsonDocument::fromJson(http.sent()[0].request.body).object();
    // What leaves the computer must be word for word the text behind the disclosure.
    EXPECT_EQ(body.value(u"message"_s).toString(), page->report().report().text());
    model->practice().setPracticeReview(false);
}

TEST_F(ClassicStatsPageTest, TheMonBilanSheetHoldsTheSameSectionsAndClosesBeforeItsButtonsChangePage)
{
    // The sheet belongs to the frame and is opened by the practice flag, so the page is chosen
    // through the model and openPage() is not needed.
    model->navigation().setPage(Page::stats);
    model->practice().setPracticeReview(true);
    PracticeReviewSheet* sheet = frame->practiceSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    EXPECT_TRUE(readsCleanly(*sheet, u"classic/practice-sheet"_s));
    // The feedback choices come between the practice and "Aider Zelmar".
    const QLayout* stack = sheet->report().parentWidget()->layout();
    // Adding one to the index asks for direct neighbours: nothing else may sit in the stack
    // between two sections.
    EXPECT_EQ(stack->indexOf(&sheet->practice()) + 1, stack->indexOf(&sheet->feedback()));
    EXPECT_EQ(stack->indexOf(&sheet->feedback()) + 1, stack->indexOf(&sheet->report()));
    const QList<QPushButton*> buttons = sheet->practice().nextButtons();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), u"Préparer mon premier matin"_s);
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    EXPECT_FALSE(model->practice().practiceReview());
    EXPECT_EQ(model->navigation().page(), Page::ritual);
    // The flag and the page change at once, while the sheet itself may take some events to go
    // away, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->practiceSheet() == nullptr; }));
}

TEST_F(ClassicStatsPageTest, ScreenshotsEmptyAndWithTwoYearsInLightAndDark)
{
    // The empty pass must come first, because the two years of data stay in the store once
    // written.
    for (const bool filled : {false, true}) {
        if (filled) {
            twoYears();
        }
        ClassicStatsPage* page = openPage();
        ASSERT_NE(page, nullptr);
        // The disclosure is opened so that the report's text is part of what is read.
        page->report().setDetailsOpen(true);
        if (filled) {
            // The selected day's figure over the chart is read too.
            page->chart().clickBar(6);
            QCoreApplication::processEvents();
            ASSERT_TRUE(page->chart().annotation().isVisibleTo(page));
        }
        for (const QSize& size : windowSizes(3600)) {
            resizeWindow(size);
            for (const bool dark : {false, true}) {
                const QString look = dark ? u"dark"_s : u"light"_s;
                // The palette is set on the frame and reaches the page by inheritance, so the
                // surroundings change look together with it.
                frame->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
                const QString name = u"classic/stats-%1-%2"_s.arg(filled ? u"years"_s : u"empty"_s).arg(look);
                EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
            }
        }
        // An empty palette removes the override, so the next pass does not open its page in the
        // dark look left by this one.
        frame->setPalette(QPalette());
    }
}

}  // namespace
