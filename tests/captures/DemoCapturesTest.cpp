// The screenshot mode: its fictional data, the pictures of its default and lock-look runs (names, sizes,
// content, readable texts) and the program's exit statuses.

#include "app/captures/DemoCaptures.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "app/captures/CaptureFolder.h"
#include "app/captures/CaptureOutput.h"
#include "app/captures/CaptureWindow.h"
#include "app/captures/DemoData.h"
#include "app/views/lock/LockHeader.h"
#include "app/views/shared/lifeos/LifeOSStatusRows.h"
#include "app/views/shared/practice/WeeklyPracticeViews.h"
#include "app/views/window/SettingsRestoreSheet.h"
#include "core/model/LockLook.h"
#include "core/time/Calendar.h"
#include "support/ReadableText.h"

using namespace Qt::StringLiterals;

namespace {

// Checks the screenshot mode at three levels: the generated data on its own, the window and
// contact-sheet drawing on its own, and whole runs. In-process runs go through a fixture that
// gives each test its own output, home and temporary folders, and an inspect callback looks at the
// live widget behind each named picture. The returned outcome (status, failure text, names in
// order) is then compared with the PNG files on disk. The last two tests start the built program
// in a redirected environment, so that exit codes, printed messages and the reaction to a
// termination request are covered too.
const QTimeZone demoTestZone("Europe/Paris");

/// A picture made of a handful of colours shows nothing of a page.
bool showsSomething(const QImage& image)
{
    // Looks at every seventh pixel in both directions and counts distinct colours. A 939 × 1100
    // page gives 135 × 158 = 21330 samples, of which more than 40 must differ. An image that
    // failed to load has no height, so nothing is counted and the answer is false.
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            colours.insert(image.pixel(x, y));
        }
    }
    return colours.size() > 40;
}

}  // namespace

// The name carries no extension, because it is compared both with the names in the outcome and,
// once ".png" is added, with the file on disk. The size is in pixels of the saved file.
struct ExpectedPicture
{
    QString name;
    QSize size;
};

// Fixture for runs inside the test process. GoogleTest builds a new one for each test, so no test
// sees the pictures or leftovers of another, and the folders are deleted with it.
class DemoCapturesRun : public ::testing::Test
{
protected:
    /// Runs the mode in this process with `switches` and checks every picture against `expected`, in order.
    DemoCaptures::Outcome runAndCheck(const DemoCaptures::Switches& switches,
                                      const std::vector<ExpectedPicture>& expected,
                                      const std::function<void(const QString&, QWidget&)>& inspect = {})
    {
        // Aggregate initialisation: the values must stay in the order in which the request
        // declares its members.
        DemoCaptures::Request request{
            output.path(), switches, Paths::under(home.path()), temporary.path(), inspect};
        const DemoCaptures::Outcome outcome = DemoCaptures::capture(request);
        // An EXPECT and not an ASSERT: the method returns a value, which a fatal assertion does
        // not allow, so after a failed run the checks below still execute and report too.
        EXPECT_EQ(outcome.status, 0) << outcome.failure.toStdString();
        QStringList names;
        for (const ExpectedPicture& picture : expected) {
            names.append(picture.name);
        }
        EXPECT_EQ(outcome.written, names);
        // Counting the files as well as the names catches a picture that was written but not
        // reported in the outcome.
        EXPECT_EQ(QDir(output.path()).entryList({QStringLiteral("*.png")}, QDir::Files).size(),
                  expected.size());
        for (const ExpectedPicture& picture : expected) {
            SCOPED_TRACE(picture.name.toStdString());
            // A missing or unreadable file gives a null image, which then fails both the size and
            // the colour check under the picture's name.
            const QImage image(QDir(output.path()).filePath(picture.name + QStringLiteral(".png")));
            EXPECT_EQ(image.size(), picture.size);
            EXPECT_TRUE(showsSomething(image));
        }
        EXPECT_TRUE(QDir(temporary.path()).isEmpty()) << "the throw-away folder is removed";
        return outcome;
    }

    // Receives the pictures. The two folders below stand for the system's temporary folder, where
    // the run makes its own throw-away folder, and for the person's home, from which the program's
    // paths are derived.
    QTemporaryDir output;
    QTemporaryDir temporary;
    QTemporaryDir home;
};

