// `cranksmith batch` throughput: JSON lines in, `calc --json` lines out, on one thread, with the
// reading, checking, calculating and printing that a real run does (no file or terminal).
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "cli/batch_command.h"

namespace {

// A mix over every calculator and both unit systems, with options and factors.
const std::vector<std::string> kLines{
    R"({"calculator": "displacement", "inputs": ["4", "3.48", "8"]})",
    R"({"calculator": 1, "metric": true, "inputs": ["86", "86", "4"]})",
    R"({"calculator": "compression-ratio", "inputs": ["4.03", "3.48", "64", "4.1", "0.041", "5"]})",
    R"({"calculator": 2, "metric": true, "inputs": ["86", "86", "50", "87", "1.2", "0"], "deck-clearance": "0.5"})",
    R"({"calculator": "compression height", "inputs": ["3.48", "5.7", "9.025"]})",
    R"({"calculator": "gearing", "inputs": ["6000", "120", "26"]})",
    R"({"calculator": "mph", "inputs": ["6000", "3.73", "26"]})",
    R"({"calculator": "piston-speed", "inputs": ["3.48", "6500"]})",
    R"({"calculator": "hp-from-head-flow", "inputs": ["250", "8"]})",
    R"({"calculator": "horsepower", "inputs": ["450", "5500"], "metric": false})",
    R"({"calculator": "rpm", "inputs": [400, 350]})",
    R"({"calculator": "et-from-power", "inputs": ["400", "3200"], "factors": "10100,9900,10000,10000"})",
    R"({"calculator": "power-from-mph", "inputs": ["120", "3000"], "option": "1/4 mile"})",
    R"({"calculator": "intake-flow-cfm", "inputs": ["6500", "350", "85"]})",
    R"({"calculator": "injector-sizing", "inputs": ["400", "8"], "option": "Turbo"})",
    R"({"calculator": "monthly-payments", "inputs": ["20000", "6", "5"]})",
    R"({"calculator": "unit-conversion", "inputs": ["1", "350", "5.7"]})",
};

// Standard output as a pipe or file sees it: bytes taken and counted, none kept.
class CountingBuffer : public std::streambuf {
public:
    std::size_t bytes = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
        bytes += static_cast<std::size_t>(n);
        return n;
    }
    int_type overflow(int_type c) override {
        ++bytes;
        return c;
    }
};

void BM_BatchLines(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::string input;
    for (std::size_t i = 0; i < count; ++i)
        input += kLines[i % kLines.size()] + "\n";
    CountingBuffer sink;
    std::ostream out(&sink);
    std::size_t errors = 0;
    for (auto _ : state) {
        std::istringstream in(input);
        sink.bytes = 0;
        errors += cs::RunBatch(in, out, cs::kUncalibrated);
        benchmark::DoNotOptimize(sink.bytes);
    }
    if (errors != 0)
        state.SkipWithError("a line gave an error");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
    state.counters["output_bytes_per_line"] = static_cast<double>(sink.bytes) / static_cast<double>(count);
}
BENCHMARK(BM_BatchLines)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
