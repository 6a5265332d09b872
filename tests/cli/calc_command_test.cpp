// `cranksmith calc` in-process: reading the words, the usage errors, and what it prints.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/catalogue/catalogue.h"
#include "core/cli/calc_command.h"
#include "json_reader.h"

namespace cs::test {
namespace {

struct Result {
    int status;
    std::string out, err;
};

Result Calc(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCalcCommand(args, out, err);
    return {status, out.str(), err.str()};
}

Json CalcJson(std::vector<std::string> args) {
    args.insert(args.begin(), "--json");
    const Result r = Calc(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return JsonReader::Parse(r.out);
}

// Plain output: every shown output box as "Caption: text", nothing else.
TEST(CalcCommand, PrintsShownOutputs) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const std::vector<Case> cases{
        {{"horsepower", "450", "5500"}, "Calculated Horsepower: 471.2\n"},
        {{"1", "4", "3.48", "8"},
         "Engine Cubic Inches: 349.8\nBore / Stroke: 1.14\nCubic Inches per Cyl.: 43.7\n"},
        {{"1", "--metric", "86", "86"},
         "Engine Displacement (cc's): 1998.22\nBore / Stroke Ratio: 1\nDisplacement (cc's) per Cylinder: "
         "499.55\n"},
        // The Metric Compression Ratio shows its deck clearance box as an output box.
        {{"compression-ratio", "--metric", "86", "86", "50", "87", "1.2", "0"},
         "Comp Ratio: 9.32\nBore / Stroke: 1\nDeck Clearance: 0.5\n"},
        // The two hints of Intake Flow stand in labels whose boxes are hidden: not printed.
        {{"Intake Flow CFM", "6500", "350", "85"}, "Carburetor CFM Required: 559\n"},
        {{"10", "400", "3200"},
         "Calculated ET/MPH (1/4 Mile): 12.24 @ 110\nCalculated ET/MPH (1/8 Mile): 7.85 @ 88\n"},
        // A failed guard prints the boxes as the selection left them.
        {{"rpm", "0", "350"}, "Calculated RPM: 0.\n"},
        {{"6", "--metric", "88.4", "6500"},
         "Average Piston Speed (ft / min): 3770\nAverage Piston Speed (meters / min): 1149.1\n"},
    };
    for (const Case& c : cases) {
        const Result r = Calc(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[0];
        EXPECT_EQ(r.err, "");
    }
}

TEST(CalcCommand, NamesTheCalculatorByNumberOrCaption) {
    const std::vector<std::pair<std::string, int>> names{
        {"8", 8},
        {"horsepower", 8},
        {"HORSEPOWER", 8},
        {"et-from-power", 10},
        {"ET From Power", 10},
        {"Unit Conversion", 15},
        {"unit-conversion", 15},
        {"15", 15},
        {"1", 1},
        {"hp-from-head-flow", 7},
        {"intake flow cfm", 12},
    };
    for (const auto& [name, n] : names) {
        const auto parsed = ParseCalcCommand(std::vector<std::string>{name});
        ASSERT_TRUE(std::holds_alternative<CalcRequest>(parsed)) << name;
        EXPECT_EQ(std::get<CalcRequest>(parsed).calculator, n) << name;
    }
}

// Options may stand anywhere before "--"; after it every word is an input.
TEST(CalcCommand, OptionsAnywhereBeforeTheEnd) {
    const auto parsed = ParseCalcCommand(std::vector<std::string>{
        "--json", "13", "400", "--metric", "--option=opteight", "--factors", "1,2,3,4", "--", "--metric"});
    ASSERT_TRUE(std::holds_alternative<CalcRequest>(parsed)) << std::get<UsageError>(parsed).message;
    const auto& r = std::get<CalcRequest>(parsed);
    EXPECT_EQ(r.calculator, 13);
    EXPECT_TRUE(r.json);
    EXPECT_TRUE(r.metric);
    EXPECT_EQ(r.option, 2);
    EXPECT_EQ(r.factors, (std::array<double, 4>{1, 2, 3, 4}));
    EXPECT_EQ(r.inputs, (std::vector<std::string>{"400", "--metric"}));
}

TEST(CalcCommand, JsonHoldsEveryBoxAndNeedle) {
    const Json j = CalcJson({"8", "450", "5500"});
    EXPECT_EQ(j["calculator"].Number(), 8);
    EXPECT_EQ(j["units"].String(), "english");
    const std::vector<std::string> inputs{"0.", "450", "5500", "0.", "0.", "0."};
    ASSERT_EQ(j["inputs"].Object().size(), 6u);
    for (int b = 1; b <= 6; ++b)
        EXPECT_EQ(j["inputs"]["txtInput" + std::to_string(b)].String(), inputs[b - 1]);
    ASSERT_EQ(j["outputs"].Object().size(), 3u);
    EXPECT_EQ(j["outputs"]["txtOutput1"].String(), "471.2");
    EXPECT_EQ(j["outputs"]["txtOutput2"].String(), "0."); // hidden, as the selection left it
    EXPECT_EQ(j["outputs"]["txtOutput3"].String(), "0.");
    const std::vector<double> gauges{5.5, 0, 450, 471.2, 0};
    ASSERT_EQ(j["gauges"].Object().size(), 5u);
    for (int g = 1; g <= 5; ++g)
        EXPECT_EQ(j["gauges"]["Car" + std::to_string(g)].Number(), gauges[g - 1]);
    ASSERT_EQ(j.Object().size(), 5u);
}

// The needles read back to the very same double.
TEST(CalcCommand, JsonGaugesReadBackExactly) {
    const Json j = CalcJson({"et-from-power", "400", "3200"});
    EXPECT_EQ(j["gauges"]["Car2"].Number(), 110.000076246216);
    EXPECT_EQ(j["gauges"]["Car4"].Number(), 400);
    const Json rpm = CalcJson({"rpm", "437", "351"});
    EXPECT_EQ(rpm["outputs"]["txtOutput1"].String(), "6538");
    EXPECT_EQ(rpm["gauges"]["Car1"].Number(), 6538.0 / 1000);
}

TEST(CalcCommand, UnitsAndMissingInputs) {
    // Missing inputs keep the selection's texts: "4" cylinders in Metric, "8" in English.
    const Json metric = CalcJson({"displacement", "--metric", "86", "86"});
    EXPECT_EQ(metric["units"].String(), "metric");
    EXPECT_EQ(metric["inputs"]["txtInput3"].String(), "4");
    EXPECT_EQ(metric["outputs"]["txtOutput1"].String(), "1998.22");
    const Json english = CalcJson({"hp from head flow", "250"});
    EXPECT_EQ(english["inputs"]["txtInput3"].String(), "8");
    EXPECT_EQ(english["outputs"]["txtOutput1"].String(), "515");
}

// Texts go into the boxes exactly as given, and "--" lets one start with "-".
TEST(CalcCommand, InputsExactlyAsGiven) {
    const Json j = CalcJson({"unit-conversion", "--", "-1", " 350 ", "5.7 l"});
    EXPECT_EQ(j["inputs"]["txtInput1"].String(), "-1");
    EXPECT_EQ(j["inputs"]["txtInput2"].String(), " 350 ");
    EXPECT_EQ(j["inputs"]["txtInput3"].String(), "5.7 l");
    EXPECT_EQ(j["outputs"]["txtOutput1"].String(), "347.8");
    EXPECT_EQ(j["outputs"]["txtOutput2"].String(), "5.7");
    EXPECT_EQ(j["outputs"]["txtOutput3"].String(), "-25.4");
    const Json odd = CalcJson({"15", "1", "\"q\"\\\t\xc3\xa9\xe2\x82\xac\xf0\x9f\x94\xa7"});
    EXPECT_EQ(odd["inputs"]["txtInput2"].String(), "\"q\"\\\t\xc3\xa9\xe2\x82\xac\xf0\x9f\x94\xa7");
}

TEST(CalcCommand, OptionsDeckAndFactors) {
    struct Case {
        std::vector<std::string> args;
        int box;
        std::string text;
    };
    const std::vector<Case> cases{
        {{"13", "400"}, 1, "328"},
        {{"13", "400", "--option", "opteight"}, 1, "393"},
        {{"13", "400", "--option", "OPTION1"}, 2, "39.06"},
        {{"13", "--metric", "400", "8", "--option=optqtr"}, 2, "31.25"},
        {{"power-from-mph", "120", "3000", "--option", "optqtr"}, 1, "486"},
        {{"power-from-mph", "88", "3200", "--option", "opteight"}, 1, "400"},
        {{"2", "--metric", "86", "86", "50", "87", "1.2", "0", "--deck-clearance", ""}, 1, "9.74"},
        {{"2", "--metric", "86", "86", "50", "87", "1.2", "0", "--deck-clearance", ""}, 3, ""},
        {{"2", "--metric", "--deck-clearance=0.5", "86", "86", "50", "87", "1.2", "0"}, 1, "9.32"},
        {{"10", "400", "3200", "--factors", "10100,9900,10000,10000"}, 1, "12.37 @ 108.9"},
        {{"10", "400", "3200", "--factors", "10100,9900,10000,10000"}, 2, "7.85 @ 88"},
        {{"10", "400", "3200", "--factors", "0,0,0,0"}, 1, "0 @ 0"},
        {{"11", "120", "3000", "--option", "optqtr", "--factors", "10000,0,10000,10000"}, 1, "0"},
    };
    for (const Case& c : cases) {
        const Json j = CalcJson(c.args);
        EXPECT_EQ(j["outputs"]["txtOutput" + std::to_string(c.box)].String(), c.text)
            << c.args[0] << " " << c.args.back();
    }
}

// Bad usage: exit status 2, nothing on out, one line on err naming the problem.
TEST(CalcCommand, UsageErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string names;
    };
    const std::vector<Case> cases{
        {{}, "no calculator"},
        {{"--json"}, "no calculator"},
        {{"foo"}, "unknown calculator 'foo'"},
        {{"0"}, "unknown calculator '0'"},
        {{"16"}, "unknown calculator '16'"},
        {{"8", "1", "2", "3"}, "too many inputs"},
        {{"2", "1", "2", "3", "4", "5", "6", "7"}, "too many inputs"},
        {{"8", "--option", "optqtr"}, "no option buttons"},
        {{"11", "--option", "Option1"}, "no option Option1"},
        {{"13", "--option", "turbo"}, "unknown option button 'turbo'"},
        {{"13", "--option"}, "--option needs a value"},
        {{"2", "--deck-clearance", "1"}, "--deck-clearance"},
        {{"1", "--metric", "--deck-clearance", "1"}, "--deck-clearance"},
        {{"10", "--factors", "1,2,3"}, "malformed --factors '1,2,3'"},
        {{"10", "--factors", "1,2,3,4,5"}, "malformed --factors"},
        {{"10", "--factors", "1,,3,4"}, "malformed --factors"},
        {{"10", "--factors", "a,b,c,d"}, "malformed --factors"},
        {{"10", "--factors", "1,2,3,1e400"}, "malformed --factors"},
        {{"10", "--factors"}, "--factors needs a value"},
        {{"15", "-1"}, "unknown option '-1' (put -- before"},
        {{"8", "--verbose"}, "unknown option '--verbose'"},
    };
    for (const Case& c : cases) {
        const Result r = Calc(c.args);
        const std::string what = c.args.empty() ? "(no words)" : c.args[0];
        EXPECT_EQ(r.status, 2) << what;
        EXPECT_EQ(r.out, "") << what;
        EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

// The help lists every calculator with the labels the window shows in both unit systems.
TEST(CalcCommand, HelpListsCalculatorsWithTheirInputs) {
    const Result r = Calc({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (int n = 1; n <= kCalculatorCount; ++n)
        EXPECT_NE(r.out.find(CalculatorButtonFor(n).caption), std::string::npos) << n;
    for (const char* line :
         {"English: Bore (in), Stroke (in), # of Cyl [8]", "Metric:  Bore(mm), Stroke(mm), # of Cyl [4]",
          "English: Torque, RPM", "Metric:  HP, Wt (lbs)", "English: Flywheel HP, Weight (lb)",
          "Metric:  Max RPM, Disp (cc), VE (%)", "English: Engine HP, # of Inj's [8]", "Deck Clearance [0.5]",
          "opteight \"Turbo\"", "Option1 \"SuperCharged\""})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    EXPECT_EQ(Calc({"8", "--help"}).out, r.out);
}

} // namespace
} // namespace cs::test
