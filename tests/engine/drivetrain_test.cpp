// Gearing, MPH and Piston Speed: engine speed on Car1 in thousands, road speed on Car2.
#include <gtest/gtest.h>

#include "engine_case.h"

namespace cs::test {
namespace {

class Drivetrain : public ::testing::TestWithParam<EngineCase> {};
TEST_P(Drivetrain, ShowsResultsAndNeedles) {
    ExpectCase(GetParam());
}

std::vector<EngineCase> DrivetrainCases() {
    // Gearing and MPH keep MPH and inches in Metric too.
    std::vector<EngineCase> cases = InBothUnits({
        // Tire rotations come from the shown ratio 3.86, not from 3.869...
        {.name = "gearing",
         .calculator = 4,
         .inputs = {"6000", "120", "26"},
         .outputs = {"3.86", "25.9", "176"},
         .gauges = {6, 120, kKept, kKept, kKept}},
        // A ratio below 0.01 shows "0"; the tire rotations then divide by zero and keep their text.
        {.name = "gearing ratio below a hundredth",
         .calculator = 4,
         .inputs = {"100", "200", "5"},
         .outputs = {"0", "was2", "293"},
         .gauges = {0.1, 200, kKept, kKept, kKept}},
        // Feet per second and the speed needle follow the shown, truncated speed.
        {.name = "mph",
         .calculator = 5,
         .inputs = {"6000", "3.73", "26"},
         .outputs = {"124.47", "26.8", "182"},
         .gauges = {6, 124.47, kKept, kKept, kKept}},
    });
    cases.push_back({.name = "piston speed english",
                     .calculator = 6,
                     .inputs = {"3.48", "6500"},
                     .outputs = {"3770", "62.8", "was3"},
                     .gauges = {6.5, kKept, kKept, kKept, kKept}});
    // 88.4 mm is 3.48031496062992 in through 15 digits; the second box is metres per minute.
    cases.push_back({.name = "piston speed metric",
                     .calculator = 6,
                     .units = Units::Metric,
                     .inputs = {"88.4", "6500"},
                     .outputs = {"3770", "1149.1", "was3"},
                     .gauges = {6.5, kKept, kKept, kKept, kKept}});
    cases.push_back({.name = "piston speed metric stroke not wholly a number",
                     .calculator = 6,
                     .units = Units::Metric,
                     .inputs = {"88.4x", "6500"},
                     .outputs = {"0", "0", "was3"},
                     .gauges = {6.5, kKept, kKept, kKept, kKept}});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, Drivetrain, ::testing::ValuesIn(DrivetrainCases()),
                         [](const auto& info) { return CaseName(info.param); });

} // namespace
} // namespace cs::test
