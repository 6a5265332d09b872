// The built program's `calc --save` and `load` with data files: a file that remembers its units and
// option comes back in them, and hostile paths end at once with a clear message.

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_run.h"
#include "temp_folder.h"

namespace cs::test {
namespace {

// Runs the built program through the shell and returns its exit status and output. The display
// variables are removed so that no run can depend on a desktop session. If the program hangs,
// timeout ends it after 20 seconds with status 124, which fails the status checks below. Because
// stderr is merged into stdout, error messages can be read from the same text.
ProgramRun Program(const std::vector<std::string>& args) {
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 " + ShellQuoted(CRANKSMITH_PROGRAM);
    for (const auto& a : args)
        command += " " + ShellQuoted(a);
    return RunShell(command + " 2>&1");
}

TEST(DataFileProgram, AMetricTurboFileLoadsMetricAndTurbo) {
    test::TempFolder folder;
    const std::string file = (folder / "turbo.dat").string();
    const ProgramRun saved =
        Program({"calc", "injector-sizing", "--metric", "--option", "opteight", "500", "4", "--save", file});
    ASSERT_EQ(saved.status, 0) << saved.out;
    EXPECT_TRUE(test::ReadBytes(file).ends_with("0.\r\nUnits=Metric\r\nOption=opteight\r\n"));

    const ProgramRun loaded = Program({"load", file, "--json"});
    ASSERT_EQ(loaded.status, 0) << loaded.out;
    EXPECT_NE(loaded.out.find("\"units\": \"metric\""), std::string::npos) << loaded.out;
    // Only the turbo option gives these numbers: 500 / 4 = 125 per cylinder, times 0.75 is 93.75,
    // and times 10.5 is 984.375, shown as 984. Had the option been lost, the naturally aspirated
    // 0.625 would give 78.125.
    EXPECT_NE(loaded.out.find("\"txtOutput1\": \"984\""), std::string::npos) << loaded.out;
    EXPECT_NE(loaded.out.find("\"txtOutput2\": \"93.75\""), std::string::npos) << loaded.out;

    const ProgramRun text = Program({"load", file});
    ASSERT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("Inj Size(cc/min): 984"), std::string::npos) << text.out;
}

TEST(DataFileProgram, AMetricDisplacementFileLoadsInMetric) {
    test::TempFolder folder;
    const std::string file = (folder / "m.dat").string();
    const ProgramRun english = Program({"calc", "displacement", "--metric", "86", "86", "4", "--json"});
    ASSERT_EQ(Program({"calc", "displacement", "--metric", "86", "86", "4", "--save", file}).status, 0);
    const ProgramRun loaded = Program({"load", file, "--json"});
    ASSERT_EQ(loaded.status, 0) << loaded.out;
    // Compares from "outputs" to the end, so anything earlier in the two JSON texts may differ. If
    // the key is absent, substr throws and the test fails.
    const auto outputs = [](const std::string& json) { return json.substr(json.find("\"outputs\"")); };
    EXPECT_EQ(outputs(loaded.out), outputs(english.out));
    // 1998227 is 86 x 86 x 86 x 3.14159, the figure that comes out when the millimetres are taken
    // as inches.
    EXPECT_EQ(loaded.out.find("1998227"), std::string::npos) << loaded.out;
}

TEST(DataFileProgram, HostilePathsEndAtOnceWithAClearMessage) {
    test::TempFolder folder;
    const std::string pipe = (folder / "p.dat").string();
    // Opening a pipe that has no partner normally blocks, and /dev/zero never ends, so these paths
    // would hang a program that simply opened and read them.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"load", "/dev/zero"}, "cranksmith load: /dev/zero is not a calculator data file: it is a device\n"},
        {{"load", pipe}, "cranksmith load: " + pipe + " is not a calculator data file: it is a named pipe\n"},
        {{"calc", "horsepower", "450", "5500", "--save", pipe},
         "cranksmith calc: Cannot write " + pipe + ": it is a named pipe, not a regular file\n"},
        {{"load", (folder / "new\nline.dat").string()},
         "cranksmith load: Cannot open " + (folder / "new\\nline.dat").string() +
             ": No such file or directory\n"},
    };
    for (const auto& [args, message] : cases) {
        const ProgramRun r = Program(args);
        EXPECT_EQ(r.status, 1) << args.back();
        EXPECT_EQ(r.out, message);
    }
    // The refused save must also leave the pipe in place, not replace it with a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

} // namespace
} // namespace cs::test
