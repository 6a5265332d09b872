// Intake Flow CFM (engine speed on Car1, flow on Car5) and Injector Sizing (no needle).
#include <gtest/gtest.h>

#include "engine_case.h"

namespace cs::test {
namespace {

class AirFuel : public ::testing::TestWithParam<EngineCase> {};
TEST_P(AirFuel, ShowsResultsAndNeedles) {
    ExpectCase(GetParam());
}

std::vector<EngineCase> AirFuelCases() {
    std::vector<EngineCase> cases{
        {.name = "intake flow english",
         .calculator = 12,
         .inputs = {"6500", "350", "85"},
         .outputs = {"559", "was2", "was3"},
         .gauges = {6.5, kKept, kKept, kKept, 559}},
        {.name = "intake flow metric",
         .calculator = 12,
         .units = Units::Metric,
         .inputs = {"7000", "2000", "90"},
         .outputs = {"222", "was2", "was3"},
         .gauges = {7, kKept, kKept, kKept, 222}},
        // The displacement must be wholly a number in Metric: no flow, but the RPM needle moves.
        {.name = "intake flow metric displacement not wholly a number",
         .calculator = 12,
         .units = Units::Metric,
         .inputs = {"7000", "2000cc", "90"},
         .outputs = {"0", "was2", "was3"},
         .gauges = {7, kKept, kKept, kKept, 0}},
    };
    // The pounds-per-hour box is written before the cc/min box; both are the same in Metric.
    for (auto& c : InBothUnits({
             {.name = "injectors as selected are NA",
              .calculator = 13,
              .inputs = {"400", "8"},
              .outputs = {"328", "31.25", "was3"}},
             {.name = "injectors NA",
             .calculator = 13,
             .inputs = {"400", "8"},
             .outputs = {"328", "31.25", "was3"},
             .option = 1},
             {.name = "injectors turbo",
             .calculator = 13,
             .inputs = {"400", "8"},
             .outputs = {"393", "37.5", "was3"},
             .option = 2},
             {.name = "injectors supercharged",
             .calculator = 13,
             .inputs = {"400", "8"},
             .outputs = {"410", "39.06", "was3"},
             .option = 3},
             {.name = "injectors NA 46.875 truncated",
             .calculator = 13,
             .inputs = {"300", "4"},
             .outputs = {"492", "46.87", "was3"},
             .option = 1},
         }))
        cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, AirFuel, ::testing::ValuesIn(AirFuelCases()),
                         [](const auto& info) { return CaseName(info.param); });

} // namespace
} // namespace cs::test
