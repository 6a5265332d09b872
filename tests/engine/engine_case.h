#pragma once
// One calculation as the window runs it: choose a calculator in a unit system, type the inputs
// into the boxes it shows, press Calculate, and compare every output box and gauge.

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/window/window_model.h"

namespace cs::test {

enum class Units { English, Metric };

// The texts and needles a case puts in the outputs before calculating, so that a box or gauge the
// calculation does not write is seen to keep its content.
inline const std::array<std::string, 3> kPriorText{"was1", "was2", "was3"};
inline constexpr double kKept = -7.25;

struct EngineCase {
    std::string name{};
    int calculator = 0;
    Units units = Units::English;
    std::vector<std::string> inputs{};    // into the shown input boxes, in box order
    std::array<std::string, 3> outputs{}; // txtOutput1..3 afterwards, exactly
    std::array<double, 5> gauges{kKept, kKept, kKept, kKept, kKept}; // Car1..Car5 afterwards
    int option = 0;                    // 1 optqtr, 2 opteight, 3 Option1; 0 leaves the selection's
    std::optional<std::string> deck{}; // txtOutput3 of the Metric Compression Ratio
    std::array<double, 4> factors{10000, 10000, 10000, 10000}; // etfactor, mphfactor, etfactor8, mphfactor8
};

inline std::ostream& operator<<(std::ostream& os, const EngineCase& c) {
    return os << c.name;
}

// A model with calculator n selected in the unit system, the way the window gets there.
inline WindowModel Selected(int n, Units units) {
    WindowModel m;
    if (units == Units::Metric)
        m.ClickMetric();
    else
        m.ClickEnglish();
    m.SelectCalculator(n);
    return m;
}

// Selects, types, marks the outputs with kPriorText / kKept (the Metric Compression Ratio's deck
// box keeps its own text) and leaves the model ready for ClickCalculate.
WindowModel Prepare(const EngineCase& c);

// Prepare, ClickCalculate, then EXPECT every output text and gauge value.
void ExpectCase(const EngineCase& c);

// The same case in the other unit system, for calculators whose formulas are shared.
EngineCase InMetric(EngineCase c);
std::vector<EngineCase> InBothUnits(std::vector<EngineCase> english);

// Good inputs for every calculator (in shown box order) and the boxes its guard reads.
struct Typical {
    int calculator;
    std::vector<std::string> inputs;
    std::vector<int> guardedBoxes;
};
const std::vector<Typical>& TypicalInputs();

// A gtest-safe name: letters, digits and underscores.
std::string CaseName(const EngineCase& c);

} // namespace cs::test
