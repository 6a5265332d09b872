// Pure pieces of printing and export: the picture's size units, the fitted size and the default suffix.
#include "ui/print/bitmap_file.h"
#include "ui/print/window_printing.h"

#include <gtest/gtest.h>

// 96 pixels at 3780 per metre are 0.025397 m, or 2539.7 hundredths of a millimetre, and 48 pixels
// are 1269.8. The tolerance of 1 covers the rounding of the resolution to whole dots per metre.
TEST(Picture, ReportsItsSizeInHundredthsOfAMillimetreFromItsResolution) {
    QImage image(96, 48, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    const Picture picture(image);
    EXPECT_EQ(picture.width(), 96);
    EXPECT_EQ(picture.height(), 48);
    EXPECT_NEAR(picture.sizeHimetric().width(), 2540, 1);
    EXPECT_NEAR(picture.sizeHimetric().height(), 1270, 1);
    EXPECT_TRUE(Picture().isNull());
    // A null picture reports QSize(), which is the invalid size (-1, -1) and not 0 by 0.
    EXPECT_EQ(Picture().sizeHimetric(), QSize());
}

TEST(Picture, BitmapToPictureKeepsEveryDevicePixel) {
    QImage highDpi(200, 100, QImage::Format_RGB32);
    // With a ratio of 2 Qt treats this image as 100 by 50 logical pixels. The picture must count
    // the stored 200 by 100 and drop the ratio to 1, or later size calculations would come out
    // halved.
    highDpi.setDevicePixelRatio(2.0);
    const Picture picture = cs::print::BitmapToPicture(highDpi);
    EXPECT_EQ(picture.width(), 200);
    EXPECT_EQ(picture.height(), 100);
    EXPECT_EQ(picture.image().devicePixelRatio(), 1.0);
}

// The sizes need no common unit: the picture gives only the proportions, and the result is in the
// units of the printable area.
struct FitCase {
    const char* name;
    QSizeF picture;
    QSizeF printable;
    QSizeF expected;
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

class FittedSizeTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittedSizeTest, KeepsProportionsAndTouchesTwoOppositeEdges) {
    const FitCase& c = GetParam();
    const QSizeF fitted = cs::print::FittedSize(c.picture, c.printable);
    // The tiny tolerance is for results such as 2000 / 3 that a double cannot hold exactly.
    EXPECT_NEAR(fitted.width(), c.expected.width(), 1e-9);
    EXPECT_NEAR(fitted.height(), c.expected.height(), 1e-9);
}

// The smaller of the two scale factors wins. For 300 by 100 on 2000 by 1000 they are 6.67 and 10,
// giving 2000 by 666.67. For 3 by 2 on 30 by 30 they are 10 and 15, giving 30 by 20, so small
// pictures grow as well.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FittedSizeTest,
    ::testing::Values(FitCase{"SameShapeFillsAll", {100, 50}, {2000, 1000}, {2000, 1000}},
                      FitCase{"WiderFillsTheWidth", {300, 100}, {2000, 1000}, {2000, 2000.0 / 3}},
                      FitCase{"TallerFillsTheHeight", {100, 100}, {2000, 1000}, {1000, 1000}},
                      FitCase{"SquareOnPortraitFillsTheWidth", {100, 100}, {1800, 2570}, {1800, 1800}},
                      FitCase{"TallOnPortraitFillsTheHeight", {100, 300}, {1800, 2570}, {2570.0 / 3, 2570}},
                      FitCase{"SmallPictureIsEnlarged", {3, 2}, {30, 30}, {30, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SuffixCase {
    const char* typed;
    const char* saved;
};

class DefaultSuffixTest : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(DefaultSuffixTest, IsAddedOnlyToANameWithoutExtension) {
    EXPECT_EQ(WithDefaultSuffix(QString::fromUtf8(GetParam().typed), QStringLiteral("BMP")),
              QString::fromUtf8(GetParam().saved));
}

// An extension that is already there stays as typed, whatever its case or kind. The dot in the
// folder "v1.2" does not count as one, and an empty name, the answer of a cancelled dialog in
// FakeDialogs, stays empty.
INSTANTIATE_TEST_SUITE_P(Names, DefaultSuffixTest,
                         ::testing::Values(SuffixCase{"/tmp/run", "/tmp/run.BMP"},
                                           SuffixCase{"/tmp/run.bmp", "/tmp/run.bmp"},
                                           SuffixCase{"/tmp/run.png", "/tmp/run.png"},
                                           SuffixCase{"/tmp/v1.2/run", "/tmp/v1.2/run.BMP"},
                                           SuffixCase{"", ""}));