TEST(DemoData, TwelveWeeksOfMorningsWithGapsAndTwoPasses)
{
    const Calendar calendar(demoTestZone);
    // The moment and the zone are both fixed, so the expected days and times below do not depend
    // on the machine's clock or time zone.
    const QDateTime now(QDate(2026, 3, 4), QTime(10, 0), demoTestZone);
    const Config config = DemoData::settings({});
    const AppState state = DemoData::progress(config, now, calendar);

    // The span from 2025-12-11 to 2026-03-04 is 84 days, both ends counted, which is the twelve
    // weeks; 72 records leave 12 days without one. The 70 completed days and the 2 emergencies add
    // up to the 72.
    ASSERT_EQ(state.history.size(), 72U);
    EXPECT_EQ(state.completedDays.size(), 70);
    int emergencies = 0;
    for (const DayRecord& record : state.history) {
        emergencies += record.emergency ? 1 : 0;
    }
    EXPECT_EQ(emergencies, 2);
    EXPECT_TRUE(std::is_sorted(state.history.begin(), state.history.end(), [](const auto& a, const auto& b) {
        return a.day < b.day;
    }));
    // The history runs from oldest to newest, so the last record is today's. It is locked at 07:05
    // and unlocked at 07:16, eleven minutes later, and the state's own unlock time must agree with
    // it.
    const DayRecord& today = state.history.back();
    EXPECT_EQ(today.day, QStringLiteral("2026-03-04"));
    EXPECT_EQ(calendar.timeOf(today.lockedAt), QTime(7, 5));
    EXPECT_EQ(calendar.timeOf(today.unlockedAt), QTime(7, 16));
    EXPECT_EQ(state.unlockedAt, today.unlockedAt);
    EXPECT_EQ(state.history.front().day, QStringLiteral("2025-12-11")) << "83 days back";
    // Each step has its own count of days: the first matches the 70 completed days, while the
    // second and third were left out on some of them.
    EXPECT_EQ(state.daysOf(config.steps[0].id).size(), 70);
    EXPECT_EQ(state.daysOf(config.steps[1].id).size(), 65);
    EXPECT_EQ(state.daysOf(config.steps[2].id).size(), 57);
    EXPECT_TRUE(config.hasEmergencyCode());
    EXPECT_TRUE(config.advancedMode);
    EXPECT_EQ(config.programs.size(), 3U);

    // Before the reset at 07:00, the ritual day is the day before.
    const AppState early =
        DemoData::progress(config, QDateTime(QDate(2026, 3, 4), QTime(6, 0), demoTestZone), calendar);
    // At 06:00 on 4 March the new ritual day has not begun, so the latest unlocked day must be 3
    // March and not the calendar date.
    EXPECT_EQ(early.lastUnlockedDay, QStringLiteral("2026-03-03"));

    const std::vector<DemoData::Usage> usage = DemoData::usage(now, calendar);
    // Today's six entries come first in the list, and 42 entries are seven times six. The loop
    // checks the day and the seconds of indexes 0 to 5; index 6 is the first entry after them.
    ASSERT_EQ(usage.size(), 42U);
    const double newest[] = {1485, 1575, 2730, 2070, 2475, 875};
    for (size_t j = 0; j < 6; ++j) {
        EXPECT_EQ(usage[j].day, QStringLiteral("2026-03-04"));
        EXPECT_EQ(usage[j].seconds, newest[j]) << usage[j].name.toStdString();
    }
    EXPECT_EQ(usage[6].seconds, 2295);
}

TEST(DemoData, ChoicesAndTheFixedClock)
{
    // The first value, true, turns the advanced mode off; the default choices in the test above
    // leave it on. The two texts reach the accent and the app style unchanged.
    const Config chosen = DemoData::settings({true, QStringLiteral("vert"), QStringLiteral("macos")});
    EXPECT_FALSE(chosen.advancedMode);
    EXPECT_EQ(chosen.accent, QStringLiteral("vert"));
    EXPECT_EQ(chosen.appStyle, QStringLiteral("macos"));

    const Calendar calendar(demoTestZone);
    const QDateTime now(QDate(2026, 3, 4), QTime(10, 0), demoTestZone);
    // A one-digit hour is accepted, and the time is placed on the day of the given moment: "8:30"
    // on 4 March gives 4 March at 08:30 in the calendar's zone.
    EXPECT_EQ(DemoData::fixedClock(QStringLiteral("8:30"), now, calendar),
              QDateTime(QDate(2026, 3, 4), QTime(8, 30), demoTestZone));
    // One example of each refusal: no minutes, minutes that are no number, an hour past the day's
    // end, a third part, and nothing at all. Each must give no value and not some fallback time.
    for (const char* refused : {"8", "8:x", "25:00", "8:30:00", ""}) {
        EXPECT_EQ(DemoData::fixedClock(QString::fromLatin1(refused), now, calendar), std::nullopt) << refused;
    }
}

