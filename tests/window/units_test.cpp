// The English / Metric switch: its message, the gauge scales it sets, and the layout it runs
// with the calculator last loaded.

#include <gtest/gtest.h>

#include <array>

#include "core/gauges/gauge_panel.h"
#include "core/window/window_model.h"
#include "window_test_support.h"

namespace cs {
namespace {

// Holds the three scale numbers together so that one EXPECT_EQ compares them all through the
// defaulted operator==, and a mismatch prints through PrintTo as, for example, "200..1200 step
// 200".
struct Scale {
    std::int16_t min, max, step;
    friend bool operator==(const Scale&, const Scale&) = default;
};

void PrintTo(const Scale& s, std::ostream* os) {
    *os << s.min << ".." << s.max << " step " << s.step;
}

Scale ScaleOf(const Gauge& g) {
    return {g.scaleMin, g.scaleMax, g.scaleStep};
}

// One row per unit system: which button to press, the message expected and the three scales that
// the switch sets. The suite's tests read their expectations from here, so a changed scale is
// edited once in kUnits.
struct UnitCase {
    const char* name;
    bool english;
    const char* message;
    Scale power, torque, flow; // Car4, Car3, Car5
};

const UnitCase kUnits[] = {
    {"English", true, "English Units Selected", {200, 1200, 200}, {200, 1200, 200}, {200, 1200, 200}},
    {"Metric", false, "Metric Units Selected", {0, 500, 100}, {0, 500, 100}, {100, 600, 100}},
};

void Click(WindowModel& w, bool english) {
    if (english)
        w.ClickEnglish();
    else
        w.ClickMetric();
}

void PrintTo(const UnitCase& u, std::ostream* os) {
    *os << u.name;
}

class UnitSwitch : public ::testing::TestWithParam<UnitCase> {};

// Calls SetUnitScales on a bare Panel, without the window model, to pin down which gauges it
// changes: Car3, Car4 and Car5 get new scales and zeroed needles, while Car1 and Car2 keep both.
TEST_P(UnitSwitch, ScalesOfPowerTorqueAndFlowOnlyWithNeedlesAtZero) {
    const UnitCase& u = GetParam();
    Panel p;
    // Start from the other system's scales and needles away from zero.
    SetUnitScales(p, !u.english);
    // Gives each gauge a different non-zero needle, 7.5 for Car1 and 15 for Car2, so a reset shows
    // and the two untouched gauges can be checked by value.
    for (int g = 1; g <= kGaugeCount; ++g)
        p.Car[g].value = 7.5 * g;
    SetUnitScales(p, u.english);
    EXPECT_EQ(ScaleOf(p.Car[4]), u.power);
    EXPECT_EQ(ScaleOf(p.Car[3]), u.torque);
    EXPECT_EQ(ScaleOf(p.Car[5]), u.flow);
    for (int g : {3, 4, 5})
        EXPECT_EQ(p.Car[g].value, 0.0) << "Car" << g;
    // Car1 and Car2 are not touched.
    EXPECT_EQ(ScaleOf(p.Car[1]), (Scale{0, 10, 1}));
    EXPECT_EQ(ScaleOf(p.Car[2]), (Scale{0, 180, 20}));
    EXPECT_EQ(p.Car[1].value, 7.5);
    EXPECT_EQ(p.Car[2].value, 15.0);
}

// With nothing loaded, a switch drops the selected calculator (SelectedCalc becomes 0), hides the
// boxes and resets their texts, leaving just the message.
TEST_P(UnitSwitch, WithoutALoadBlanksThePanelWithTheMessage) {
    const UnitCase& u = GetParam();
    WindowModel w;
    // A new model is in English units, so the English case goes to metric first; otherwise its
    // click would not change the system.
    if (u.english)
        w.ClickMetric();
    w.SelectCalculator(1);
    w.TypeInput(1, "4.03");
    w.TypeOutput(1, "9");
    Click(w, u.english);
    EXPECT_EQ(w.panel.optEnglish.chosen, u.english);
    EXPECT_EQ(w.panel.optMetric.chosen, !u.english);
    EXPECT_EQ(w.panel.Label1.caption, u.message);
    EXPECT_TRUE(w.panel.Label1.visible);
    EXPECT_EQ(w.SelectedCalc(), 0);
    for (int b = 1; b <= kInputBoxCount; ++b) {
        EXPECT_FALSE(w.panel.txtInput[b].visible) << b;
        EXPECT_EQ(w.panel.txtInput[b].text, "0.") << b;
    }
    for (int o = 1; o <= kOutputBoxCount; ++o) {
        EXPECT_FALSE(w.panel.txtOutput[o].visible) << o;
        EXPECT_EQ(w.panel.txtOutput[o].text, "0.") << o;
    }
    EXPECT_EQ(ScaleOf(w.panel.Car[4]), u.power);
    EXPECT_EQ(ScaleOf(w.panel.Car[5]), u.flow);
}

// After a load, a switch lays out the calculator number given by the load. Three numbers are in
// play: 4 was selected before the load, 1 is loaded and 8 is chosen afterwards; 1 must win.
TEST_P(UnitSwitch, AfterALoadLaysOutTheLoadedCalculatorAgain) {
    const UnitCase& u = GetParam();
    WindowModel w;
    if (u.english)
        w.ClickMetric();
    w.SelectCalculator(4);
    w.ApplyLoadedFile(std::int16_t{1}, {"4.03", "3.48", "8", "", "", ""});
    w.SelectCalculator(8); // another calculator chosen after the load
    w.TypeInput(2, "400");
    Click(w, u.english);
    EXPECT_EQ(w.Index, 1);
    EXPECT_EQ(w.SelectedCalc(), 1);
    EXPECT_FALSE(w.panel.Label1.visible);
    // The caption is still updated although the label stays hidden.
    EXPECT_EQ(w.panel.Label1.caption, u.message);
    // The selection's captions and initial texts of the new unit system; the values are gone.
    EXPECT_EQ(w.panel.lblInput[1].caption, u.english ? "Bore (in)" : "Bore(mm)");
    EXPECT_EQ(w.panel.txtInput[1].text, "0.");
    // Neither the loaded "3.48" nor the "400" typed later may remain here.
    EXPECT_EQ(w.panel.txtInput[2].text, "0.");
    // This is the calculator's initial text, not the loaded value. Only the metric case tells them
    // apart, since the file's "8" is also the English initial text.
    EXPECT_EQ(w.panel.txtInput[3].text, u.english ? "8" : "4");
    EXPECT_TRUE(w.panel.txtInput[3].visible);
    EXPECT_FALSE(w.panel.txtInput[4].visible);
}

// The number 99 matches no calculator, yet it counts as a load: the switch keeps it as the
// selection and hides the message, and with no layout for it the input boxes stay hidden.
TEST_P(UnitSwitch, AfterALoadOfAnUnknownNumberThePanelStaysBlankWithoutTheMessage) {
    const UnitCase& u = GetParam();
    WindowModel w;
    w.SelectCalculator(4);
    w.ApplyLoadedFile(std::int16_t{99}, {"1", "2", "3", "4", "5", "6"});
    Click(w, u.english);
    EXPECT_EQ(w.SelectedCalc(), 99);
    EXPECT_FALSE(w.panel.Label1.visible);
    for (int b = 1; b <= kInputBoxCount; ++b)
        EXPECT_FALSE(w.panel.txtInput[b].visible) << b;
}

INSTANTIATE_TEST_SUITE_P(Systems, UnitSwitch, ::testing::ValuesIn(kUnits),
                         [](const ::testing::TestParamInfo<UnitCase>& i) {
                             // The row's name becomes the suffix of the test name, so it must be
                             // unique and hold only letters, digits or underscores.
                             return std::string(i.param.name);
                         });

TEST(UnitSwitchEdges, MetricAtStartUpHidesBannerAndEnablesFileButtons) {
    WindowModel w;
    w.ClickMetric();
    EXPECT_FALSE(w.p1.visible);
    EXPECT_FALSE(w.Timer1.enabled);
    for (const char* name : {"cmdSave", "cmdLoad", "cmdPrint", "cmdExport"})
        EXPECT_TRUE(w.Find(name)->enabled) << name;
    EXPECT_TRUE(w.panel.Label1.visible);
    EXPECT_EQ(w.panel.Label1.caption, "Metric Units Selected");
    EXPECT_EQ(w.SelectedCalc(), 0);
    // Boxes 2 and 3 are the ones the horsepower calculator reads, so the values are usable and
    // only the lack of a selected calculator keeps the results at "0.".
    w.TypeInput(2, "400");
    w.TypeInput(3, "5000");
    w.ClickCalculate(); // does nothing with no calculator
    for (int o = 1; o <= kOutputBoxCount; ++o)
        EXPECT_EQ(w.panel.txtOutput[o].text, "0.") << o;
}

// The unit system outlives the blanked panel: choosing calculator 1 again gives the metric caption
// and the initial "4" instead of the English "8".
TEST(UnitSwitchEdges, DisplacementAgainAfterMetricShowsMillimetresAndFour) {
    WindowModel w;
    w.SelectCalculator(1);
    w.ClickInput(1);
    w.ReleaseNumber(4);
    w.ClickMetric();
    EXPECT_EQ(w.SelectedCalc(), 0);
    EXPECT_FALSE(w.panel.txtInput[1].visible);
    EXPECT_EQ(w.panel.txtInput[1].text, "0.");
    w.SelectCalculator(1);
    EXPECT_EQ(w.panel.lblInput[1].caption, "Bore(mm)");
    EXPECT_EQ(w.panel.txtInput[3].text, "4");
}

TEST(UnitSwitchEdges, LoadedMphComesBackOverAnotherCalculator) {
    WindowModel w;
    w.SelectCalculator(1);
    w.ApplyLoadedFile(std::int16_t{5}, {"5000", "3.73", "26", "", "", ""});
    w.SelectCalculator(8);
    // Pressing English while already in English still runs the layout, so calculator 5 replaces 8.
    // Its boxes come back at "0.", without the loaded 5000, 3.73 and 26.
    w.ClickEnglish();
    EXPECT_EQ(w.SelectedCalc(), 5);
    for (int b = 1; b <= 3; ++b) {
        EXPECT_TRUE(w.panel.txtInput[b].visible) << b;
        EXPECT_EQ(w.panel.txtInput[b].text, "0.") << b;
    }
    EXPECT_EQ(w.panel.lblInput[3].caption, "Tire Dia (in)");
}

// The switch resets the box texts but not the keypad's state: box 2 stays current and its decimal
// point still counts as typed.
TEST(UnitSwitchEdges, SwitchKeepsTheKeypadBox) {
    WindowModel w;
    w.SelectCalculator(1);
    w.ClickInput(2);
    w.ClickDecimal();
    w.ClickMetric();
    EXPECT_EQ(w.CurrentInput, 2);
    EXPECT_TRUE(w.PointTyped[2]);
}

// Scales belong to the unit switch alone. Going through every calculator in metric must leave
// Car3, Car4 and Car5 as ClickMetric set them.
TEST(UnitSwitchEdges, ChoosingACalculatorKeepsTheScales) {
    WindowModel w;
    w.ClickMetric();
    for (int n = 1; n <= kCalculatorCount; ++n) {
        w.SelectCalculator(n);
        EXPECT_EQ(ScaleOf(w.panel.Car[4]), (Scale{0, 500, 100})) << n;
        EXPECT_EQ(ScaleOf(w.panel.Car[3]), (Scale{0, 500, 100})) << n;
        EXPECT_EQ(ScaleOf(w.panel.Car[5]), (Scale{100, 600, 100})) << n;
    }
}

} // namespace
} // namespace cs
