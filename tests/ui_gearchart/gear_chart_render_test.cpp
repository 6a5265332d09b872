// The drawn gear chart: the model's points land where the plot maps them, in the chart's colours,
// and the whole picture matches the committed golden image within a tolerance (fonts and
// antialiasing may differ by a few pixels between machines).
//
// To renew the golden image after a deliberate change of the drawing:
//   CS_UPDATE_GOLDEN=1 build/tests/ui_gearchart/test_ui_gearchart
#include "ui/gearchart/gear_chart_painter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>
#include <variant>

#include "core/gearchart/chart_model.h"

namespace cs {
namespace {

// The round gearset of the core suites: 2.00, 1.25, 1.00 on 4.00, a 33.6 inch tire, shifts at 6000,
// redline 6500: shifts at 75 and 120 mph (landing at 3750 and 4800), top gear to 162.5 mph.
gears::ChartModel RoundModel() {
    auto t = gears::ComputeGearTable({.ratios = {2.00, 1.25, 1.00},
                                      .finalDrive = 4.0,
                                      .tireDiameterIn = 33.6,
                                      .shiftRpm = {6000},
                                      .redline = 6500});
    return gears::BuildChartModel(std::get<gears::GearTable>(t));
}

const QSize kSize(800, 500);

QPoint Pixel(const QRectF& plot, const gears::ChartModel& m, double speed, double rpm) {
    return QPointF(plot.left() + speed / m.speedAxis.max * plot.width(),
                   plot.bottom() - rpm / m.rpmAxis.max * plot.height())
        .toPoint();
}

// Whether a colour close to c lies within r pixels of p.
bool ColourNear(const QImage& image, QPoint p, const QColor& c, int r = 2) {
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const QColor got = image.pixelColor(p + QPoint(dx, dy));
            if (std::abs(got.red() - c.red()) < 40 && std::abs(got.green() - c.green()) < 40 &&
                std::abs(got.blue() - c.blue()) < 40)
                return true;
        }
    return false;
}

TEST(GearChartRender, SawtoothAndRedlineWhereTheModelPutsThem) {
    const gears::ChartModel m = RoundModel();
    const QImage image = RenderGearChart(m, kSize);
    const QRectF plot = GearChartPlotRect(QRectF(QPointF(0, 0), QSizeF(kSize)), m);
    ASSERT_TRUE(QRectF(QPointF(0, 0), QSizeF(kSize)).contains(plot));
    // The sawtooth's corners and the middle of its first drop.
    for (const auto& pt : m.sawtooth)
        EXPECT_TRUE(ColourNear(image, Pixel(plot, m, pt.speed, pt.rpm), GearChartColours::Sawtooth()))
            << pt.speed << " mph, " << pt.rpm << " RPM";
    EXPECT_TRUE(ColourNear(image, Pixel(plot, m, 75, (6000 + 3750) / 2.0), GearChartColours::Sawtooth()));
    // Nothing navy in the empty middle of the plot, below the first gear's line.
    EXPECT_FALSE(ColourNear(image, Pixel(plot, m, 150, 1500), GearChartColours::Sawtooth(), 4));
    // The redline runs dashed across the plot: red pixels on its row at many places.
    int red = 0;
    for (int x = static_cast<int>(plot.left()) + 2; x < plot.right() - 2; x += 3)
        red += ColourNear(image, QPoint(x, Pixel(plot, m, 0, 6500).y()), GearChartColours::Redline(), 1);
    EXPECT_GT(red, 50);
    // The first gear's own line goes on past its shift to the redline at 81.25 mph.
    EXPECT_TRUE(ColourNear(image, Pixel(plot, m, 81.25 * 0.96, 6500 * 0.96), GearChartColours::Gear(1)));
}

TEST(GearChartRender, MatchesTheGoldenImage) {
    const QImage image = RenderGearChart(RoundModel(), kSize).convertToFormat(QImage::Format_RGB32);
    const QString golden = QStringLiteral(CS_GOLDEN_DIR "/gear_chart_round.png");
    if (std::getenv("CS_UPDATE_GOLDEN")) {
        ASSERT_TRUE(image.save(golden));
        GTEST_SKIP() << "golden image written";
    }
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "no golden image at " << golden.toStdString();
    ASSERT_EQ(image.size(), expected.size());
    // A pixel counts as different when a channel is off by more than 64; up to 1 % may differ.
    int different = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor a = image.pixelColor(x, y), b = expected.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) > 64 || std::abs(a.green() - b.green()) > 64 ||
                std::abs(a.blue() - b.blue()) > 64)
                ++different;
        }
    EXPECT_LE(different, image.width() * image.height() / 100);
}

} // namespace
} // namespace cs
