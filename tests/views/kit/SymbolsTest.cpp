/*
 * Checks that the symbol names handed out by the program's catalogues are known to Symbols, and
 * that the files behind its table draw as visible glyphs in the requested colour.
 * catalogueSymbols() gathers the names with their sources for the first check, and ink() reduces a
 * drawn image to its coverage and tint for the second. The other tests cover the pixel ratio and
 * save pictures to be looked at.
 */
#include "app/views/kit/symbols/Symbols.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include "app/theme/StepIcons.h"
#include "app/theme/StepPalette.h"
#include "app/viewmodels/lock/LockLookNames.h"
#include "app/views/kit/symbols/SymbolView.h"
#include "app/views/shared/IconPicker.h"
#include "core/model/Config.h"
#include "core/model/LockLook.h"
#include "core/model/RitualFolder.h"
#include "core/model/RitualTemplate.h"
#include "core/model/Step.h"
#include "core/policy/Blocks.h"
#include "core/policy/ProofStrength.h"
#include "core/policy/Rituals.h"
#include "core/records/Milestone.h"
#include "core/shell/Page.h"
#include "support/Screenshots.h"

namespace {

// Every symbol name the program's catalogues can hand to a view, with where it comes from.
std::vector<std::pair<QString, QString>> catalogueSymbols()
{
    std::vector<std::pair<QString, QString>> names;
    // The stored pair has the name first and its source second, the reverse of the order of the
    // arguments here.
    const auto add = [&names](const char* from, const QString& name) {
        names.emplace_back(name, QString::fromLatin1(from));
    };
    for (const QString& name : StepIcons::all()) {
        add("the step icon picker", name);
    }
    for (const StepKind kind : StepKinds::all) {
        add("a step kind", StepKinds::symbol(kind));
    }
    for (const QString& name : Rituals::symbols()) {
        add("the folder icon picker", name);
    }
    for (const Rituals::Template& entry : Rituals::templates()) {
        add("a folder template", entry.symbol);
    }
    for (const RitualTemplate& entry : RitualTemplate::all()) {
        add("a ritual template", entry.symbol);
    }
    for (const Page page : Pages::all) {
        add("a page", Pages::symbol(page));
        add("a page tile", Pages::tileSymbol(page));
    }
    using Kind = FolderState::Kind;
    // The kinds are listed by hand, so a new kind is covered only once it is added here.
    for (const Kind kind : {Kind::upcoming,
                            Kind::blocked,
                            Kind::paused,
                            Kind::blockStarts,
                            Kind::done,
                            Kind::passed,
                            Kind::due,
                            Kind::missed,
                            Kind::off}) {
        add("a folder state", FolderState::of(kind).symbol());
    }
    // Also a list by hand, to be extended together with the enum.
    for (const ProofStrength strength : {ProofStrength::weak, ProofStrength::medium, ProofStrength::strong}) {
        add("a proof strength", ProofStrengths::symbol(strength));
    }
    for (const QString& background : LockLook::backgrounds()) {
        add("a lock background", LockLookNames::backgroundSymbol(background));
    }
    // Asked for apart from the loop, so that "custom" is covered whether or not backgrounds()
    // lists it.
    add("a lock background", LockLookNames::backgroundSymbol(QStringLiteral("custom")));
    // The symbol depends on a count, so a whole range is walked, 0 and 400 included. Names
    // repeated along the way stay in the list and are merely looked up again.
    for (int count = 0; count <= 400; ++count) {
        add("a milestone", Milestone::symbol(count));
    }
    // A default-constructed Config gives the symbol used before any setting is changed.
    add("the morning folder", Config().morningSymbol);
    add("a night block", Blocks::make().symbol);
    // Two programs of one hour, 3:00 to 4:00 and 9:00 to 10:00. Their JSON has no symbol entry, so
    // the symbol that is checked comes from the decoding and not from the input.
    for (const int hour : {3, 9}) {
        QJsonObject program{{QStringLiteral("name"), QStringLiteral("x")},
                            {QStringLiteral("startHour"), hour},
                            {QStringLiteral("startMinute"), 0},
                            {QStringLiteral("endHour"), hour + 1},
                            {QStringLiteral("endMinute"), 0}};
        if (const std::optional<Program> decoded = Program::fromJson(program)) {
            add("a program without a symbol", decoded->symbol);
        } else {
            // A non-fatal failure is used because gtest's fatal ones need a function that returns
            // void; the names gathered so far are still returned.
            ADD_FAILURE() << "program not decoded";
        }
    }
    return names;
}

// The share of the image's pixels that are not transparent, and whether all of them have `color`'s hue.
std::pair<double, bool> ink(const QImage& image, const QColor& color)
{
    int drawn = 0;
    // Stays true when nothing is drawn at all, so an empty image gives a share of 0 and a tint of
    // true; only the check on the share catches it.
    bool tinted = true;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 0) {
                continue;
            }
            ++drawn;
            // Fainter pixels count as drawn but are not compared, since colour read back from a
            // nearly transparent pixel is imprecise. For the rest, two levels of rounding are
            // allowed on each channel: a red of 0xD0, which is 208, passes from 206 to 210.
            if (pixel.alpha() > 200
                && (std::abs(pixel.red() - color.red()) > 2 || std::abs(pixel.green() - color.green()) > 2
                    || std::abs(pixel.blue() - color.blue()) > 2)) {
                tinted = false;
            }
        }
    }
    // The cast makes this a floating-point division; between integers a partly covered image would
    // give 0. At 48 by 48 there are 2304 pixels, so a share above 0.08 takes at least 185 drawn
    // ones.
    return {static_cast<double>(drawn) / (image.width() * image.height()), tinted};
}

