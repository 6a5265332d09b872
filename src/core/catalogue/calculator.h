#pragma once
// The fifteen calculators, one record each: the button, how the panel is laid out after a
// selection and after a load, the input boxes the guard reads, each gauge's role and the formula.
// Everything the program does per calculator reads it from the record; a new calculator is one
// record in calculators.cpp and one formula in src/core/engine.

#include <array>
#include <cstdint>
#include <optional>

#include "core/engine/formulas.h"

namespace cs {

// By the number of its button, CalcSelet(1)..CalcSelet(15), which is also the number a data file
// stores and the panel's SelectedCalc holds.
enum class Calculator : std::int16_t {
    Displacement = 1,
    CompressionRatio,
    CompressionHeight,
    Gearing,
    Mph,
    PistonSpeed,
    HpFromHeadFlow,
    Horsepower,
    Rpm,
    EtFromPower,
    PowerFromMph,
    IntakeFlowCfm,
    InjectorSizing,
    MonthlyPayments,
    UnitConversion,
};

inline constexpr int kCalculatorCount = 15;

// The calculator buttons stand in a grid of kButtonColumns columns and as many rows as the
// calculators fill; each record names its cell (columns and rows count from 1). A calculator
// beyond a full grid opens a new row, and the window grows by it.
inline constexpr int kButtonColumns = 3;
inline constexpr int kButtonRows = (kCalculatorCount + kButtonColumns - 1) / kButtonColumns;

constexpr int NumberOf(Calculator c) {
    return static_cast<int>(c);
}

// The calculator with number n; none for a number outside 1..kCalculatorCount (a panel showing no
// calculator, or a data file's number that names none).
constexpr std::optional<Calculator> CalculatorNumbered(int n) {
    if (n < 1 || n > kCalculatorCount)
        return std::nullopt;
    return static_cast<Calculator>(n);
}

// One shown input after a selection: its box, its captions and initial texts (nullptr: the box
// keeps "0.").
struct InputRow {
    int box = 0;
    const char* english = nullptr;
    const char* metric = nullptr;
    const char* initEnglish = nullptr;
    const char* initMetric = nullptr;
};

// The panel after a selection, by unit system.
struct SelectionLayout {
    std::array<InputRow, 6> inputs{}; // in box order
    int inputCount = 0;
    std::array<const char*, 4> outEnglish{}; // by output box; nullptr: not shown
    std::array<const char*, 4> outMetric{};
    std::array<const char*, 4> englishHints{}; // by output box: a caption shown without its box
    const char* metricOutput3Input = nullptr;  // Metric: txtOutput3 becomes an input with this text
};

// The panel after a data file was loaded: one caption set for both unit systems.
struct LoadLayout {
    std::array<const char*, 7> inputs{};  // by box; nullptr: not shown
    std::array<const char*, 4> outputs{}; // by box; nullptr: not shown
};

// The three option buttons optqtr, opteight and Option1 that some calculators show; captions
// are set on every layout.
struct OptionButtons {
    std::array<const char*, 3> captions{}; // nullptr: the button stays hidden
    bool firstChosen = false;              // every layout chooses the first and clears the others
};

// What moving an input gauge's needle does besides writing the box and recalculating.
enum class DragRule : std::uint8_t {
    WriteBox,          // the box takes the value, the panel recalculates
    HoldRatioForRpm,   // Gearing, engine speed: the shown ratio is held, the road speed follows
    HoldRatioForSpeed, // Gearing, road speed: the shown ratio is held, the engine speed follows
    SpeedFollowsRpm,   // MPH, engine speed: a speed already shown follows at once
    PowerFollowsFlow,  // HP from Head Flow, flow: a power already shown follows at once
};

struct GaugeRole {
    int inputBox = 0; // the input box the gauge stands for; 0: not an input gauge
    bool output = false;
    DragRule drag = DragRule::WriteBox;
};

struct CalculatorRecord {
    Calculator id;
    const char* caption; // the button caption, e.g. "Horsepower"
    int column;          // 1..kButtonColumns in the button grid
    int row;             // 1..kButtonRows
    SelectionLayout selection;
    LoadLayout load;
    OptionButtons options;
    std::array<bool, 7> guarded;     // by input box: must read a finite number above 0 to calculate
    std::array<GaugeRole, 6> gauges; // Car1..Car5
    engine::Formula formula;

    // In Metric, txtOutput3 holds an input (the deck clearance of the Compression Ratio).
    bool HasMetricOutputInput() const { return selection.metricOutput3Input != nullptr; }
};

const CalculatorRecord& RecordOf(Calculator c);

// The records in button order.
const std::array<CalculatorRecord, kCalculatorCount>& AllCalculators();

} // namespace cs