TEST(WindowPicture, ScrolledContentStaysInsideItsScrollAreaAsOnScreen)
{
    // A titled window, corners rounded: a red column scrolled in an area above a footer of its own colour.
    CaptureWindow window(QSize(400, 300), true);
    auto* sheet = new QWidget;
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    // Thirty rows need far more height than the 240 points or less that remain above the footer,
    // so the column would run across the footer if the scroll area did not clip it when drawn.
    for (int row = 0; row < 30; ++row) {
        // Full-block characters make each row a nearly solid bar, so a single sampled pixel can
        // tell whether the content was drawn.
        auto* line = new QLabel(u"██████████████"_s);
        // The palette is copied, changed and set again, because a widget's palette cannot be
        // altered in place.
        QPalette red = line->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        line->setPalette(red);
        rows->addWidget(line);
    }
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    auto* footer = new QWidget;
    footer->setFixedHeight(60);
    column->addWidget(footer);
    window.setContent(sheet);
    window.settle(20);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Once at the window's own size and once enlarged by 576 / 400 = 1.44, as clipping must hold
    // when the drawing is scaled. Both passes write the same file name, so the image is read back
    // before the next pass replaces it.
    for (const QSize& pixels : {QSize(400, 300), QSize(576, 432)}) {
        SCOPED_TRACE(pixels.width());
        const QString file = folder.filePath(u"window.png"_s);
        const std::optional<CaptureFolder> output = CaptureFolder::open(folder.path());
        ASSERT_TRUE(output);
        ASSERT_TRUE(CaptureOutput::saveWindow(window, *output, u"window.png"_s, pixels));
        const QImage image(file);
        ASSERT_EQ(image.size(), pixels);
        const double scale = double(pixels.width()) / 400;
        // The limits leave some room for smoothed glyph edges, so the red need not be exact.
        const auto isRed = [](QColor c) {
            return c.red() > 200 && c.green() < 60 && c.blue() < 60;
        };
        // The point (100, 100) of the window, or pixel (144, 144) in the enlarged picture, lies
        // within the scrolled column. Without this check a picture with no column at all would
        // pass the leak count below.
        EXPECT_TRUE(isRed(image.pixelColor(int(100 * scale), int(100 * scale))));
        int leaked = 0;
        // The footer begins 60 points above the bottom edge, at 240. The scan starts 2 points
        // lower, at row 242 or, enlarged, at row 348, so that blending along the border is not
        // counted. The 20 points left out at each side keep it away from the window's edges.
        for (int y = int((300 - 60 + 2) * scale); y < pixels.height(); ++y) {
            for (int x = int(20 * scale); x < int(380 * scale); ++x) {
                leaked += isRed(image.pixelColor(x, y)) ? 1 : 0;
            }
        }
        EXPECT_EQ(leaked, 0) << "scrolled content drawn over the footer";
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "the corners are rounded";
    }
}

TEST(WindowPicture, AWindowHoldsWhatItsContentNeedsAsOnScreen)
{
    // A sheet whose fixed stage area and footer need more height than the window was made with.
    CaptureWindow window(QSize(400, 300), true);
    auto* sheet = new QWidget;
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    auto* stage = new QScrollArea;
    // The stage's 280 points and the footer's 40 make 320, which is more than the window's 300
    // even before its title bar is counted.
    stage->setFixedSize(400, 280);
    column->addWidget(stage);
    auto* footer = new QWidget;
    footer->setFixedHeight(40);
    column->addWidget(footer);
    window.setContent(sheet);
    window.settle(20);
    // Both positions are relative to the sheet, their common parent, so they can be compared
    // directly. QRect's bottom is the last row inside the rectangle: a stage at 0 with a height of
    // 280 ends at 279.
    EXPECT_GE(footer->y(), stage->geometry().bottom()) << "the footer lies over the stage area";
    // The window may grow to hold its content, but the size used for the picture must not follow
    // it.
    EXPECT_EQ(window.points(), QSize(400, 300)) << "the picture keeps the size asked for";
}