TEST(Symbols, EveryNameOfTheCataloguesHasAFileOfTheIconSet)
{
    for (const auto& [name, from] : catalogueSymbols()) {
        // A non-fatal check, so that one run reports every unknown name along with the catalogue
        // it came from.
        EXPECT_TRUE(Symbols::known(name)) << name.toStdString() << " (" << from.toStdString() << ")";
    }
}

TEST(Symbols, EveryFileOfTheTableIsInTheResourcesAndDrawsInTheCallersColour)
{
    QStringList names = Symbols::names();
    // Stops here if the table is nearly empty, as the loop below would then pass while checking
    // next to nothing.
    ASSERT_GT(names.size(), 100);
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/symbols/LICENSE")));
    // An unknown name goes through the same checks as the real ones: it must still lead to an
    // existing file and a visible, tinted drawing.
    names << QStringLiteral("no.such.symbol");
    const QColor color(0xD0, 0x30, 0x60);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(QFile::exists(Symbols::file(name)));
        const auto [share, tinted] = ink(Symbols::pixmap(name, 48, color).toImage(), color);
        // A dot or a hairline covers far less of its square than any glyph of the set.
        EXPECT_GT(share, 0.08);
        EXPECT_TRUE(tinted);
    }
    EXPECT_FALSE(Symbols::known(u"no.such.symbol"));
    EXPECT_NE(Symbols::file(u"no.such.symbol"), Symbols::file(u"circle"));
}

TEST(Symbols, PixmapsFollowTheScreensPixelRatio)
{
    // The size is given in logical pixels, so 20 at a ratio of 2 makes a pixmap of 40 device
    // pixels a side.
    const QPixmap dense = Symbols::pixmap(u"heart.fill", 20, Qt::red, 2);
    EXPECT_EQ(dense.size(), QSize(40, 40));
    EXPECT_DOUBLE_EQ(dense.devicePixelRatio(), 2.0);
}

// Every symbol of the table beside its name, for a reviewer to check the mapping by eye; and the icon picker
// of a timer step, the first cell its kind's own symbol.
TEST(Symbols, ScreenshotsOfTheTableAndTheIconPicker)
{
    QWidget sheet;
    sheet.setAutoFillBackground(true);
    auto* grid = new QGridLayout(&sheet);
    const QStringList names = Symbols::names();
    const int columns = 6;
    for (int index = 0; index < names.size(); ++index) {
        // Parented to the sheet, a local object, so the cells and what they hold are deleted with
        // it.
        auto* cell = new QWidget(&sheet);
        auto* row = new QHBoxLayout(cell);
        row->setContentsMargins(2, 2, 2, 2);
        row->addWidget(new SymbolView(names[index], 22, cell));
        auto* label = new QLabel(names[index], cell);
        QFont small = label->font();
        small.setPixelSize(10);
        label->setFont(small);
        row->addWidget(label, 1);
        // Fills the grid row by row: with six columns, index 13 lands in row 2, column 1.
        grid->addWidget(cell, index / columns, index % columns);
    }
    // Widens the sheet to at least 1300 pixels; the 0 leaves the hinted height as it is.
    sheet.resize(sheet.sizeHint().expandedTo(QSize(1300, 0)));
    sheet.show();
    // Lets the layout and the events of showing the window run before the picture is taken.
    QApplication::processEvents();
    // Only the saving is checked, not what the picture shows, so this fails when the folder cannot
    // be written to.
    EXPECT_TRUE(sheet.grab().save(screenshotFolder() + QStringLiteral("/symbols-table.png")));

    Step step = Step::make(StepKind::timer);
    IconPicker picker(step, StepPalette{}, {}, {});
    picker.resize(picker.sizeHint());
    picker.show();
    QApplication::processEvents();
    EXPECT_TRUE(picker.grab().save(screenshotFolder() + QStringLiteral("/icon-picker-timer.png")));
}

}  // namespace
