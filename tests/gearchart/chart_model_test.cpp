// The gear chart's drawing model: round axes and the sawtooth's points and labels.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/gearchart/chart_model.h"

namespace cs::gears {
namespace {

std::vector<double> TickValues(const Axis& a) {
    std::vector<double> v;
    for (const auto& t : a.ticks)
        v.push_back(t.value);
    return v;
}

std::vector<std::string> TickLabels(const Axis& a) {
    std::vector<std::string> v;
    for (const auto& t : a.ticks)
        v.push_back(t.label);
    return v;
}

TEST(ChartAxis, RoundNumbers) {
    struct Case {
        double top;
        int maxSteps;
        double step, max;
    };
    const Case cases[] = {
        {162.5, 10, 20, 180}, // 10 steps of 10 fall short; 20 is the next round step
        {100, 10, 10, 100},   // exactly ten steps
        {6760, 10, 1000, 7000}, {7280, 10, 1000, 8000},
        {0.73, 10, 0.1, 0.8},   {261.5, 10, 50, 300}, // 20 would need 14 steps
        {9, 10, 1, 9},          {0, 10, 0.1, 1},      // nothing to show: one unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        const Axis a = RoundAxis(c.top, c.maxSteps, "t");
        EXPECT_DOUBLE_EQ(a.step, c.step);
        EXPECT_DOUBLE_EQ(a.max, c.max);
        EXPECT_GE(a.max, c.top);
        EXPECT_LE(static_cast<int>(a.ticks.size()) - 1, c.maxSteps);
        EXPECT_EQ(a.ticks.front().value, 0);
        EXPECT_DOUBLE_EQ(a.ticks.back().value, a.max);
    }
    EXPECT_EQ(TickLabels(RoundAxis(0.73, 10, "t")),
              (std::vector<std::string>{"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8"}));
}

// The round gearset of the table test: 2.00, 1.25, 1.00 on 4.00, 33.6 inch tire, shifts at 6000,
// redline 6500. mph = RPM / (10 * overall): shifts at 75 and 120 mph, landing at 3750 and 4800;
// each gear reaches the redline at 6500 / 80 = 81.25, 6500 / 50 = 130 and 6500 / 40 = 162.5 mph.
GearTable RoundTable() {
    auto r = ComputeGearTable({.ratios = {2.00, 1.25, 1.00},
                               .finalDrive = 4.0,
                               .tireDiameterIn = 33.6,
                               .shiftRpm = {6000},
                               .redline = 6500});
    return std::get<GearTable>(r);
}

TEST(ChartModel, SawtoothThroughEveryShift) {
    const ChartModel m = BuildChartModel(RoundTable());
    const std::vector<ChartPoint> expected{{0, 0},      {75, 6000},  {75, 3750},
                                           {120, 6000}, {120, 4800}, {162.5, 6500}};
    ASSERT_EQ(m.sawtooth.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(m.sawtooth[i].speed, expected[i].speed, 1e-9);
        EXPECT_NEAR(m.sawtooth[i].rpm, expected[i].rpm, 1e-9);
    }
    ASSERT_EQ(m.shifts.size(), 2u);
    EXPECT_EQ(m.shifts[0].label, "-2250");
    EXPECT_EQ(m.shifts[1].label, "-1200");
    EXPECT_NEAR(m.shifts[1].top.speed, 120, 1e-9);
    EXPECT_NEAR(m.shifts[1].bottom.rpm, 4800, 1e-9);
}

TEST(ChartModel, OneLinePerGearUpToTheRedline) {
    const ChartModel m = BuildChartModel(RoundTable());
    ASSERT_EQ(m.gears.size(), 3u);
    const double atRedline[] = {81.25, 130, 162.5};
    const char* names[] = {"1st", "2nd", "3rd"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.gears[i].from, (ChartPoint{0, 0}));
        EXPECT_NEAR(m.gears[i].to.speed, atRedline[i], 1e-9);
        EXPECT_EQ(m.gears[i].to.rpm, 6500);
        EXPECT_EQ(m.gears[i].label, names[i]);
    }
    EXPECT_EQ(m.redline, 6500);
    EXPECT_EQ(m.redlineLabel, "Redline 6500");
}

TEST(ChartModel, AxesHoldEverythingWithRoomAboveTheRedline) {
    const ChartModel m = BuildChartModel(RoundTable());
    // Speeds up to 162.5: steps of 20 to 180. RPM up to 6500 * 1.04 = 6760: steps of 1000 to 7000.
    EXPECT_EQ(TickValues(m.speedAxis), (std::vector<double>{0, 20, 40, 60, 80, 100, 120, 140, 160, 180}));
    EXPECT_EQ(m.speedAxis.title, "Road speed (mph)");
    EXPECT_EQ(TickLabels(m.rpmAxis),
              (std::vector<std::string>{"0", "1000", "2000", "3000", "4000", "5000", "6000", "7000"}));
    EXPECT_EQ(m.rpmAxis.title, "Engine RPM");
    // A redline right on a round number still gets room above it.
    auto high =
        ComputeGearTable({.ratios = {1.0}, .finalDrive = 4.0, .tireDiameterIn = 33.6, .shiftRpm = {7000}});
    EXPECT_EQ(BuildChartModel(std::get<GearTable>(high)).rpmAxis.max, 8000);
}

TEST(ChartModel, MetricChartInKilometresAnHour) {
    auto r = ComputeGearTable({.ratios = {2.00, 1.25, 1.00},
                               .finalDrive = 4.0,
                               .tireDiameterIn = 33.6,
                               .shiftRpm = {6000},
                               .redline = 6500,
                               .metric = true});
    const ChartModel m = BuildChartModel(std::get<GearTable>(r));
    // 162.5 mph = 261.5184 km/h: steps of 50 up to 300.
    EXPECT_EQ(m.speedAxis.title, "Road speed (km/h)");
    EXPECT_EQ(m.speedAxis.max, 300);
    EXPECT_NEAR(m.sawtooth[1].speed, 120.7008, 1e-9);
}

} // namespace
} // namespace cs::gears
