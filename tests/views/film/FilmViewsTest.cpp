/*
 * Exercises a set of Qt widgets and the static helpers behind them. Buttons are clicked in code,
 * key events go straight to the widget, and results are read back from labels, callbacks or
 * grabbed pixels. folderWith, filmDarkPalette and centreColour supply what several steps share,
 * and several tests loop over a table of small cases. The last test lays many of these widgets on
 * one page and saves a picture per look; it checks that the file was written, not what the picture
 * shows.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "app/theme/GemPaths.h"
#include "app/theme/StepIcons.h"
#include "app/views/film/FilmDashboard.h"
#include "app/views/kit/FilmStyle.h"
#include "app/views/kit/Monochrome.h"
#include "app/views/lock/LockCelebration.h"
#include "app/views/shared/IconPicker.h"
#include "app/views/shared/MilestoneBadge.h"
#include "app/views/shared/YearGridView.h"
#include "core/time/DayKey.h"
#include "platform/fake/FakeAccessibilityPrefs.h"
#include "support/Screenshots.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Makes a folder with `steps` writing steps titled "Étape 1", "Étape 2" and so on; 0 leaves the
// list empty. `kind` goes into the program and decides whether the dashboard lists the steps at
// all.
RitualFolder folderWith(int steps, const QString& kind = QLatin1String(Program::kindRitual))
{
    RitualFolder folder;
    folder.id = (u"A1"_s);
    folder.name = (u"Soirée calme"_s);
    folder.symbol = (u"moon.fill"_s);
    folder.color = (u"indigo"_s);
    Program program;
    program.kind = kind;
    folder.program = program;
    for (int index = 0; index < steps; ++index) {
        folder.steps.push_back(Step::make(StepKind::write, (u"Étape %1"_s).arg(index + 1)));
    }
    return folder;
}

// setColor without a colour group sets the role for the active, inactive and disabled groups
// alike. Roles not named here keep what a default palette gives them, so a widget that paints with
// another role needs it added.
QPalette filmDarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x10, 0x11, 0x15));
    dark.setColor(QPalette::WindowText, QColor(0xF8, 0xF8, 0xFB));
    dark.setColor(QPalette::PlaceholderText, QColor(0xBF, 0xC3, 0xCF));
    dark.setColor(QPalette::Base, QColor(0x19, 0x1B, 0x23));
    dark.setColor(QPalette::Text, QColor(0xF8, 0xF8, 0xFB));
    dark.setColor(QPalette::Button, QColor(0x23, 0x25, 0x2F));
    dark.setColor(QPalette::ButtonText, QColor(0xF8, 0xF8, 0xFB));
    return dark;
}

// Reads the middle pixel of what the widget really paints, not what its palette says. The centre
// comes from the image's size because on a scaled display the grab has more pixels than the widget
// has units; unscaled, 80 by 60 gives pixel (40, 30).
QColor centreColour(QWidget& window)
{
    const QImage image = window.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

}  // namespace

TEST(FilmViews, IconPickerOffersTheKindSymbolFirstAndEachOtherOnce)
{
    // The set drops duplicates, so 48 proves that no symbol is listed twice, which the cell counts
    // below rely on.
    const std::array<QString, 48>& all = StepIcons::all();
    EXPECT_EQ(std::set<QString>(all.begin(), all.end()).size(), 48U);

    struct Case
    {
        StepKind kind;
        std::size_t count;
    };

    // The kind's own symbol takes the first cell. When the list already holds it, it is not
    // repeated: 1 + 47 = 48. When the list lacks it, the whole list follows: 1 + 48 = 49, as for
    // timer and openApp.
    for (const Case c : {Case{StepKind::write, 48},
                         Case{StepKind::checklist, 48},
                         Case{StepKind::bullets, 48},
                         Case{StepKind::timer, 49},
                         Case{StepKind::openApp, 49}}) {
        const std::vector<StepIcons::Cell> cells = StepIcons::cells(c.kind);
        EXPECT_EQ(cells.size(), c.count) << StepKinds::id(c.kind).toStdString();
        EXPECT_EQ(cells.front(), (StepIcons::Cell{StepKinds::symbol(c.kind), QString()}));
        const auto own = std::count_if(cells.begin(), cells.end(), [&](const StepIcons::Cell& cell) {
            return cell.symbol == StepKinds::symbol(c.kind);
        });
        EXPECT_EQ(own, 1);
    }
    // A timer step can still store the listed "timer" symbol explicitly. That symbol differs from
    // the kind's own one, or the count above would have found two cells.
    const std::vector<StepIcons::Cell> timer = StepIcons::cells(StepKind::timer);
    EXPECT_NE(std::find(timer.begin(), timer.end(), StepIcons::Cell{u"timer"_s, u"timer"_s}), timer.end());
}

TEST(FilmViews, IconPickerWritesTheChosenCellAndCloses)
{
    std::vector<Step> written;
    int closed = 0;
    Step step = Step::make(StepKind::write, (u"Journal"_s));
    // The first callback receives the step with its new icon, the second asks for the picker to be
    // closed; recording both tells a write from a close.
    IconPicker picker(
        step, StepPalette{}, [&](const Step& s) { written.push_back(s); }, [&] { ++closed; });
    ASSERT_EQ(picker.cells().size(), 48U);
    EXPECT_TRUE(picker.cells()[0]->isChecked());

    picker.cells()[3]->click();
    ASSERT_EQ(written.size(), 1U);
    EXPECT_EQ(written.back().icon, picker.cells()[3]->toolTip());
    EXPECT_FALSE(picker.cells()[0]->isChecked());
    // The first cell stores the empty text, never the kind's own symbol.
    picker.cells()[0]->click();
    EXPECT_EQ(written.back().icon, QString());

    // A name outside the list must leave the whole grid unchecked, the kind's own cell included,
    // since checking one would show a choice the step does not hold.
    step.icon = (u"not.in.the.list"_s);
    picker.setStep(step);
    EXPECT_TRUE(
        std::none_of(picker.cells().begin(), picker.cells().end(), [](auto* c) { return c->isChecked(); }));

    // sendEvent delivers at once to the picker, which therefore needs neither to be shown nor to
    // have the focus. The count runs from the start: two cell clicks and this key make one close.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&picker, &enter);
    EXPECT_EQ(closed, 1);
}

TEST(FilmViews, RoutineCardListsThreeStepsAndCountsTheOthers)
{
    struct Case
    {
        int steps;
        std::size_t rows;
        std::optional<QString> more;
    };

    // Three steps at most are listed and the rest are counted in a sentence that agrees in number:
    // 4 - 3 = 1 takes the singular, 5 - 3 = 2 the plural. With nothing left over, `more` is
    // absent, not an empty text.
    for (const Case& c : {Case{3, 3, std::nullopt},
                          Case{4, 3, u"Et 1 autre étape"_s},
                          Case{5, 3, u"Et 2 autres étapes"_s},
                          Case{0, 0, std::nullopt}}) {
        const FilmDashboard::StepLines lines = FilmDashboard::stepLines(folderWith(c.steps));
        EXPECT_EQ(lines.rows.size(), c.rows) << c.steps;
        EXPECT_EQ(lines.more, c.more) << c.steps;
    }
    // A block neither lists nor counts its steps, even when it has five.
    const FilmDashboard::StepLines night =
        FilmDashboard::stepLines(folderWith(5, QLatin1String(Program::kindBlock)));
    EXPECT_TRUE(night.rows.empty());
    EXPECT_FALSE(night.more);

    // A step without a title shows its kind's label, so the row is not blank.
    RitualFolder untitled = folderWith(1);
    untitled.steps[0].title.clear();
    EXPECT_EQ(FilmDashboard::stepLines(untitled).rows[0].first, StepKinds::label(StepKind::write));
    EXPECT_EQ(FilmDashboard::conflictText(u"Sport"_s), u"Chevauche « Sport »"_s);
}

TEST(FilmViews, NextActionCardInvitesUntilAPlanIsReady)
{
    int opened = 0;
    FilmNextActionCard card([&] { ++opened; }, nullptr);
    // Spaces and a line break count as no plan, so the button still invites, even with a timer
    // given as running.
    card.setPlan((u"   \n "_s), FilmNextActionCard::Timer::running);
    EXPECT_EQ(card.button()->text(), u"Préparer ma prochaine action"_s);
    card.setPlan((u"Écrire l'introduction"_s), FilmNextActionCard::Timer::paused);
    EXPECT_EQ(card.button()->text(), u"Voir ma prochaine action"_s);
    // The list is taken once and read again after the next setPlan, so the card has to update
    // these labels in place; replacing them would leave dangling pointers here.
    const QList<QLabel*> labels = card.findChildren<QLabel*>();
    const auto shown = [&labels](const QString& text) {
        // The card is never shown, so isVisible() would be false for its labels whatever their
        // state. isHidden() tells whether the label itself was hidden.
        return std::any_of(
            labels.begin(), labels.end(), [&](QLabel* l) { return l->text() == text && !l->isHidden(); });
    };
    EXPECT_TRUE(shown(u"Minuteur en pause"_s));
    card.setPlan((u"Écrire l'introduction"_s), FilmNextActionCard::Timer::none);
    EXPECT_FALSE(shown(u"Minuteur en pause"_s));
    EXPECT_FALSE(shown(u"Minuteur en cours"_s));
    card.button()->click();
    EXPECT_EQ(opened, 1);
}

TEST(FilmViews, GemGeometryAndLineWidths)
{
    // The size drops by about 41 percent from 34 to 20, the outline by 20 percent: line widths do
    // not shrink in proportion to the gem.
    EXPECT_DOUBLE_EQ(GemPaths::outlineWidth(34), 1.0);
    EXPECT_NEAR(GemPaths::facetWidth(34), 0.756, 0.001);
    EXPECT_DOUBLE_EQ(GemPaths::outlineWidth(20), 0.8);
    EXPECT_DOUBLE_EQ(GemPaths::facetWidth(20), 0.6);

    // The gem is centred in its square, its point on the bottom of its 0.9-high frame.
    const QRectF gem = MilestoneBadge::gemRect(40);
    EXPECT_EQ(gem, QRectF(0, 2, 40, 36));
    const QRectF bounds = GemPaths::shape(gem).boundingRect();
    EXPECT_EQ(bounds, gem);
    // Two points pin the outline inside its bounding box. (20, 37.5) is just above the bottom tip,
    // at y = 38, and belongs to the gem; (2, 3) is in the cut upper-left corner. A plain rectangle
    // would contain both.
    EXPECT_TRUE(GemPaths::shape(gem).contains(QPointF(20, 37.5)));
    EXPECT_FALSE(GemPaths::shape(gem).contains(QPointF(2, 3)));
    // The table is the upper-left part of the crown.
    EXPECT_EQ(GemPaths::table(gem).boundingRect(), QRectF(0, 2, 20, 0.32 * 36));
    // Moves and lines each count as one element, so a single stroke is two. The total is 11, and
    // adding or splitting a stroke changes it.
    EXPECT_EQ(GemPaths::facets(gem).elementCount(), 2 + 5 + 2 + 2);

    // QColor stores its channels as integers, so the fractions come back slightly rounded and need
    // a tolerance.
    const QColor pale = LockMilestoneBadge::color(365);
    EXPECT_NEAR(pale.redF(), 0.62, 0.01);
    EXPECT_NEAR(pale.greenF(), 0.78, 0.01);
    EXPECT_NEAR(pale.blueF(), 0.95, 0.01);
}

TEST(FilmViews, GlowsKeepTheirMinimumRadiusOnNarrowPages)
{
    // At width 1000 the first glow takes 650, or 0.65 of the page. The same share of 250 would be
    // 162.5, so its minimum of 200 applies. The three glows have different minimums.
    EXPECT_DOUBLE_EQ(FilmStyle::glowRadius(0, 250), 200);
    EXPECT_DOUBLE_EQ(FilmStyle::glowRadius(1, 250), 180);
    EXPECT_DOUBLE_EQ(FilmStyle::glowRadius(2, 250), 220);
    EXPECT_DOUBLE_EQ(FilmStyle::glowRadius(0, 1000), 650);
}

TEST(FilmViews, MonochromeGreysTheApplicationWindowsAndComesBack)
{
    QMainWindow main;
    auto* content = new QWidget;
    // Without this the widget need not paint its red background, and the grey check could pass on
    // a pixel that had no colour to lose.
    content->setAutoFillBackground(true);
    QPalette red;
    red.setColor(QPalette::Window, QColor(220, 30, 30));
    content->setPalette(red);
    main.setCentralWidget(content);
    main.resize(80, 60);
    QWidget lockWindow;
    lockWindow.setAutoFillBackground(true);
    lockWindow.setPalette(red);
    lockWindow.resize(80, 60);
    main.show();
    lockWindow.show();

    Monochrome::applyEverywhere(true);
    for (QWidget* window : {static_cast<QWidget*>(&main), &lockWindow}) {
        EXPECT_TRUE(Monochrome::isApplied(window));
        const QColor grey = centreColour(*window);
        // Equal channels make a grey of any lightness; the exact shade is left open.
        EXPECT_EQ(grey.red(), grey.green());
        EXPECT_EQ(grey.green(), grey.blue());
    }
    Monochrome::applyEverywhere(false);
    EXPECT_FALSE(Monochrome::isApplied(&lockWindow));
    EXPECT_EQ(centreColour(lockWindow), QColor(220, 30, 30));
    // A null window has to be accepted without a crash.
    Monochrome::apply(true, nullptr);
}

TEST(FilmViews, TheBlackAndWhiteChoiceReachesWindowsShownLater)
{
    QPalette red;
    red.setColor(QPalette::Window, QColor(220, 30, 30));
    MonochromeKeeper keeper(true);
    // A lock window that comes up after the choice was made.
    QWidget lockWindow;
    lockWindow.setAutoFillBackground(true);
    lockWindow.setPalette(red);
    lockWindow.resize(80, 60);
    lockWindow.show();
    EXPECT_TRUE(Monochrome::isApplied(&lockWindow));
    const QColor grey = centreColour(lockWindow);
    // Green and blue are equal in the source colour already, 30 and 30, so comparing red with blue
    // is the check that can fail.
    EXPECT_EQ(grey.red(), grey.blue());

    // Switching off has two effects to prove: the window already grey gets its colours back, and
    // one shown afterwards is left alone.
    keeper.setOn(false);
    EXPECT_FALSE(Monochrome::isApplied(&lockWindow));
    QWidget later;
    later.resize(40, 40);
    later.show();
    EXPECT_FALSE(Monochrome::isApplied(&later));
}

TEST(FilmViews, StepStatsSheetFiguresAndClose)
{
    struct Case
    {
        QStringList days;
        QString figure;
        QString unit;
    };

    // 2024 is a leap year, so 29 February and 1 March are neighbours and form a run of two. For
    // these inputs the three figures agree, so one expected value serves them all. Zero takes the
    // French singular.
    const QString today = (u"2024-03-01"_s);
    for (const Case& c : {Case{{}, u"0"_s, u"jour"_s},
                          Case{{today}, u"1"_s, u"jour"_s},
                          Case{{u"2024-02-29"_s, today}, u"2"_s, u"jours"_s}}) {
        int closed = 0;
        StepStatsSheet sheet(
            Step::make(StepKind::bullets), c.days, today, StepPalette{}, QLocale(QLocale::French), [&] {
                ++closed;
            });
        const QList<QLabel*> figures = sheet.findChildren<QLabel*>((u"figure"_s));
        const QList<QLabel*> units = sheet.findChildren<QLabel*>((u"unit"_s));
        ASSERT_EQ(figures.size(), 3);
        for (int index = 0; index < 3; ++index) {
            EXPECT_EQ(figures[index]->text(), c.figure);
            EXPECT_EQ(units[index]->text(), c.unit);
        }
        const auto* grid = sheet.findChild<YearGridView*>();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->accessibleName(), (u"%1 %2"_s).arg(c.figure, c.unit));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&sheet, &enter);
        EXPECT_EQ(closed, 1);
    }
}

TEST(FilmViews, YearGridTellsTheDayUnderThePointer)
{
    const std::vector<StepStats::Week> weeks = StepStats::yearGrid((u"2024-03-01"_s), 53);
    YearGridView grid(weeks, {}, Qt::red, u"2024-03-01"_s, 10, 2.5, false, QLocale(QLocale::English));
    // A cell of 10 and a gap of 2.5 make a pitch of 12.5. The width is 28 + 662.5 = 690.5, rounded
    // up to 691; the height is 12 + 4 + 7 × 10 + 6 × 2.5 = 101.
    EXPECT_EQ(grid.sizeHint(), QSize(qCeil(28 + 53 * 12.5), qCeil(12 + 4 + 70 + 15)));
    // Last column, Friday row: today.
    const QPointF friday(28 + 2.5 + 52 * 12.5 + 5, 16 + 4 * 12.5 + 5);
    // The point is (685.5, 71): column 52 from zero, row 4 with Monday as row 0, plus 5 to reach
    // the cell's centre. One pitch lower is tomorrow, and x = 5 lies in the left margin; both give
    // an empty text.
    EXPECT_EQ(grid.dayAt(friday), u"2024-03-01"_s);
    EXPECT_EQ(grid.dayAt(friday + QPointF(0, 12.5)), u""_s);
    EXPECT_EQ(grid.dayAt(QPointF(5, 30)), u""_s);
}

TEST(FilmViews, ScreenshotsInEachLook)
{
    struct Look
    {
        QString name;
        bool dark;
        bool increased;
    };

    const QString folder = screenshotFolder();
    for (const Look& look : {Look{u"light"_s, false, false},
                             Look{u"dark"_s, true, false},
                             Look{u"contrast"_s, false, true},
                             Look{u"contrast-dark"_s, true, true}}) {
        // Declared before the page, so it outlives the widgets that are given its address.
        FakeAccessibilityPrefs prefs;
        prefs.setIncreasedContrast(look.increased);
        FilmPage page(&prefs);
        if (look.dark) {
            page.setPalette(filmDarkPalette());
        }
        page.resize(1500, 1300);
        auto* columns = new QHBoxLayout(&page);
        columns->setContentsMargins(24, 24, 24, 24);
        columns->setSpacing(20);
        auto* left = new QVBoxLayout;
        left->setSpacing(20);
        left->addWidget(new FilmDashboardIntro((u"Mes rituels"_s),
                                               (u"Ce que tu fais avant d'ouvrir ta session."_s),
                                               (u"RITUELS"_s),
                                               (u"sunrise.fill"_s),
                                               &prefs));
        auto* heroText = new QLabel((u"Rituel du matin : à faire"_s));
        left->addWidget(new FilmDashboardHero(heroText, &prefs));
        auto* status = new QLabel((u"À faire"_s));
        left->addWidget(new FilmRoutineCard(
            folderWith(5), (u"21:30 · lun. à ven."_s), (u"Sport"_s), status, StepPalette{}, &prefs));
        left->addWidget(new FilmRoutineCard(folderWith(2, QLatin1String(Program::kindBlock)),
                                            (u"23:00 – 06:30"_s),
                                            std::nullopt,
                                            nullptr,
                                            StepPalette{},
                                            &prefs));
        auto* next = new FilmNextActionCard({}, &prefs);
        next->setPlan((u"Écrire l'introduction du rapport"_s), FilmNextActionCard::Timer::running);
        left->addWidget(next);
        auto* gems = new QHBoxLayout;
        int index = 0;
        // The flag is true for 3, 7, 14 and 30 and false for 60, 100 and 365, which puts both
        // states of the badge in the picture.
        for (const int days : {3, 7, 14, 30, 60, 100, 365}) {
            gems->addWidget(new MilestoneBadge(days, index++ < 4, 48));
        }
        left->addLayout(gems);
        left->addStretch(1);
        columns->addLayout(left, 1);

        auto* right = new QVBoxLayout;
        Step step = Step::make(StepKind::write, (u"Journal"_s));
        step.color = (u"vert"_s);
        right->addWidget(new IconPicker(step, StepPalette{}, {}, {}));
        const QString today = (u"2025-01-02"_s);
        QStringList days;
        // Steps by 2 whenever back % 5 is 3: 0, 1, 2, 3, 5, 6, 7, 8, 10 and so on. One day in five
        // is missing, 160 of 200 remain, and the grid shows gaps.
        for (int back = 0; back < 200; back += (back % 5 == 3 ? 2 : 1)) {
            days << DayKey::format(QDate(2025, 1, 2).addDays(-back));
        }
        auto* card = new FilmCard(20, 12, &prefs);
        card->layout()->addWidget(
            new StepStatsSheet(step, days, today, StepPalette{}, QLocale(QLocale::French), {}));
        right->addWidget(card);
        right->addStretch(1);
        columns->addLayout(right);

        page.show();
        // Lets the pending show and layout events run before the page is grabbed.
        QCoreApplication::processEvents();
        const QString path = u"%1/film-%2.png"_s.arg(folder, look.name);
        EXPECT_TRUE(page.grab().toImage().save(path)) << path.toStdString();
    }
}