TEST(ContactSheet, EachLabelSitsBelowItsTile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Twice as wide as high, so the tile's 600 points of width give 300 of height. The plain blue
    // has a grey value of 39, which keeps the tile itself out of the count of white rows below.
    QImage blue(400, 200, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QString tile = folder.filePath(u"tile.png"_s);
    ASSERT_TRUE(blue.save(tile));
    const QString sheet = folder.filePath(u"sheet.png"_s);
    const std::optional<CaptureFolder> output = CaptureFolder::open(folder.path());
    ASSERT_TRUE(output);
    ASSERT_TRUE(CaptureOutput::contactSheet(
        {{u"Premier"_s, tile}, {u"Deuxième"_s, tile}}, 2, *output, u"sheet.png"_s));

    // Tiles of 600 × 300 from 28 points down; the label's line ends 34 points under the tile's bottom edge.
    const QImage image(sheet);
    // Two columns of 600 + 28 and a closing margin of 28 make 1284 wide. One row of 44 + 300 + 28
    // and the closing margin make 400 high.
    ASSERT_EQ(image.size(), QSize(2 * 628 + 28, 44 + 300 + 28 + 28));
    // Counts the rows between top and bottom that hold at least one light pixel under the first
    // tile's width. The inner loop stops at the first one found, so a row counts once however much
    // text it holds.
    const auto whiteRows = [&image](int top, int bottom) {
        int rows = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 28; x < 28 + 600; ++x) {
                if (qGray(image.pixel(x, y)) > 200) {
                    ++rows;
                    break;
                }
            }
        }
        return rows;
    };
    EXPECT_EQ(whiteRows(0, 28), 0) << "nothing above the tile";
    EXPECT_EQ(qBlue(image.pixel(40, 30)), 255) << "the tile starts at the top margin";
    // The label must lie in rows 328 to 361, with more than 8 rows of text to show that it was
    // really drawn; rows 362 to 399 must stay empty.
    EXPECT_GT(whiteRows(28 + 300, 28 + 300 + 34), 8);
    EXPECT_EQ(whiteRows(28 + 300 + 34, image.height()), 0);
}

TEST_F(DemoCapturesRun, DefaultRunWritesTheFourPagesAndTheLockReadably)
{
    const std::vector<ExpectedPicture> expected{
        {QStringLiteral("today"), {939, 1100}},
        {QStringLiteral("ritual"), {939, 1100}},
        {QStringLiteral("templates"), {939, 1100}},
        {QStringLiteral("stats"), {939, 1100}},
        {QStringLiteral("verrou"), {1200, 951}},
    };
    // The callback receives the live widget and not the saved image, so the texts can be judged
    // and the widgets searched by type.
    runAndCheck({}, expected, [](const QString& name, QWidget& shown) {
        SCOPED_TRACE(name.toStdString());
        const std::vector<ReadableText::Fault> faults = ReadableText::faults(shown);
        EXPECT_TRUE(faults.empty()) << ReadableText::describe(faults).toStdString();
        if (name == QLatin1String("verrou")) {
            // The default look shows the greeting, and a three-step ritual leaves it the room.
            const auto* header = shown.findChild<LockHeader*>();
            // A fatal assertion inside the lambda leaves only the lambda: the run goes on, but the
            // lines below do not touch a missing header.
            ASSERT_NE(header, nullptr);
            EXPECT_FALSE(header->greeting()->isHidden());
            EXPECT_FALSE(header->greeting()->parentWidget()->isHidden());
        }
    });
}

