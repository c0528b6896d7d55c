#include "app/views/kit/AppStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include "app/theme/AppPalette.h"
#include "app/theme/FilmContrast.h"

namespace {

/// The strongest contrast between the window colour and any pixel of an unchecked tick box's indicator.
double tickBoxOutlineContrast(const QPalette& palette)
{
    QCheckBox box;
    box.setPalette(palette);
    box.resize(box.sizeHint());
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(palette.color(QPalette::Window));
    box.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const double background = FilmContrast::luminance(palette.color(QPalette::Window));
    double strongest = 1;
    // The indicator sits at the box's leading edge, vertically centred; the label is empty.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < std::min(image.width(), 20); ++x) {
            strongest = std::max(
                strongest, FilmContrast::ratio(FilmContrast::luminance(image.pixelColor(x, y)), background));
        }
    }
    return strongest;
}

TEST(AppStyleTest, AnUncheckedTickBoxStandsOutInBothAppearances)
{
    ASSERT_TRUE(dynamic_cast<AppStyle*>(QApplication::style()) != nullptr);
    for (const char* appearance : {"light", "dark"}) {
        const QPalette palette =
            AppPalette::make(QString::fromLatin1(appearance), QStringLiteral("system"), {});
        EXPECT_GE(tickBoxOutlineContrast(palette), 3.0) << appearance;
    }
}

}  // namespace
