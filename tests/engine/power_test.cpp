// HP from Head Flow, Horsepower, RPM, ET from Power and Power from MPH: the same formulas in both
// unit systems; the calibration factors scale only the ET/MPH texts, never a needle.
#include <gtest/gtest.h>

#include "core/numbers/numbers.h"
#include "engine_case.h"

namespace cs::test {
namespace {

class Power : public ::testing::TestWithParam<EngineCase> {};
TEST_P(Power, ShowsResultsAndNeedles) {
    ExpectCase(GetParam());
}

constexpr double kSpeed400On3200 = 110.000076246216; // the quarter-mile speed through 15 digits
constexpr double kSpeed500On3000 = 121.070738102662;

std::vector<EngineCase> PowerCases() {
    return InBothUnits({
        {.name = "hp from head flow",
         .calculator = 7,
         .inputs = {"250", "8"},
         .outputs = {"515", "was2", "was3"},
         .gauges = {kKept, kKept, kKept, 515, 250}},
        {.name = "horsepower",
         .calculator = 8,
         .inputs = {"450", "5500"},
         .outputs = {"471.2", "was2", "was3"},
         .gauges = {5.5, kKept, 450, 471.2, kKept}},
        {.name = "rpm",
         .calculator = 9,
         .inputs = {"400", "350"},
         .outputs = {"6002", "was2", "was3"},
         .gauges = {6.002, kKept, 350, 400, kKept}},
        {.name = "et from power",
         .calculator = 10,
         .inputs = {"400", "3200"},
         .outputs = {"12.24 @ 110", "7.85 @ 88", "was3"},
         .gauges = {kKept, kSpeed400On3200, kKept, 400, kKept}},
        // Calibration lengthens the quarter-mile time by 1 % and lowers its speed by 1 %; the
        // eighth-mile text and the needles stay.
        {.name = "et from power calibrated",
         .calculator = 10,
         .inputs = {"400", "3200"},
         .outputs = {"12.37 @ 108.9", "7.85 @ 88", "was3"},
         .gauges = {kKept, kSpeed400On3200, kKept, 400, kKept},
         .factors = {10100, 9900, 10000, 10000}},
        {.name = "et from power 500 hp",
         .calculator = 10,
         .inputs = {"500", "3000"},
         .outputs = {"11.12 @ 121", "7.13 @ 96.8", "was3"},
         .gauges = {kKept, kSpeed500On3000, kKept, 500, kKept}},
        {.name = "et from power zero factors",
         .calculator = 10,
         .inputs = {"400", "3200"},
         .outputs = {"0 @ 0", "0 @ 0", "was3"},
         .gauges = {kKept, kSpeed400On3200, kKept, 400, kKept},
         .factors = {0, 0, 0, 0}},
        {.name = "power from mph quarter",
         .calculator = 11,
         .inputs = {"120", "3000"},
         .outputs = {"486", "was2", "was3"},
         .gauges = {kKept, 120, kKept, 486, kKept},
         .option = 1},
        // An eighth-mile speed is 0.8 of the quarter's: 88 MPH back to the 400 HP it came from.
        {.name = "power from mph eighth",
         .calculator = 11,
         .inputs = {"88", "3200"},
         .outputs = {"400", "was2", "was3"},
         .gauges = {kKept, 88, kKept, 400, kKept},
         .option = 2},
        {.name = "power from mph zero factor",
         .calculator = 11,
         .inputs = {"120", "3000"},
         .outputs = {"0", "was2", "was3"},
         .gauges = {kKept, 120, kKept, 0, kKept},
         .option = 1,
         .factors = {10000, 0, 10000, 10000}},
        {.name = "power from mph eighth zero factor",
         .calculator = 11,
         .inputs = {"88", "3200"},
         .outputs = {"0", "was2", "was3"},
         .gauges = {kKept, 88, kKept, 0, kKept},
         .option = 2,
         .factors = {10000, 10000, 10000, 0}},
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, Power, ::testing::ValuesIn(PowerCases()),
                         [](const auto& info) { return CaseName(info.param); });

// Power from MPH inverts ET from Power: the trap speed shown for a power gives that power back,
// within the truncation of the shown speed, for both distances and calibrated factors.
TEST(PowerRoundTrip, PowerFromShownTrapSpeed) {
    struct Trip {
        double hp, weight;
        std::array<double, 4> factors;
    };
    for (const Trip& t :
         {Trip{400, 3200, {10000, 10000, 10000, 10000}}, Trip{650, 3600, {10000, 10000, 10000, 10000}},
          Trip{300, 2800, {10300, 9700, 9800, 10200}}}) {
        for (int distance : {1, 2}) {
            WindowModel et = Selected(10, Units::English);
            et.panel.etfactor = t.factors[0];
            et.panel.mphfactor = t.factors[1];
            et.panel.etfactor8 = t.factors[2];
            et.panel.mphfactor8 = t.factors[3];
            et.TypeInput(2, std::to_string(static_cast<int>(t.hp)));
            et.TypeInput(3, std::to_string(static_cast<int>(t.weight)));
            et.ClickCalculate();
            const std::string& text = et.panel.txtOutput[distance].text;
            const std::string speed = text.substr(text.find(" @ ") + 3);

            WindowModel back = Selected(11, Units::English);
            back.panel.mphfactor = t.factors[1];
            back.panel.mphfactor8 = t.factors[3];
            back.ChooseOption(distance);
            back.TypeInput(1, speed);
            back.TypeInput(2, std::to_string(static_cast<int>(t.weight)));
            back.ClickCalculate();
            // The exponent 0.333333 and the truncated speed keep it within 1.5 %.
            EXPECT_NEAR(ParseNumber(back.panel.txtOutput[1].text), t.hp, t.hp * 0.015)
                << t.hp << " hp, distance " << distance << ", speed " << speed;
        }
    }
}

} // namespace
} // namespace cs::test
