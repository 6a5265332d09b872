// Every seed input of the fuzz targets, run through the same checks the fuzzers make.
#include "fuzz_checks.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The check returns an empty string for an input that passes; any other text fails the test and is
// printed with the seed's name.
struct Target {
    const char* folder;
    std::string (*check)(std::string_view);
};

// Binary mode keeps line endings and other bytes as stored. A file that cannot be opened reads as
// empty.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SeedCorpus : public testing::TestWithParam<Target> {};

TEST_P(SeedCorpus, EverySeedPassesTheChecks) {
    const fs::path folder = fs::path(CS_FUZZ_CORPUS_DIR) / GetParam().folder;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // Directory order is unspecified, so sorting makes failures appear in the same order on each
    // run.
    std::sort(files.begin(), files.end());
    // Without this an empty folder would pass with nothing checked.
    ASSERT_FALSE(files.empty()) << "no seeds in " << folder;
    for (const fs::path& file : files) {
        const std::string bytes = ReadFile(file);
        EXPECT_EQ(GetParam().check(bytes), "") << file.filename();
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, SeedCorpus,
                         testing::Values(Target{"fuzz_parse_number", cs::fuzz::CheckParseNumber},
                                         Target{"fuzz_data_file", cs::fuzz::CheckDataFile},
                                         Target{"fuzz_settings_file", cs::fuzz::CheckSettingsFile},
                                         Target{"fuzz_batch_lines", cs::fuzz::CheckBatchLines}),
                         [](const testing::TestParamInfo<Target>& info) {
                             // The folder name becomes part of the test name, so it may hold only
                             // letters, digits and underscores and must be unique.
                             return std::string(info.param.folder);
                         });

} // namespace