TEST_F(DemoCapturesRun, LooksRunAddsEveryLookTheNightBlockTheSheetAndTheCompactLayouts)
{
    std::vector<ExpectedPicture> expected{
        {QStringLiteral("today"), {939, 1100}},
        {QStringLiteral("ritual"), {939, 1100}},
        {QStringLiteral("templates"), {939, 1100}},
        {QStringLiteral("stats"), {939, 1100}},
        {QStringLiteral("verrou"), {1200, 951}},
    };
    // One picture for each preset, in the order of the preset list. A preset added to that list is
    // expected here without a change to this test.
    for (const QString& id : LockLook::presetIDs()) {
        expected.push_back({QStringLiteral("look-") + id, {1400, 1100}});
    }
    for (const char* kind : {"traditional", "light", "wallpaper", "color", "animated"}) {
        expected.push_back({QStringLiteral("fond-") + QLatin1String(kind), {1400, 1100}});
    }
    // Counted at this point because the contact sheet shows only the looks and the backgrounds:
    // the five default pictures are taken off, and the pictures added below are not tiles.
    const int tiles = int(expected.size()) - 5;
    // Whole-number division rounded up to rows of four: 9 tiles give 12 / 4 = 3 rows, 8 tiles give
    // 2.
    const int rows = (tiles + 3) / 4;
    expected.push_back({QStringLiteral("blocage-nuit"), {1400, 1100}});
    // Four columns of 628 and a margin of 28 make 2540. A tile of 1400 × 1100 shrinks to 600 ×
    // 471.43, so three rows give 3 × 543.43 + 28 = 1658.29, cut to 1658. The fraction is dropped
    // only after the rows are multiplied.
    expected.push_back({QStringLiteral("planche"), {2540, int(rows * (44 + 600.0 * 1100 / 1400 + 28) + 28)}});
    expected.push_back({QStringLiteral("layout-split-left-compact"), {1000, 1100}});
    expected.push_back({QStringLiteral("layout-split-right-compact"), {1000, 1100}});
    DemoCaptures::Switches switches;
    switches.looks = true;
    runAndCheck(switches, expected);
}

TEST_F(DemoCapturesRun, WidePicturesKeepEachWindowsProportionsAndTheExperienceSeriesIsWholeAndCentred)
{
    DemoCaptures::Switches switches;
    switches.film = true;
    switches.onboarding = true;
    switches.experience = true;
    // The views of the experience series that do not fill the window stand in its middle: what they show,
    // with their 40 points of padding where they have some, as far from each edge as from the opposite one.
    QStringList centred;
    const auto inspect = [&centred](const QString& name, QWidget& shown) {
        // A widget's own position is relative to its parent, so it is mapped to the shown window
        // before it is compared with the window's edges.
        const auto placedIn = [&shown](const QWidget* widget) {
            return QRect(widget->mapTo(&shown, QPoint(0, 0)), widget->size());
        };
        QRect placed;
        if (name == u"experience-05") {
            // The title, the received item and the note, and the padding around them.
            if (auto* item = shown.findChild<LifeOSReceivedItem*>()) {
                for (const QWidget* part :
                     item->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                    // Starting from a null rectangle, the first union is simply the first part;
                    // each further part widens it to the box around them all.
                    placed |= placedIn(part);
                }
                placed.adjust(-40, -40, 40, 40);
            }
        } else if (name == u"experience-06") {
            if (auto* sheet = shown.findChild<SettingsRestoreSheet*>()) {
                placed = placedIn(sheet);
            }
        } else if (name == u"experience-07") {
            if (auto* measure = shown.findChild<AdjustmentExperimentView*>()) {
                placed = placedIn(measure).adjusted(-40, -40, 40, 40);
            }
        }
        // Null for the pictures that are not measured, and also when the widget looked for was not
        // found. In the second case the name is never added to the list, and the comparison after
        // the run fails.
        if (placed.isNull()) {
            return;
        }
        SCOPED_TRACE(name.toStdString());
        // The title bar is taken off the top, since the content is centred in the space below it
        // and not in the whole window.
        const QRect area = shown.rect().adjusted(0, CaptureWindow::titleBarHeight, 0, 0);
        // One point of difference is allowed because an odd remainder cannot be halved: 301 points
        // split into 150 and 151.
        EXPECT_LE(std::abs((placed.left() - area.left()) - (area.right() - placed.right())), 1);
        EXPECT_LE(std::abs((placed.top() - area.top()) - (area.bottom() - placed.bottom())), 1);
        centred.append(name);
    };
    // The fixture's helper is not used, as it needs the exact list of all pictures; this test
    // checks sizes by the beginning of the name and the full list for the experience series alone.
    const DemoCaptures::Outcome outcome = DemoCaptures::capture(
        DemoCaptures::Request{output.path(), switches, Paths::under(home.path()), temporary.path(), inspect});
    ASSERT_EQ(outcome.status, 0) << outcome.failure.toStdString();
    EXPECT_EQ(centred, (QStringList{u"experience-05"_s, u"experience-06"_s, u"experience-07"_s}));

    // 1320 pixels wide, as tall as each window's own height at that width.
    const struct
    {
        const char* prefix;
        QSize size;
    } windows[] = {
        {"today", {1320, 960}},        // the main window, 1100 × 800
        {"x-accueil-", {1320, 1155}},  // the setup, 640 × 560
        {"tour-", {1320, 924}},        // the experience window, 1000 × 700
        {"experience-", {1320, 924}},
    };

    QStringList experience;
    for (const QString& name : outcome.written) {
        if (name.startsWith(u"experience-")) {
            experience.append(name);
        }
        // A picture whose name begins with none of these prefixes is passed over without a size
        // check.
        for (const auto& window : windows) {
            if (name.startsWith(QLatin1String(window.prefix))) {
                SCOPED_TRACE(name.toStdString());
                const QImage image(QDir(output.path()).filePath(name + QStringLiteral(".png")));
                EXPECT_EQ(image.size(), window.size);
                EXPECT_TRUE(showsSomething(image));
            }
        }
    }
    // Comparing the whole list shows a missing, surplus or misplaced picture of the series, which
    // the size loop above would not notice.
    EXPECT_EQ(experience,
              (QStringList{u"experience-01"_s,
                           u"experience-02"_s,
                           u"experience-03"_s,
                           u"experience-04"_s,
                           u"experience-05"_s,
                           u"experience-06"_s,
                           u"experience-07"_s}));
    EXPECT_TRUE(outcome.written.contains(u"x-accueil-1"_s));
    EXPECT_TRUE(outcome.written.contains(u"tour-01"_s));
}

