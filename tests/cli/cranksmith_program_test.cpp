// The built program answers `calc --json` without a display, one calculator of each family.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "json_reader.h"

#ifndef CRANKSMITH_PROGRAM
#error "CRANKSMITH_PROGRAM names the built cranksmith executable"
#endif

namespace cs::test {
namespace {

struct ProgramRun {
    int status = -1;
    std::string out;
};

std::string ShellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the program with no display to talk to; stderr is dropped.
ProgramRun Program(const std::vector<std::string>& args) {
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + ShellQuoted(CRANKSMITH_PROGRAM);
    for (const auto& a : args)
        command += " " + ShellQuoted(a);
    command += " 2>/dev/null";
    ProgramRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return r;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;)
        r.out.append(buf, n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

struct ProgramCase {
    std::string family;
    std::vector<std::string> args; // after "calc --json"
    int calculator;
    std::string units;
    std::array<std::string, 3> outputs;
    std::array<double, 5> gauges;
};

TEST(CranksmithProgram, CalcJsonForEachFamily) {
    const std::vector<ProgramCase> cases{
        {"geometry",
         {"displacement", "4", "3.48", "8"},
         1,
         "english",
         {"349.8", "1.14", "43.7"},
         {0, 0, 0, 0, 0}},
        {"drivetrain",
         {"MPH", "6000", "3.73", "26"},
         5,
         "english",
         {"124.47", "26.8", "182"},
         {6, 124.47, 0, 0, 0}},
        {"power",
         {"et-from-power", "400", "3200"},
         10,
         "english",
         {"12.24 @ 110", "7.85 @ 88", "0."},
         {0, 110.000076246216, 0, 400, 0}},
        {"air and fuel",
         {"--metric", "Intake Flow CFM", "7000", "2000", "90"},
         12,
         "metric",
         {"222", "0.", "0."},
         {7, 0, 0, 0, 222}},
        {"finance and units",
         {"14", "20000", "6", "5"},
         14,
         "english",
         {"386.66", "3199.6", "23199.6"},
         {0, 0, 0, 0, 0}},
        {"unit conversion",
         {"unit-conversion", "--", "-1"},
         15,
         "english",
         {"0", "0", "-25.4"},
         {0, 0, 0, 0, 0}},
    };
    for (const ProgramCase& c : cases) {
        std::vector<std::string> args{"calc", "--json"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun r = Program(args);
        ASSERT_EQ(r.status, 0) << c.family;
        const Json j = JsonReader::Parse(r.out);
        EXPECT_EQ(j["calculator"].Number(), c.calculator) << c.family;
        EXPECT_EQ(j["units"].String(), c.units) << c.family;
        EXPECT_EQ(j["inputs"].Object().size(), 6u) << c.family;
        for (int o = 1; o <= 3; ++o)
            EXPECT_EQ(j["outputs"]["txtOutput" + std::to_string(o)].String(), c.outputs[o - 1]) << c.family;
        for (int g = 1; g <= 5; ++g)
            EXPECT_EQ(j["gauges"]["Car" + std::to_string(g)].Number(), c.gauges[g - 1])
                << c.family << " Car" << g;
    }
}

TEST(CranksmithProgram, BadUsageExitsWithTwo) {
    const ProgramRun r = Program({"calc", "no-such-calculator"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
}

} // namespace
} // namespace cs::test
