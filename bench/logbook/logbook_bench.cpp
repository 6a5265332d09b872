// The logbook at size: a CSV of 100,000 runs over 50 cars imported into a fresh logbook, against the
// sqlite3 shell's .import of the same file into a plain table (goal: at most 2x); and a prediction
// for one car in that book against the same prediction in a logbook of only its 20 runs (goal: at
// most 1.5x: one car's work must not grow with the book).
//
// The big book's first car has exactly the 20 runs of the small book; the other 49 cars share the
// remaining 99,980 (about 2,040 each). BM_PredictBusyCar predicts for one of those, for scale.
// All times are wall-clock (the shell is a child process); the prediction is timed on an open
// logbook, from the query of the car's runs to the finished backtest.
//
//   build/bench/logbook/bench_logbook                  (needs the sqlite3 command for the shell case)

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

#include "core/logbook/exchange.h"
#include "core/logbook/logbook.h"

namespace {

namespace fs = std::filesystem;
using namespace cs::logbook;

constexpr int kRuns = 100000;
constexpr int kCars = 50;
constexpr int kSmallRuns = 20;

std::string CarName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "Car %02d", i);
    return name;
}

// Run i of a car: a date in a season, air over a summer's range, figures on a line plus noise.
Run MakeRun(std::mt19937& random, const std::string& car, int i) {
    std::uniform_real_distribution<double> temperature(45.0, 100.0), pressure(28.6, 30.3),
        humidity(5.0, 95.0);
    std::normal_distribution<double> noise(0.0, 0.03);
    RunInput r;
    r.car = car;
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02dT%02d:%02d", 2000 + i / 2000, 1 + i / 28 % 12, 1 + i % 28,
                  10 + i % 12, i % 60);
    r.date = date;
    r.track = i % 3 == 0 ? "Cordova" : "Dragway 42";
    r.lane = i % 2 ? Lane::Left : Lane::Right;
    r.air.temperature = temperature(random);
    r.air.pressure = pressure(random);
    r.air.humidity = humidity(random);
    r.times.reaction = 0.5 + noise(random);
    r.times.sixty = 1.7 + noise(random);
    r.times.et8 = 7.2 + noise(random);
    r.times.mph8 = 95.0 + 10 * noise(random);
    r.times.et = 11.3 + noise(random);
    r.times.mph = 118.0 + 10 * noise(random);
    r.dialIn = 11.35;
    RunCheck check = CheckAndForm(r);
    Run run = std::move(check.run.value());
    return run;
}

struct Fixture {
    fs::path folder;
    std::string csv;   // the big book as CSV
    std::string big;   // a logbook made from it
    std::string small; // a logbook of the first car's 20 runs
    std::string scratch;
    std::unique_ptr<Logbook> bigBook, smallBook;

    Fixture() {
        folder = fs::temp_directory_path() / ("cs-bench-logbook-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        std::mt19937 random(2026);
        std::vector<Run> runs;
        runs.reserve(kRuns);
        for (int i = 0; i < kSmallRuns; ++i)
            runs.push_back(MakeRun(random, CarName(0), i));
        std::vector<Run> smallRuns = runs;
        for (int i = kSmallRuns; i < kRuns; ++i)
            runs.push_back(MakeRun(random, CarName(1 + i % (kCars - 1)), i));
        for (std::size_t i = 0; i < runs.size(); ++i)
            runs[i].id = static_cast<std::int64_t>(i + 1);
        csv = (folder / "runs.csv").string();
        std::ofstream(csv, std::ios::binary) << RunsCsv(runs);
        big = (folder / "big.sqlite").string();
        small = (folder / "small.sqlite").string();
        scratch = (folder / "scratch.sqlite").string();
        {
            Logbook book(big, OpenMode::Create);
            ImportCsvFile(book, csv);
        }
        {
            Logbook book(small, OpenMode::Create);
            ImportCsv(book, RunsCsv(smallRuns));
        }
        bigBook = std::make_unique<Logbook>(big, OpenMode::Existing);
        smallBook = std::make_unique<Logbook>(small, OpenMode::Existing);
    }
    ~Fixture() {
        bigBook.reset();
        smallBook.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void RemoveScratch() const {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            fs::remove(scratch + suffix);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

const cs::weather::TrackAir kToday{.temperature = 88.0, .pressure = 29.2, .humidity = 55.0};

// Open (create) a logbook, import the file, close it (the close folds the write-ahead log in).
void BM_ImportCsv(benchmark::State& state) {
    const Fixture& f = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        f.RemoveScratch();
        state.ResumeTiming();
        Logbook book(f.scratch, OpenMode::Create);
        benchmark::DoNotOptimize(ImportCsvFile(book, f.csv).ids.size());
    }
    state.counters["runs_per_s"] = benchmark::Counter(kRuns, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The sqlite3 shell's .import of the same file into a fresh database: one plain table of text
// columns named by the header, no indexes, no checks, the shell's default rollback journal.
void BM_SqliteShellImport(benchmark::State& state) {
    const Fixture& f = Shared();
    const std::string command = "sqlite3 '" + f.scratch + "' '.import --csv " + f.csv + " runs'";
    if (std::system("command -v sqlite3 >/dev/null") != 0) {
        state.SkipWithError("no sqlite3 command (Debian package sqlite3)");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        f.RemoveScratch();
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("sqlite3 .import failed");
            return;
        }
    }
    state.counters["runs_per_s"] = benchmark::Counter(kRuns, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SqliteShellImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_PredictSmallBook(benchmark::State& state) {
    Logbook& book = *Shared().smallBook;
    for (auto _ : state)
        benchmark::DoNotOptimize(book.Predict(CarName(0), kToday));
}
BENCHMARK(BM_PredictSmallBook)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PredictBigBook(benchmark::State& state) {
    Logbook& book = *Shared().bigBook;
    for (auto _ : state)
        benchmark::DoNotOptimize(book.Predict(CarName(0), kToday));
}
BENCHMARK(BM_PredictBigBook)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PredictBusyCar(benchmark::State& state) {
    Logbook& book = *Shared().bigBook;
    for (auto _ : state)
        benchmark::DoNotOptimize(book.Predict(CarName(7), kToday));
    state.counters["runs"] = static_cast<double>(book.Predict(CarName(7), kToday).runsUsed);
}
BENCHMARK(BM_PredictBusyCar)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