TEST_F(DemoCapturesRun, EachStagePictureShowsItsStageAndTheToolsShowTheirFormsOverTheTaskServices)
{
    // The main window is the program's, its page context filled by the assembly: a task tool's stage shows
    // the tool's own form, not the note a window without the task services shows.
    DemoCaptures::Switches switches;
    switches.flows = true;
    // Set by the callback when the picture comes by. If that picture were no longer made, the
    // checks inside would never run, and this flag is what makes the test fail.
    bool seen = false;
    const DemoCaptures::Outcome outcome = DemoCaptures::capture(DemoCaptures::Request{
        output.path(),
        switches,
        Paths::under(home.path()),
        temporary.path(),
        [&seen](const QString& name, QWidget& shown) {
            if (name != u"flow-tool-todoist-1") {
                return;
            }
            seen = true;
            const QList<QLineEdit*> fields = shown.findChildren<QLineEdit*>();
            // Only visible fields count, because a form can exist in the widget tree without being
            // shown.
            EXPECT_TRUE(std::any_of(fields.begin(), fields.end(), [](const QLineEdit* field) {
                return field->isVisible() && field->placeholderText() == u"Colle ta clé ici";
            }));
            const QList<QLabel*> labels = shown.findChildren<QLabel*>();
            EXPECT_TRUE(std::none_of(labels.begin(), labels.end(), [](const QLabel* label) {
                return label->isVisible() && label->text().contains(u"se règle avec les listes de tâches");
            }));
        }});
    EXPECT_EQ(outcome.status, 0) << outcome.failure.toStdString();
    EXPECT_TRUE(seen);

    // Each staged page's pictures show the stage they are named for: no two stages of a page look alike.
    std::map<QString, std::vector<QByteArray>> stagesOf;
    const QRegularExpression stagePicture(u"^(flow-.+)-\\d+$"_s);
    for (const QString& name : outcome.written) {
        const QRegularExpressionMatch match = stagePicture.match(name);
        if (match.hasMatch()) {
            QFile file(QDir(output.path()).filePath(name + u".png"_s));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // Pictures are added in the order of the run, so neighbours in a page's list are
            // successive stages.
            stagesOf[match.captured(1)].push_back(file.readAll());
        }
    }
    EXPECT_TRUE(stagesOf.contains(u"flow-journal"_s));
    for (const auto& [page, pictures] : stagesOf) {
        SCOPED_TRACE(page.toStdString());
        EXPECT_GT(pictures.size(), 1U);
        // Compares the files byte for byte, each with the one before it only. The index starts at
        // 1, so the message for the first pair names stage 2.
        for (std::size_t i = 1; i < pictures.size(); ++i) {
            EXPECT_TRUE(pictures[i] != pictures[i - 1]) << "stage " << i + 1 << " shows the stage before it";
        }
    }
}

