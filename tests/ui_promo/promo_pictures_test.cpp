/*
 * Checks the promotional pictures and captions: the advert's name, size and click signal, the
 * wording of the captions, and that each painter draws something varied at several sizes. The
 * painters are judged by counting distinct colours in an off-screen rendering, not by comparing
 * with stored images.
 */
#include "ui/promo/promo_pictures.h"

#include "ui/promo/painted_picture.h"
#include "ui/promo/promo_art.h"

#include <QPainter>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Samples every second pixel in both directions, which is enough to tell a picture from a plain
// fill: a 428 x 47 image gives 214 x 24 = 5136 samples.
int DistinctColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

// Goes through PaintedPicture's own render, with no window shown, and converts to QImage because
// single pixels can be read from that.
QImage Paint(const std::function<void(QPainter&, const QRect&)>& paint, QSize size) {
    return cs::ui::PaintedPicture(paint).render(size).toImage();
}

TEST(DynoAdvert, IsAClickablePictureNamedImage4) {
    QWidget window;
    cs::ui::PaintedPicture* picture = cs::ui::CreateDynoAdvert(&window);
    EXPECT_EQ(picture->objectName(), QStringLiteral("Image4"));
    EXPECT_EQ(picture->size(), QSize(428, 47));
    EXPECT_FALSE(picture->toolTip().isEmpty());
    QSignalSpy clicks(picture, &cs::ui::PaintedPicture::clicked);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The point lies inside the 428 x 47 picture, near its middle at (214, 23).
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(200, 20));
    EXPECT_EQ(clicks.count(), 1);
}

TEST(DynoAdvert, PixmapIsDrawnAtTheAskedSize) {
    const QPixmap pixmap = cs::ui::DynoAdvertPixmap();
    EXPECT_EQ(pixmap.size(), QSize(428, 47));
    EXPECT_GT(DistinctColours(pixmap.toImage()), 8) << "a picture, not a plain fill";
}

TEST(PromoCaptions, NameTheEditionsAndThePurchasePage) {
    EXPECT_EQ(cs::ui::Command1Caption(), QStringLiteral("Online Purchase and Download"));
    EXPECT_TRUE(cs::ui::DynoInfo2Caption().contains(QStringLiteral("Standard")));
    EXPECT_TRUE(cs::ui::DynoInfo2Caption().contains(QStringLiteral("Pro")));
    EXPECT_TRUE(cs::ui::Command4Caption().contains(QStringLiteral("Lite")));
    // Qt takes a single '&' in a button caption as the mark of an Alt key and doesn't draw it.
    EXPECT_FALSE(cs::ui::DynoInfo2Caption().contains(QLatin1Char('&'))) << "no accidental mnemonic";
}

struct ArtCase {
    const char* name;
    std::function<void(QPainter&, const QRect&)> paint;
    friend void PrintTo(const ArtCase& c, std::ostream* os) { *os << c.name; }
};

class PromoArt : public ::testing::TestWithParam<ArtCase> {};

TEST_P(PromoArt, DrawsAPictureAtAnySize) {
    // The shapes range from a flat strip, about 6.2 times as wide as high, to 1.25 times at 1280 x
    // 1024, so a painter tied to one size or proportion is likely to show up.
    for (QSize size : {QSize(292, 47), QSize(360, 230), QSize(1280, 1024)}) {
        const QImage image = Paint(GetParam().paint, size);
        EXPECT_GT(DistinctColours(image), 8)
            << GetParam().name << " at " << size.width() << "x" << size.height();
    }
}

using cs::ui::DynoShot;
// The lambdas fix the shot so that all painters share one signature. PaintDynoShot needs no
// namespace there, because its DynoShot argument leads the lookup into cs::ui.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PromoArt,
    ::testing::Values(
        ArtCase{"PartnerBanner", cs::ui::PaintPartnerBanner}, ArtCase{"DynoAdvert", cs::ui::PaintDynoAdvert},
        ArtCase{"PowerCurves",
                [](QPainter& p, const QRect& r) { PaintDynoShot(p, r, DynoShot::PowerCurves); }},
        ArtCase{"EngineParts",
                [](QPainter& p, const QRect& r) { PaintDynoShot(p, r, DynoShot::EngineParts); }},
        ArtCase{"CamTiming", [](QPainter& p, const QRect& r) { PaintDynoShot(p, r, DynoShot::CamTiming); }},
        ArtCase{"RunResults",
                [](QPainter& p, const QRect& r) { PaintDynoShot(p, r, DynoShot::RunResults); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
