// Reading a data file and the settings file at the size limit, and the refusals just over it:
// time per read, and the heap a read holds at its peak (peak_heap_bytes, counted by replacing the
// global operator new). A file at the limit must read well under a second with under 10 MB extra.
//
//   build/bench/fileio/bench_file_read

#include "core/datafile/data_file.h"
#include "core/fileio/bounded_read.h"
#include "core/settings/ini_settings_file.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <new>
#include <unistd.h>

namespace {

std::atomic<std::size_t> gLive{0};
std::atomic<std::size_t> gPeak{0};

void Count(std::size_t size) {
    const std::size_t live = gLive += size;
    std::size_t peak = gPeak.load();
    while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
    }
}

} // namespace

// malloc_usable_size counts a block the same on the way in and out.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    Count(::malloc_usable_size(block));
    return block;
}

void operator delete(void* p) noexcept {
    if (!p)
        return;
    gLive -= ::malloc_usable_size(p);
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

namespace fs = std::filesystem;

fs::path MakeFile(const std::string& name, const std::string& bytes) {
    const fs::path file = fs::temp_directory_path() / ("cs-bench-" + std::to_string(::getpid()) + "-" + name);
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

// The costliest data file of its size: one line with no line end, every byte one that becomes
// three in UTF-8, which the reading rules copy into all six boxes.
std::string WorstDataFile(std::size_t size) {
    return std::string(size, '\x80');
}

std::string TypicalDataFileAtLimit(std::size_t size) {
    std::string bytes =
        "Cranksmith Calculator Data File\r\nVersion 2.20j\r\n 8 \r\n450\r\n5500\r\n0.\r\n0.\r\n0.\r\n0.\r\n";
    bytes.resize(size, 'z');
    return bytes;
}

template <class Read> void MeasureRead(benchmark::State& state, const fs::path& file, Read read) {
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = gLive.load();
        gPeak = before;
        auto result = read(file);
        benchmark::DoNotOptimize(result);
        peak = std::max(peak, gPeak.load() - before);
    }
    state.counters["peak_heap_bytes"] = static_cast<double>(peak);
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(file));
    fs::remove(file);
}

void BM_LoadDataFile_WorstAtLimit(benchmark::State& state) {
    MeasureRead(state, MakeFile("worst.dat", WorstDataFile(cs::kMaxUserFileBytes)),
                [](const fs::path& f) { return cs::LoadDataFile(f); });
}
BENCHMARK(BM_LoadDataFile_WorstAtLimit)->Unit(benchmark::kMillisecond);

void BM_LoadDataFile_TypicalHeadAtLimit(benchmark::State& state) {
    MeasureRead(state, MakeFile("typical.dat", TypicalDataFileAtLimit(cs::kMaxUserFileBytes)),
                [](const fs::path& f) { return cs::LoadDataFile(f); });
}
BENCHMARK(BM_LoadDataFile_TypicalHeadAtLimit)->Unit(benchmark::kMillisecond);

void BM_LoadDataFile_RefusedOverLimit(benchmark::State& state) {
    const fs::path file = MakeFile("over.dat", "");
    fs::resize_file(file, 100u * 1024 * 1024);
    MeasureRead(state, file, [](const fs::path& f) { return cs::LoadDataFile(f); });
}
BENCHMARK(BM_LoadDataFile_RefusedOverLimit)->Unit(benchmark::kMillisecond);

void BM_LoadDataFile_DevZero(benchmark::State& state) {
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = gLive.load();
        gPeak = before;
        benchmark::DoNotOptimize(cs::LoadDataFile("/dev/zero"));
        peak = std::max(peak, gPeak.load() - before);
    }
    state.counters["peak_heap_bytes"] = static_cast<double>(peak);
}
BENCHMARK(BM_LoadDataFile_DevZero)->Unit(benchmark::kMillisecond);

void BM_ReadSettingsFile_AtLimit(benchmark::State& state) {
    std::string bytes = "[INI_FILE]\r\netfactor=10350\r\n";
    while (bytes.size() + 80 < cs::kMaxUserFileBytes)
        bytes += "filler=" + std::string(70, 'f') + "\r\n";
    bytes.resize(cs::kMaxUserFileBytes, ';');
    MeasureRead(state, MakeFile("CSCalc.INI", bytes), [](const fs::path& f) {
        return cs::IniSettingsFile(f).Read("INI_FILE", "mphfactor", "10000");
    });
}
BENCHMARK(BM_ReadSettingsFile_AtLimit)->Unit(benchmark::kMillisecond);

} // namespace