TEST_F(DemoCapturesRun, APictureThatCannotBeWrittenEndsTheRunAndKeepsTheEarlierOnes)
{
    // A folder where the second picture goes.
    ASSERT_TRUE(QDir(output.path()).mkdir(QStringLiteral("ritual.png")));
    const DemoCaptures::Outcome outcome = DemoCaptures::capture(
        DemoCaptures::Request{output.path(), {}, Paths::under(home.path()), temporary.path()});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.failure.contains(QStringLiteral("ritual.png"))) << outcome.failure.toStdString();
    // Only the picture finished before the failure is reported and left on disk. The lock, which
    // comes last in a default run, must not exist: the run stops at the failure and does not skip
    // over it.
    EXPECT_EQ(outcome.written, QStringList{QStringLiteral("today")});
    EXPECT_TRUE(QFileInfo::exists(QDir(output.path()).filePath(QStringLiteral("today.png"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(output.path()).filePath(QStringLiteral("verrou.png"))));
    EXPECT_TRUE(QDir(temporary.path()).isEmpty()) << "the throw-away folder is removed";
}

TEST_F(DemoCapturesRun, PicturesLandInTheCheckedFolderAndReplaceLinksInsteadOfWritingThroughThem)
{
    // A picture's name that leads to a file of the program's, and the output folder swapped during the run
    // for a link to another folder.
    const QString config = home.filePath(QStringLiteral("config.json"));
    QFile kept(config);
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("{}");
    kept.close();
    // The link bears the first picture's name and leads to the settings file. Writing through it
    // would replace the "{}" that is read back at the end.
    ASSERT_TRUE(QFile::link(config, output.filePath(QStringLiteral("today.png"))));
    QTemporaryDir elsewhere;
    // Next to the temporary folder and not inside it, so the moved pictures do not mix with what
    // the run puts there.
    const QString moved = temporary.path() + QStringLiteral("-moved");
    bool swapped = false;
    const DemoCaptures::Outcome outcome = DemoCaptures::capture(DemoCaptures::Request{
        output.path(), {}, Paths::under(home.path()), temporary.path(), [&](const QString& name, QWidget&) {
            if (name == QStringLiteral("ritual") && !swapped) {
                // Done once, while the second picture is being shown, so the first is already in
                // the folder. The link is made only if the folder was moved away, as the name must
                // be free.
                swapped = QDir().rename(output.path(), moved) && QFile::link(elsewhere.path(), output.path());
            }
        }});
    // Removes the link and moves the real folder back, so that the fixture's own clean-up finds
    // it. It is set before the first fatal assertion, which would otherwise leave the test with
    // the folders still swapped.
    const auto restore = qScopeGuard([&] {
        QFile::remove(output.path());
        QDir().rename(moved, output.path());
    });
    EXPECT_EQ(outcome.status, 0) << outcome.failure.toStdString();
    ASSERT_TRUE(swapped);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "{}");
    // Nothing may reach the folder that now answers to the output path; the later pictures must
    // have gone to the one opened at the start, under its new name.
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    for (const QString& name : outcome.written) {
        const QFileInfo picture(moved + QLatin1Char('/') + name + QStringLiteral(".png"));
        // Both questions are needed, because isFile() follows links: a link to the settings file
        // would pass as a file. The one placed as today.png must have become a real picture.
        EXPECT_TRUE(picture.isFile() && !picture.isSymLink()) << name.toStdString();
    }
    EXPECT_EQ(outcome.written.size(), 5);
}

