// Calculations per second for each calculator, with typical inputs, run on the window model's
// panel as a click on "Calculate" or a needle drag runs them.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/catalogue/calculate.h"
#include "core/catalogue/catalogue.h"
#include "core/window/window_model.h"

namespace {

// One row gives one benchmark. The texts in inputs pair by position with the boxes that
// cs::InputBoxesOf lists for the calculator, so a row must not hold more texts than that list has
// boxes. An option of 0 leaves the model's own choice in place.
struct Typical {
    int calculator;
    bool metric;
    std::vector<std::string> inputs; // shown boxes in order
    int option = 0;
};

const std::vector<Typical> kTypical{
    {1, false, {"4", "3.48", "8"}},
    {1, true, {"86", "86", "4"}},
    {2, false, {"4.03", "3.48", "64", "4.1", "0.041", "5"}},
    {2, true, {"86", "86", "50", "87", "1.2", "0"}},
    {3, false, {"3.48", "5.7", "9.025"}},
    {4, false, {"6000", "120", "26"}},
    {5, false, {"6000", "3.73", "26"}},
    {6, false, {"3.48", "6500"}},
    {6, true, {"88.4", "6500"}},
    {7, false, {"250", "8"}},
    {8, false, {"450", "5500"}},
    {9, false, {"400", "350"}},
    {10, false, {"400", "3200"}},
    {11, false, {"120", "3000"}, 1},
    {12, false, {"6500", "350", "85"}},
    {12, true, {"7000", "2000", "90"}},
    {13, false, {"400", "8"}, 2},
    {14, false, {"20000", "6", "5"}},
    {15, false, {"1", "350", "5.7"}},
};

void Calculate(benchmark::State& state, const Typical& t) {
    cs::WindowModel model;
    if (t.metric)
        model.ClickMetric();
    else
        model.ClickEnglish();
    model.SelectCalculator(t.calculator);
    const cs::ShownBoxes shown = cs::InputBoxesOf(t.calculator);
    for (std::size_t i = 0; i < t.inputs.size(); ++i)
        model.TypeInput(shown.boxes[i], t.inputs[i]);
    if (t.option != 0)
        model.ChooseOption(t.option);
    // All clicks and typing are done before this loop, so only the calculation is timed. Each pass
    // works on the panel the previous pass left, with the same inputs.
    for (auto _ : state) {
        cs::Calculate(model.panel);
        benchmark::DoNotOptimize(model.panel);
    }
    // kIsRate divides the count by the elapsed time: 1,000,000 iterations in 2 s show as 500,000.
    state.counters["calculations/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The initializer runs before main, so the benchmarks are registered by the time the library runs
// them. It must stay below kTypical: objects in one source file are initialized in order, and the
// loop needs the finished vector.
const bool kRegistered = [] {
    for (const Typical& t : kTypical) {
        std::string name = std::string("Calculate/") + cs::RecordNumbered(t.calculator).caption +
                           (t.metric ? " (Metric)" : "");
        benchmark::RegisterBenchmark(name.c_str(), Calculate, t);
    }
    return true;
}();

} // namespace
