// The chart of ET against density altitude, painted into an image: each run's dot where its density
// altitude and ET put it (filled, or hollow when left out), the fitted line through the runs that
// count, and today's prediction on that line.
#include "ui/logbook/logbook_plot.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "core/logbook/logbook.h"
#include "logbook_test_support.h"

namespace cs {
namespace {

using logbook::LogbookPlotColours;
using logbook::PlotData;

// Close enough to the colour that antialiasing at the edges does not matter at the centre.
bool Near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 60;
}

class LogbookPlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        test::SeedNova(path);
        book = std::make_unique<logbook::Logbook>(path, logbook::OpenMode::Existing);
    }
    QImage paint(const PlotData& data) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        logbook::PaintLogbookPlot(p, QRectF(QPointF(0, 0), QSizeF(size)), data);
        p.end();
        return image;
    }
    QPoint at(const PlotData& d, double da, double et) {
        return logbook::LogbookPlotPosition(QRectF(QPointF(0, 0), QSizeF(size)), d, da, et).toPoint();
    }

    QTemporaryDir dir;
    std::string path = (dir.path() + QStringLiteral("/logbook.sqlite")).toStdString();
    std::unique_ptr<logbook::Logbook> book;
    QSize size{800, 500};
};

TEST_F(LogbookPlotTest, RunsLineAndTodayAreWhereTheirFiguresPutThem) {
    const auto runs = book->Runs({"Nova"});
    book->SetLeftOut(runs[3].id, true);
    const auto shown = book->Runs({"Nova"});
    weather::TrackAir today;
    today.temperature = 60;
    today.pressure = 29.92;
    today.humidity = 40;
    const logbook::Prediction prediction = book->Predict("Nova", today);
    const PlotData d = logbook::MakePlotData(shown, prediction);
    ASSERT_EQ(d.points.size(), 4u);
    ASSERT_TRUE(d.line && d.today);
    EXPECT_EQ(d.distance, "1/4 mile");
    const QImage image = paint(d);

    for (const auto& r : shown) {
        SCOPED_TRACE(r.date);
        const QPoint c = at(d, r.densityAltitudeFt, *r.times.et);
        ASSERT_TRUE(image.rect().contains(c));
        if (r.leftOut) {
            // Hollow: white inside, the run's colour on the ring.
            EXPECT_TRUE(Near(image.pixelColor(c), Qt::white)) << image.pixelColor(c).name().toStdString();
            bool ring = false;
            for (int dx = 2; dx < 10 && !ring; ++dx)
                ring = Near(image.pixelColor(c + QPoint(dx, 0)), LogbookPlotColours::Run());
            EXPECT_TRUE(ring);
        } else if (std::abs(r.densityAltitudeFt - d.today->densityAltitudeFt) > 300) {
            EXPECT_TRUE(Near(image.pixelColor(c), LogbookPlotColours::Run()))
                << image.pixelColor(c).name().toStdString();
        }
    }
    // The line: at the axis' ends and between, a pixel of its colour where its value puts it (away
    // from the dots).
    for (const double f : {0.05, 0.5, 0.95}) {
        const double da = d.x.min + f * (d.x.max - d.x.min);
        const QPoint c = at(d, da, d.line->At(da));
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy)
            near = Near(image.pixelColor(c + QPoint(0, dy)), LogbookPlotColours::Line());
        EXPECT_TRUE(near) << "at " << da << " ft: " << image.pixelColor(c).name().toStdString();
    }
    // Today's prediction: on the line, at today's density altitude, in its colour.
    EXPECT_NEAR(d.today->et, d.line->At(d.today->densityAltitudeFt), 1e-9);
    EXPECT_NEAR(d.today->et, prediction.quarter->et, 1e-12);
    EXPECT_TRUE(
        Near(image.pixelColor(at(d, d.today->densityAltitudeFt, d.today->et)), LogbookPlotColours::Today()));
    // Every point lies inside the axes.
    for (const auto& p : d.points) {
        EXPECT_GE(p.densityAltitudeFt, d.x.min);
        EXPECT_LE(p.densityAltitudeFt, d.x.max);
        EXPECT_GE(p.et, d.y.min);
        EXPECT_LE(p.et, d.y.max);
    }
}

// Without a prediction the line is the fit of the runs that count; a run that is left out does not
// move it.
TEST_F(LogbookPlotTest, WithoutAPredictionTheLineIsTheFitOfTheRunsThatCount) {
    auto runs = book->Runs({"Nova"});
    const PlotData all = logbook::MakePlotData(runs, std::nullopt);
    runs[3].leftOut = true;
    const PlotData kept = logbook::MakePlotData(runs, std::nullopt);
    ASSERT_TRUE(all.line && kept.line);
    EXPECT_FALSE(kept.today.has_value());
    EXPECT_EQ(kept.line->runs, 3);
    EXPECT_LT(kept.line->slopePer1000Ft, all.line->slopePer1000Ft); // the outlier pulled it up
    // Three runs on a straight line of the weather core's density altitudes: the fit goes through them.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(kept.line->At(runs[std::size_t(i)].densityAltitudeFt), *runs[std::size_t(i)].times.et,
                    0.02);
}

TEST_F(LogbookPlotTest, AnEighthMileCarIsChartedByItsEighthMileEts) {
    logbook::RunInput r = test::SeedRun("Dart", "2026-05-01T10:00", 60, 0, 0);
    r.times.et.reset();
    r.times.mph.reset();
    r.times.et8 = 7.1;
    book->AddCar({"Dart"});
    book->AddRun(r);
    const PlotData d = logbook::MakePlotData(book->Runs({"Dart"}), std::nullopt);
    EXPECT_EQ(d.distance, "1/8 mile");
    ASSERT_EQ(d.points.size(), 1u);
    EXPECT_EQ(d.points[0].et, 7.1);
    EXPECT_EQ(d.y.title, "1/8 mile ET (s)");
}

TEST(ChartRoundRangeAxis, TicksAreRoundAndHoldTheRange) {
    struct Case {
        double lo, hi;
        int steps;
    };
    for (const Case c : {Case{1234, 4567, 6}, Case{11.2, 12.4, 6}, Case{-800, 2300, 5}, Case{5, 5, 4}}) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        const chart::Axis a = chart::RoundRangeAxis(c.lo, c.hi, c.steps, 2, "t");
        EXPECT_LE(a.min, c.lo);
        EXPECT_GE(a.max, c.hi);
        ASSERT_GE(a.ticks.size(), 2u);
        EXPECT_LE(static_cast<int>(a.ticks.size()) - 1, c.steps);
        const double step = a.ticks[1].value - a.ticks[0].value;
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
        EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                    std::abs(mantissa - 5) < 1e-9)
            << step;
        EXPECT_DOUBLE_EQ(a.ticks.front().value, a.min);
        EXPECT_DOUBLE_EQ(a.ticks.back().value, a.max);
    }
}

} // namespace
} // namespace cs
