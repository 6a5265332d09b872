// The five gauges: which of them stand for an input box or show a result in each calculator,
// how the selection and a load reset them, and what releasing or dragging a needle does.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/gauges/gauge_panel.h"
#include "core/window/window_model.h"
#include "window/window_test_support.h"

namespace cs {
namespace {

using test::Snap;

// By gauge 1..5: the input box it stands for (0: none) and whether it shows a result.
struct RoleCase {
    int n;
    std::array<int, 6> box;
    std::array<bool, 6> output;
};

const RoleCase kRoleCases[] = {
    {1, {}, {}},
    {2, {}, {}},
    {3, {}, {}},
    {4, {0, 1, 2, 0, 0, 0}, {}},
    {5, {0, 1, 0, 0, 0, 0}, {false, false, true, false, false, false}},
    {6, {0, 3, 0, 0, 0, 0}, {}},
    {7, {0, 0, 0, 0, 0, 2}, {false, false, false, false, true, false}},
    {8, {0, 3, 0, 2, 0, 0}, {false, false, false, false, true, false}},
    {9, {0, 0, 0, 3, 2, 0}, {false, true, false, false, false, false}},
    {10, {0, 0, 0, 0, 2, 0}, {false, false, true, false, false, false}},
    {11, {0, 0, 1, 0, 0, 0}, {false, false, false, false, true, false}},
    {12, {0, 1, 0, 0, 0, 0}, {false, false, false, false, false, true}},
    {13, {0, 0, 0, 0, 1, 0}, {}},
    {14, {}, {}},
    {15, {}, {}},
};

enum class Way { SelectEnglish, SelectMetric, Load };

struct RoleParam {
    RoleCase role;
    Way way;
};

void PrintTo(const RoleCase& r, std::ostream* os) {
    *os << "calculator " << r.n;
}
void PrintTo(const RoleParam& p, std::ostream* os) {
    *os << "calculator " << p.role.n << " way " << int(p.way);
}

std::vector<RoleParam> AllRoles() {
    std::vector<RoleParam> v;
    for (const RoleCase& r : kRoleCases)
        for (Way w : {Way::SelectEnglish, Way::SelectMetric, Way::Load})
            v.push_back({r, w});
    return v;
}

// Every gauge marked and away from zero, as an earlier calculator and calculation may leave them.
void MarkEverything(Panel& p) {
    for (int g = 1; g <= kGaugeCount; ++g) {
        p.Car[g].border = g % 2 ? kInputColour : kOutputColour;
        p.Car[g].allowDrag = true;
        p.Car[g].value = 11.0 * g;
    }
}

class GaugeRoles : public ::testing::TestWithParam<RoleParam> {};

TEST_P(GaugeRoles, BordersAndDragAfterTheLayout) {
    const RoleCase& r = GetParam().role;
    const Way way = GetParam().way;
    WindowModel w;
    if (way == Way::SelectMetric)
        w.ClickMetric();
    w.SelectCalculator(9);
    MarkEverything(w.panel);
    if (way == Way::Load)
        w.ApplyLoadedFile(static_cast<std::int16_t>(r.n), {"1", "2", "3", "4", "5", "6"});
    else
        w.SelectCalculator(r.n);
    for (int g = 1; g <= kGaugeCount; ++g) {
        SCOPED_TRACE("Car" + std::to_string(g));
        const bool input = r.box[g] != 0;
        const Rgb border = input ? kInputColour : (r.output[g] ? kOutputColour : kIdleGauge);
        EXPECT_EQ(w.panel.Car[g].border, border);
        EXPECT_EQ(w.panel.Car[g].allowDrag, input);
        // The selection puts the needles back to 0; a load leaves them.
        EXPECT_EQ(w.panel.Car[g].value, way == Way::Load ? 11.0 * g : 0.0);
        EXPECT_EQ(GaugeInputBox(r.n, g), r.box[g]);
        EXPECT_EQ(IsOutputGauge(r.n, g), r.output[g]);
    }
}

// A release on an input gauge writes its own box as a whole number and rests the needle there;
// on any other gauge it changes nothing. Neither runs the calculation.
class GaugeRelease : public ::testing::TestWithParam<RoleCase> {};

TEST_P(GaugeRelease, MouseUpWritesOnlyTheGaugesOwnBox) {
    const RoleCase& r = GetParam();
    for (int g = 1; g <= kGaugeCount; ++g) {
        SCOPED_TRACE("Car" + std::to_string(g));
        WindowModel w;
        w.SelectCalculator(r.n);
        for (int b = 1; b <= kInputBoxCount; ++b)
            w.TypeInput(b, "9");
        w.panel.Car[g].value = 7.9;
        const auto before = Snap(w.panel);
        w.GaugeMouseUp(g);
        auto expected = before;
        if (r.box[g] != 0) {
            expected.inputs[r.box[g]] = g == 1 ? "7900" : "7";
            expected.needles[g] = g == 1 ? 7.9 : 7.0;
        }
        EXPECT_EQ(Snap(w.panel), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(AllCalculators, GaugeRoles, ::testing::ValuesIn(AllRoles()));
INSTANTIATE_TEST_SUITE_P(AllCalculators, GaugeRelease, ::testing::ValuesIn(kRoleCases));

TEST(GaugeReset, ValuesOnlyWhenAsked) {
    for (bool values : {true, false}) {
        SCOPED_TRACE(values);
        Panel p;
        MarkEverything(p);
        ResetGauges(p, values);
        for (int g = 1; g <= kGaugeCount; ++g) {
            EXPECT_EQ(p.Car[g].border, kIdleGauge) << g;
            EXPECT_FALSE(p.Car[g].allowDrag) << g;
            EXPECT_EQ(p.Car[g].value, values ? 0.0 : 11.0 * g) << g;
        }
    }
}

TEST(GaugeReset, EtFromPowerSetUpLeavesFlowGauge) {
    Panel p;
    MarkEverything(p);
    ResetGaugesForEtFromPower(p);
    MarkEtFromPowerGauges(p);
    const Rgb borders[] = {{}, kIdleGauge, kOutputColour, kIdleGauge, kInputColour};
    const double values[] = {0, 0, 0, 200, 200};
    for (int g = 1; g <= 4; ++g) {
        EXPECT_EQ(p.Car[g].border, borders[g]) << g;
        EXPECT_EQ(p.Car[g].allowDrag, g == 4) << g;
        EXPECT_EQ(p.Car[g].value, values[g]) << g;
    }
    EXPECT_EQ(p.Car[5].border, kInputColour);
    EXPECT_TRUE(p.Car[5].allowDrag);
    EXPECT_EQ(p.Car[5].value, 55.0);
}

// ---- Releasing and dragging needles ----

class GaugeDrag : public ::testing::Test {
protected:
    // Chooses calculator n and types the inputs by box.
    void Choose(int n, std::initializer_list<std::pair<int, const char*>> inputs) {
        w.SelectCalculator(n);
        test::Type(w, inputs);
    }
    std::string In(int b) const { return w.panel.txtInput[b].text; }
    std::string Out(int o) const { return w.panel.txtOutput[o].text; }
    double Needle(int g) const { return w.panel.Car[g].value; }

    WindowModel w;
};

TEST_F(GaugeDrag, MouseUpRoundsDownToAWholeNumber) {
    Choose(12, {{1, "3000"}, {2, "350"}, {3, "90"}});
    w.panel.Car[1].value = 5.4567;
    w.GaugeMouseUp(1);
    EXPECT_EQ(In(1), "5456");
    EXPECT_DOUBLE_EQ(Needle(1), 5.456);
    EXPECT_EQ(Out(1), "0."); // no calculation
}

TEST_F(GaugeDrag, HorsepowerReleaseWritesRpmWithoutCalculating) {
    Choose(8, {{2, "400"}, {3, "5000"}});
    w.panel.Car[1].value = 6.2349;
    w.GaugeMouseUp(1);
    EXPECT_EQ(In(3), "6234");
    EXPECT_DOUBLE_EQ(Needle(1), 6.234);
    EXPECT_EQ(Out(1), "0.");
    EXPECT_EQ(Needle(4), 0.0);
}

TEST_F(GaugeDrag, ReleaseOnEtFromPowerHpKeepsTheWholePart) {
    Choose(10, {{2, "450.5"}, {3, "3000"}});
    w.panel.Car[4].value = 450.5;
    w.GaugeMouseUp(4);
    EXPECT_EQ(In(2), "450");
    EXPECT_EQ(Needle(4), 450.0);
}

TEST_F(GaugeDrag, ReleaseBelowZeroRoundsTowardMinusInfinity) {
    Choose(8, {{2, "400"}, {3, "5000"}});
    w.panel.Car[3].value = -2.5;
    w.GaugeMouseUp(3);
    EXPECT_EQ(In(2), "-3");
    EXPECT_EQ(Needle(3), -3.0);
}

TEST_F(GaugeDrag, HorsepowerNeedleMovedWritesAndRecalculates) {
    Choose(8, {{2, "400"}, {3, "5000"}});
    w.GaugeNeedleMoved(1, 6.2349);
    EXPECT_EQ(In(3), "6234");
    EXPECT_EQ(Out(1), "474.7");
    EXPECT_DOUBLE_EQ(Needle(1), 6.234);
    EXPECT_EQ(Needle(3), 400.0);
    EXPECT_DOUBLE_EQ(Needle(4), 474.7);
    w.GaugeNeedleMoved(3, 300.9);
    EXPECT_EQ(In(2), "300");
    EXPECT_EQ(Out(1), "356");
}

// The engine-speed needle stands at RPM / 1000, which for 95 of the whole values 0..10000 is a
// double just below the value (4044 / 1000 * 1000 = 4043.9999999999995). A drag to each whole RPM,
// then the release, must leave that RPM in the box, the one the result was computed from.
TEST_F(GaugeDrag, EveryWholeRpmSurvivesTheDragAndTheRelease) {
    const struct {
        int calculator;
        int box; // the input box Car1 stands for
    } cases[] = {{8, 3}, {12, 1}, {6, 3}, {5, 1}, {4, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("calculator " + std::to_string(c.calculator));
        Choose(c.calculator, {{1, "5000"}, {2, "1000"}, {3, "26"}});
        w.ClickCalculate();
        int wrong = 0;
        for (int rpm = 0; rpm <= 10000 && wrong < 5; ++rpm) {
            const std::string whole = std::to_string(rpm);
            w.GaugeNeedleMoved(1, rpm / 1000.0);
            const std::string result = Out(1);
            if (In(c.box) != whole)
                ++wrong;
            EXPECT_EQ(In(c.box), whole) << "after the drag";
            w.GaugeMouseUp(1);
            if (In(c.box) != whole)
                ++wrong;
            EXPECT_EQ(In(c.box), whole) << "after the release";
            if (c.calculator == 8) {
                // Horsepower: the result shown is the one the box's RPM gives.
                w.ClickCalculate();
                EXPECT_EQ(Out(1), result) << rpm;
            }
        }
    }
}

TEST_F(GaugeDrag, GearingRpmDragHoldsTheShownRatio) {
    Choose(4, {{1, "5000"}, {2, "100"}, {3, "26"}});
    w.TypeOutput(1, "3.73");
    w.GaugeNeedleMoved(1, 5.5);
    EXPECT_EQ(In(1), "5500");
    EXPECT_EQ(In(2), "114");
    EXPECT_EQ(Needle(2), 114.0);
    EXPECT_DOUBLE_EQ(Needle(1), 5.5);
    EXPECT_EQ(Out(1), "3.73");
    // The calculation still ran: the other outputs are those of 5500 RPM and 114 MPH.
    EXPECT_EQ(Out(3), "167");
}

TEST_F(GaugeDrag, GearingRpmDragBeforeAnyRatioLeavesSpeed) {
    Choose(4, {{1, "5000"}, {2, "100"}, {3, "26"}});
    w.GaugeNeedleMoved(1, 5.5);
    EXPECT_EQ(In(1), "5500");
    EXPECT_EQ(In(2), "100");
    EXPECT_EQ(Out(1), "0");   // whatever the calculation wrote there
    EXPECT_EQ(Out(3), "146"); // 100 MPH in feet per second: the calculation ran
}

TEST_F(GaugeDrag, GearingSpeedDragHoldsTheShownRatio) {
    Choose(4, {{1, "5000"}, {2, "100"}, {3, "26"}});
    w.TypeOutput(1, "3.73");
    w.GaugeNeedleMoved(2, 100.6);
    EXPECT_EQ(In(2), "100");
    EXPECT_EQ(In(1), "4820");
    EXPECT_DOUBLE_EQ(Needle(1), 4.82);
    EXPECT_EQ(Out(1), "3.73");
}

TEST_F(GaugeDrag, GearingSpeedDragWithoutTireLeavesRpm) {
    Choose(4, {{1, "5000"}, {2, "100"}, {3, "0"}});
    w.TypeOutput(1, "3.73");
    w.GaugeNeedleMoved(2, 120);
    EXPECT_EQ(In(2), "120");
    EXPECT_EQ(In(1), "5000");
    EXPECT_EQ(Out(1), "3.73");
}

TEST_F(GaugeDrag, MphRpmDragToZeroShowsZeroSpeed) {
    Choose(5, {{1, "5000"}, {2, "3.73"}, {3, "26"}});
    w.ClickCalculate();
    ASSERT_EQ(Out(1), "103.72");
    w.GaugeNeedleMoved(1, 0);
    EXPECT_EQ(In(1), "0");
    EXPECT_EQ(Out(1), "0");
    EXPECT_EQ(Needle(2), 0.0);
    EXPECT_EQ(Out(2), "22.3"); // the calculation's guard fails: the rest stays
}

TEST_F(GaugeDrag, MphRpmDragBeforeAnyResultChangesOnlyRpm) {
    Choose(5, {{1, "5000"}, {2, "3.73"}, {3, "26"}});
    w.GaugeNeedleMoved(1, 0);
    EXPECT_EQ(In(1), "0");
    EXPECT_EQ(Out(1), "0.");
    EXPECT_EQ(Needle(2), 0.0);
    EXPECT_EQ(In(2), "3.73");
}

TEST_F(GaugeDrag, MphRpmDragWithGearZeroLeavesSpeed) {
    Choose(5, {{1, "5000"}, {2, "3.73"}, {3, "26"}});
    w.ClickCalculate();
    w.TypeInput(2, "0");
    w.GaugeNeedleMoved(1, 6);
    EXPECT_EQ(In(1), "6000");
    EXPECT_EQ(Out(1), "103.72");
}

TEST_F(GaugeDrag, MphRpmDragFollowedByTheCalculation) {
    Choose(5, {{1, "5000"}, {2, "3.73"}, {3, "26"}});
    w.ClickCalculate();
    w.GaugeNeedleMoved(1, 6);
    EXPECT_EQ(In(1), "6000");
    EXPECT_EQ(Out(1), "124.47");
    EXPECT_DOUBLE_EQ(Needle(2), 124.47);
}

// With the guard failing after the drag, the speed shown is the drag's own, worked out from the
// new engine speed: Int(6000 * 26 / (-1 * 336)) = Int(-464.29). Large enough that 335 or 337 in
// place of 336 shows a different number.
TEST_F(GaugeDrag, MphRpmDragWorksTheSpeedOutItself) {
    Choose(5, {{1, "5000"}, {2, "1"}, {3, "26"}});
    w.ClickCalculate();
    ASSERT_EQ(Out(1), "386.9");
    w.TypeInput(2, "-1");
    w.GaugeNeedleMoved(1, 6);
    EXPECT_EQ(In(1), "6000");
    EXPECT_EQ(Out(1), "-465");
    EXPECT_EQ(Needle(2), -465.0);
    EXPECT_EQ(Out(2), "83.3"); // no calculation ran
}

TEST_F(GaugeDrag, HeadFlowDragToZeroShowsZeroPower) {
    Choose(7, {{2, "200"}, {3, "4"}});
    w.ClickCalculate();
    ASSERT_EQ(Out(1), "206");
    w.GaugeNeedleMoved(5, 0.4);
    EXPECT_EQ(In(2), "0");
    EXPECT_EQ(Out(1), "0");
    EXPECT_EQ(Needle(4), 0.0);
}

TEST_F(GaugeDrag, HeadFlowDragBeforeAnyResultChangesOnlyFlow) {
    Choose(7, {{2, "200"}, {3, "4"}});
    w.GaugeNeedleMoved(5, 0);
    EXPECT_EQ(In(2), "0");
    EXPECT_EQ(Out(1), "0.");
    EXPECT_EQ(Needle(4), 0.0);
}

TEST_F(GaugeDrag, HeadFlowDragRecalculates) {
    Choose(7, {{2, "300"}, {3, "8"}});
    w.ClickCalculate();
    w.GaugeNeedleMoved(5, 200.7);
    EXPECT_EQ(In(2), "200");
    EXPECT_EQ(Out(1), "412");
    EXPECT_EQ(Needle(4), 412.0);
    EXPECT_EQ(Needle(5), 200.0);
}

// Likewise the power a head flow drag shows: Int(10 * 200 * 0.2575 * -8) / 10 = -412.
TEST_F(GaugeDrag, HeadFlowDragWorksThePowerOutItself) {
    Choose(7, {{2, "300"}, {3, "8"}});
    w.ClickCalculate();
    w.TypeInput(3, "-8");
    w.GaugeNeedleMoved(5, 200.7);
    EXPECT_EQ(In(2), "200");
    EXPECT_EQ(Out(1), "-412");
    EXPECT_EQ(Needle(4), -412.0);
}

TEST_F(GaugeDrag, EventsOnGaugesWithoutAnInputRoleChangeNothing) {
    struct Case {
        int n, g;
    } cases[] = {{8, 4}, {8, 2}, {8, 5}, {5, 2}, {1, 1}, {13, 2}, {10, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("calculator " + std::to_string(c.n) + " Car" + std::to_string(c.g));
        WindowModel m;
        m.SelectCalculator(c.n);
        for (int b = 1; b <= kInputBoxCount; ++b)
            m.TypeInput(b, "3");
        m.panel.Car[c.g].value = 4.5;
        const auto before = Snap(m.panel);
        m.GaugeMouseUp(c.g);
        m.GaugeNeedleMoved(c.g, 8.5);
        EXPECT_EQ(Snap(m.panel), before);
    }
}

TEST_F(GaugeDrag, NoCalculatorNoReaction) {
    for (int b = 1; b <= kInputBoxCount; ++b)
        w.TypeInput(b, "3");
    const auto before = Snap(w.panel);
    for (int g = 0; g <= kGaugeCount + 1; ++g) {
        w.GaugeMouseUp(g);
        w.GaugeNeedleMoved(g, 5.5);
    }
    EXPECT_EQ(Snap(w.panel), before);
}

TEST_F(GaugeDrag, AResultBeyondTheScaleIsShownUnchanged) {
    Choose(8, {{2, "1000"}, {3, "7877"}});
    w.ClickCalculate();
    EXPECT_EQ(Out(1), "1499.8");
    EXPECT_DOUBLE_EQ(Needle(4), 1499.8);
}

} // namespace
} // namespace cs
