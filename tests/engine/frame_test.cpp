// What every calculation shares: a blank panel does nothing, a failed guard changes nothing, and a
// skipped step leaves its box as the previous run left it.
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/catalogue/catalogue.h"
#include "engine_case.h"

namespace cs::test {
namespace {

struct Outputs {
    std::array<std::string, 4> text;
    std::array<double, 6> needle;
};
Outputs Snapshot(const WindowModel& m) {
    Outputs o;
    for (int b = 1; b <= kOutputBoxCount; ++b)
        o.text[b] = m.panel.txtOutput[b].text;
    for (int g = 1; g <= kGaugeCount; ++g)
        o.needle[g] = m.panel.Car[g].value;
    return o;
}
void ExpectUnchanged(const Outputs& before, const WindowModel& m, const std::string& what) {
    for (int b = 1; b <= kOutputBoxCount; ++b)
        EXPECT_EQ(m.panel.txtOutput[b].text, before.text[b]) << what << ": txtOutput" << b;
    for (int g = 1; g <= kGaugeCount; ++g)
        EXPECT_EQ(m.panel.Car[g].value, before.needle[g]) << what << ": Car" << g;
}

TEST(Frame, BlankPanelCalculatesNothing) {
    for (bool metric : {false, true}) {
        WindowModel m;
        if (metric)
            m.ClickMetric();
        m.panel.Car[2].value = 33;
        const Outputs before = Snapshot(m);
        m.ClickCalculate();
        ExpectUnchanged(before, m, metric ? "metric" : "english");
        EXPECT_EQ(m.SelectedCalc(), 0);
    }
}

// The tests below reach a calculator only through the table of typical inputs: it holds every
// record of the catalogue once, fills every box the calculator shows, and names as guarded the
// boxes the record's guard reads (a calculator missing here would have its guard checked by
// nothing; a guard dropped from a record would go unnoticed).
TEST(Frame, TypicalInputsCoverEveryCalculator) {
    const std::vector<Typical>& table = TypicalInputs();
    for (const CalculatorRecord& r : AllCalculators()) {
        const int n = NumberOf(r.id);
        SCOPED_TRACE(r.caption);
        const auto entries =
            std::count_if(table.begin(), table.end(), [n](const Typical& t) { return t.calculator == n; });
        ASSERT_EQ(entries, 1) << "calculator " << n << " needs one row in TypicalInputs (engine_case.cpp)";
        const Typical& t =
            *std::find_if(table.begin(), table.end(), [n](const Typical& t) { return t.calculator == n; });
        EXPECT_EQ(static_cast<int>(t.inputs.size()), InputBoxesOf(n).count);
        std::set<int> guard;
        for (int b = 1; b <= kInputBoxCount; ++b)
            if (r.guarded[static_cast<std::size_t>(b)])
                guard.insert(b);
        EXPECT_EQ(std::set<int>(t.guardedBoxes.begin(), t.guardedBoxes.end()), guard);
    }
    EXPECT_EQ(static_cast<int>(table.size()), kCalculatorCount);
}

// Guarded boxes holding 0, a negative number, no leading number or a number too large for a
// double: nothing changes, in either unit system.
TEST(Frame, FailedGuardChangesNothing) {
    const std::vector<std::string> bad{"0", "0.", "-0", "-1", "-0.001", "", "abc", "x5", "1e400", "-1e400"};
    for (const Typical& calc : TypicalInputs()) {
        for (Units units : {Units::English, Units::Metric}) {
            for (int box : calc.guardedBoxes) {
                for (const std::string& text : bad) {
                    EngineCase c{.name = "calculator " + std::to_string(calc.calculator),
                                 .calculator = calc.calculator,
                                 .units = units,
                                 .inputs = calc.inputs};
                    WindowModel m = Prepare(c);
                    m.TypeInput(box, text);
                    const Outputs before = Snapshot(m);
                    m.ClickCalculate();
                    ExpectUnchanged(before, m,
                                    c.name + (units == Units::Metric ? " metric" : "") + ", box " +
                                        std::to_string(box) + " \"" + text + "\"");
                }
            }
        }
    }
}

// Boxes outside the guard are used as entered, 0 included (a dome of 0, a rate of 0, any
// conversion).
TEST(Frame, UnguardedZeroStillCalculates) {
    for (const Typical& calc : TypicalInputs()) {
        const ShownBoxes shown = InputBoxesOf(calc.calculator);
        for (int i = 0; i < shown.count; ++i) {
            const int box = shown.boxes[i];
            if (std::find(calc.guardedBoxes.begin(), calc.guardedBoxes.end(), box) != calc.guardedBoxes.end())
                continue;
            for (Units units : {Units::English, Units::Metric}) {
                EngineCase c{.calculator = calc.calculator, .units = units, .inputs = calc.inputs};
                WindowModel m = Prepare(c);
                m.TypeInput(box, "0");
                m.ClickCalculate();
                EXPECT_NE(m.panel.txtOutput[1].text, kPriorText[0])
                    << "calculator " << calc.calculator << ", box " << box << " at 0";
            }
        }
    }
}

// A skipped step keeps what the previous run showed; nothing else survives between runs.
TEST(Frame, SkippedStepKeepsThePreviousRunsText) {
    WindowModel m = Selected(4, Units::English);
    for (auto [box, text] : {std::pair{1, "6000"}, {2, "120"}, {3, "26"}})
        m.TypeInput(box, text);
    m.ClickCalculate();
    for (auto [box, text] : {std::pair{1, "100"}, {2, "200"}, {3, "5"}})
        m.TypeInput(box, text);
    m.ClickCalculate();
    EXPECT_EQ(m.panel.txtOutput[1].text, "0");
    EXPECT_EQ(m.panel.txtOutput[2].text, "25.9");
    EXPECT_EQ(m.panel.txtOutput[3].text, "293");
    EXPECT_DOUBLE_EQ(m.panel.Car[1].value, 0.1);
    EXPECT_DOUBLE_EQ(m.panel.Car[2].value, 200);
}

TEST(Frame, RepeatedRunsGiveTheSameResults) {
    for (const Typical& calc : TypicalInputs()) {
        for (Units units : {Units::English, Units::Metric}) {
            WindowModel m = Prepare({.calculator = calc.calculator, .units = units, .inputs = calc.inputs});
            m.ClickCalculate();
            const Outputs first = Snapshot(m);
            m.ClickCalculate();
            ExpectUnchanged(first, m, "calculator " + std::to_string(calc.calculator));
        }
    }
}

} // namespace
} // namespace cs::test