TEST(DemoCapturesProgram, ExitStatusesAndMessages)
{
    QTemporaryDir home;
    const QString data = home.filePath(QStringLiteral("data"));
    // A plain file used as if it were a parent folder: no folder can be made beneath it, whatever
    // the rights of the account running the test.
    const QString blocker = home.filePath(QStringLiteral("a-file"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QFile::link(data, home.filePath(QStringLiteral("to-data"))));

    struct Case
    {
        const char* name;
        QStringList arguments;
        /// The temporary folder of the run; empty: a folder of its own.
        QString temporary;
        int status;
        QString out;
        QString err;
    };

    const QString pictures = home.filePath(QStringLiteral("pictures/deep"));
    // The default run stays last. The refused cases check that today.png does not exist in the
    // pictures folder, and that run creates it.
    const Case cases[] = {
        {"no folder",
         {QStringLiteral("--captures-demo")},
         {},
         2,
         {},
         QStringLiteral("Usage : Zelmar --captures-demo <dossier>\n")},
        {"throw-away folder in the user's store",
         {QStringLiteral("--captures-demo"), pictures},
         data + QStringLiteral("/Zelmar"),
         3,
         {},
         {}},
        {"output folder in the user's store",
         {QStringLiteral("--captures-demo"), data + QStringLiteral("/Zelmar/captures")},
         {},
         3,
         {},
         QStringLiteral("Captures refusées : ") + data
             + QStringLiteral("/Zelmar/captures est parmi les dossiers de Zelmar")},
        {"output folder in the secrets, through a link",
         {QStringLiteral("--captures-demo"),
          home.filePath(QStringLiteral("to-data")) + QStringLiteral("/Zelmar Secrets")},
         {},
         3,
         {},
         QStringLiteral("Captures refusées : ")},
        {"output folder in the settings",
         {QStringLiteral("--captures-demo"), home.filePath(QStringLiteral("config/Zelmar"))},
         {},
         3,
         {},
         QStringLiteral("Captures refusées : ")},
        {"folder that cannot be made",
         {QStringLiteral("--captures-demo"), blocker + QStringLiteral("/pictures")},
         {},
         1,
         {},
         QStringLiteral("Captures impossibles : ")},
        {"default run",
         {QStringLiteral("--captures-demo"), pictures},
         {},
         0,
         QStringLiteral("Captures écrites dans ") + pictures + QStringLiteral("\n"),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir temporary;
        const QString tmp = c.temporary.isEmpty() ? temporary.path() : c.temporary;
        // In the second case this makes the Zelmar folder inside the data folder. The checks at
        // the end therefore look for the files within it and not for the folder itself.
        QDir().mkpath(tmp);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Home, data, settings and temporary folders all lead into the test's own folders, so the
        // started program does not use those of the person running the tests.
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("TMPDIR"), tmp);
        // A platform chosen for the tests must not pass to the program, which has to start without
        // that help.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ZELMAR_PROGRAM), c.arguments);
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitCode(), c.status);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        const QString err = QString::fromUtf8(program.readAllStandardError());
        EXPECT_EQ(out, c.out);
        EXPECT_TRUE(err.contains(c.err)) << err.toStdString();
        if (c.status == 3) {
            // Status 3 covers two kinds of refusal. A refused output folder is reported with a
            // message of the capture mode; a throw-away folder in the store, the case with no
            // expected text, must end without one.
            EXPECT_EQ(err.contains(QStringLiteral("Captures")), !c.err.isEmpty()) << err.toStdString();
            EXPECT_FALSE(QFileInfo::exists(pictures + QStringLiteral("/today.png")));
        }
        // Holds for every case, refused or failed ones included: no run may leave its throw-away
        // folder behind.
        EXPECT_TRUE(QDir(tmp).entryList({QStringLiteral("zelmar-captures-demo-*")}, QDir::Dirs).isEmpty());
    }
    EXPECT_TRUE(QFileInfo::exists(pictures + QStringLiteral("/verrou.png")));
    // Nothing of the person's own: no settings, store, keys or preferences were made.
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/Zelmar/config.json")));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/Zelmar/captures")));
    // The refused runs must not even have created the folder they were pointed at; the same goes
    // for the settings folder below.
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/Zelmar Secrets")));
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("config/Zelmar"))));
}

TEST(DemoCapturesProgram, ASignalDuringTheRunRemovesTheThrowAwayFolder)
{
    QTemporaryDir home;
    QTemporaryDir temporary;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ZELMAR_PROGRAM),
                  {QStringLiteral("--captures-demo"), home.filePath(QStringLiteral("pictures"))});
    // Lists the folder afresh at each call, as it is used both to wait for the throw-away folder
    // and to see that it has gone.
    const auto throwAway = [&] {
        return QDir(temporary.path()).entryList({QStringLiteral("zelmar-captures-demo-*")}, QDir::Dirs);
    };
    // Once the run has made its folder and filled it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList found = throwAway();
            return !found.isEmpty()
                   && QFileInfo::exists(temporary.filePath(found.first() + QStringLiteral("/config.json")));
        },
        60000));
    // On Unix this sends SIGTERM, which the program can handle; kill() would leave it no chance to
    // remove the folder.
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_TRUE(throwAway().isEmpty());
}
