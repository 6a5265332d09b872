/*
 * Holds the fixed data behind each calculator and hands it out by number. The table is a
 * compile-time constant, so nothing fills it at start-up and no caller can change it. Layout code
 * takes captions, boxes and initial texts from a record, while the calculation first tests the
 * record's guard flags and then runs its formula. Two compile-time checks walk the finished table:
 * one proves that position follows calculator number, which the lookup relies on when it subtracts
 * one, and the other proves that the buttons do not overlap in the grid.
 */
#include "core/catalogue/calculator.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace cs {
namespace {

// The guard's boxes, by box number.
constexpr std::array<bool, 7> Guard(std::initializer_list<int> boxes) {
    // Boxes count from 1, so slot 0 is spare and stays false. Boxes not listed also stay false,
    // which means their content cannot stop a calculation.
    std::array<bool, 7> guarded{};
    // Guard({2, 3}) sets slots 2 and 3 only, and listing a box twice changes nothing. The table is
    // evaluated at compile time, so a box number outside the array breaks the build instead of
    // writing past its end.
    for (int b : boxes)
        guarded[static_cast<std::size_t>(b)] = true;
    return guarded;
}

// Each record in field order: the calculator, its button (caption, column, row), the selection
// layout (inputs, their count, English and Metric output captions, English hints, the Metric
// deck clearance box), the load layout (input and output captions by box), the option buttons,
// the guarded input boxes, the gauges' roles (by gauge; none given: every gauge idle) and the
// formula. The load layout gives the gasket bore box of Compression Ratio "Gsk Bore", in the
// style of the other unit-free captions.
#define SAME(x) x, x
// Arrays indexed by box or gauge begin with an unused entry, hence the leading nullptr or {};
// entries left off the end are nullptr or idle. Selection inputs are packed instead: each row
// names its box, and the count after them must equal the number of rows. Piston Speed has rows for
// boxes 2 and 3 and a count of 2; a count of 1 would leave RPM hidden, and 3 would reach a default
// row for box 0. SAME fills the English and Metric captions with one text, and a pair such as "8",
// "4" is the English, then the Metric initial text.
constexpr std::array<CalculatorRecord, kCalculatorCount> kCalculators{{
    {Calculator::Displacement,
     "Displacement",
     1,
     1,
     {{{{1, "Bore (in)", "Bore(mm)", nullptr, nullptr},
        {2, "Stroke (in)", "Stroke(mm)", nullptr, nullptr},
        {3, "# of Cyl", "# of Cyl", "8", "4"}}},
      3,
      {nullptr, "Engine Cubic Inches", "Bore / Stroke", "Cubic Inches per Cyl."},
      {nullptr, "Engine Displacement (cc's)", "Bore / Stroke Ratio", "Displacement (cc's) per Cylinder"}},
     {{nullptr, "Bore", "Stroke", "# of Cyl"},
      {nullptr, "Engine Cubic Inches", "Bore / Stroke", "Cubic Inches per Cyl."}},
     {},
     Guard({1, 2, 3}),
     {},
     engine::Displacement},
    {Calculator::CompressionRatio,
     "Compression Ratio",
     1,
     2,
     {{{{1, "Bore (in)", "Bore(mm)", nullptr, nullptr},
        {2, "Stroke (in)", "Stroke(mm)", nullptr, nullptr},
        {3, "Chbr cc's", "Cbr cc's", nullptr, nullptr},
        {4, "Gsk Bore (in)", "Gsk B(mm)", nullptr, nullptr},
        {5, "Gsk+Deck (in)", "Gsk T(mm)", nullptr, nullptr},
        {6, "Dome cc's", "Dome cc's", nullptr, nullptr}}},
      6,
      {nullptr, "Comp Ratio", "Bore / Stroke", "Cu. In. per Cyl"},
      {nullptr, "Comp Ratio", "Bore / Stroke", "Deck Clearance"},
      {},
      "0.5"},
     {{nullptr, "Bore", "Stroke", "Cbr cc's", "Gsk Bore", "Gsk Thk", "Dome cc's"},
      {nullptr, "Comp Ratio", "Bore / Stroke", "Cu. In. per Cyl"}},
     {},
     Guard({1, 2, 3, 4, 5}),
     {},
     engine::CompressionRatio},
    {Calculator::CompressionHeight,
     "Compression Height",
     1,
     3,
     {{{{1, "Stroke (in)", "Stroke(mm)", nullptr, nullptr},
        {2, "Rod L (in)", "Rod L(mm)", nullptr, nullptr},
        {3, "Deck H (in)", "Deck(mm)", nullptr, nullptr}}},
      3,
      {nullptr, "Calculated Compression Height", nullptr, nullptr},
      {nullptr, "Calculated Compression Height (mm)", nullptr, nullptr}},
     {{nullptr, "Stroke", "Rod Len.", "Deck Ht."}, {nullptr, "Calculated Compression Height"}},
     {},
     Guard({1, 2, 3}),
     {},
     engine::CompressionHeight},
    {Calculator::Gearing,
     "Gearing",
     1,
     4,
     {{{{1, SAME("RPM"), nullptr, nullptr},
        {2, SAME("MPH"), nullptr, nullptr},
        {3, "Tire Dia (in)", "Tire Ht (in)", nullptr, nullptr}}},
      3,
      {nullptr, "Calculated Gear Ratio", "Tire rotations (per second)", "Vehicle Speed (feet per second)"},
      {nullptr, "Calculated Gear Ratio", "Tire rotations (per second)", "Vehicle Speed (feet per second)"}},
     {{nullptr, "RPM", "MPH", "Tire Dia."},
      {nullptr, "Calculated Gear Ratio", "Tire rotations (per second)", "Vehicle Speed (feet per second)"}},
     {},
     Guard({1, 2, 3}),
     {{{},
       {.inputBox = 1, .drag = DragRule::HoldRatioForRpm},
       {.inputBox = 2, .drag = DragRule::HoldRatioForSpeed}}}, // Car1 RPM, Car2 MPH
     engine::Gearing},
    {Calculator::Mph,
     "MPH",
     1,
     5,
     {{{{1, SAME("RPM"), nullptr, nullptr},
        {2, SAME("Gear"), nullptr, nullptr},
        {3, "Tire Dia (in)", "Tire Ht (in)", nullptr, nullptr}}},
      3,
      {nullptr, "Calculated MPH", "Tire rotations (per second)", "Vehicle Speed (feet per second)"},
      {nullptr, "Calculated MPH", "Tire rotations (per second)", "Vehicle Speed (feet per second)"}},
     {{nullptr, "RPM", "Gear", "Tire Dia."},
      {nullptr, "Calculated MPH", "Tire rotations (per second)", "Vehicle Speed (feet per second)"}},
     {},
     Guard({1, 2, 3}),
     {{{}, {.inputBox = 1, .drag = DragRule::SpeedFollowsRpm}, {.output = true}}}, // Car1 RPM; Car2 out
     engine::Mph},
    {Calculator::PistonSpeed,
     "Piston Speed",
     2,
     1,
     {{{{2, "Stroke (in)", "Stroke(mm)", nullptr, nullptr}, {3, SAME("RPM"), nullptr, nullptr}}},
      2,
      {nullptr, "Average Piston Speed (ft / min)", "Average Piston Speed (ft / sec)", nullptr},
      {nullptr, "Average Piston Speed (ft / min)", "Average Piston Speed (meters / min)", nullptr}},
     {{nullptr, nullptr, "Stroke", "RPM"},
      {nullptr, "Average Piston Speed (ft / min)", "Average Piston Speed (ft / sec)"}},
     {},
     Guard({2, 3}),
     {{{}, {.inputBox = 3}}}, // Car1 RPM
     engine::PistonSpeed},
    {Calculator::HpFromHeadFlow,
     "HP from Head Flow",
     2,
     3,
     {{{{2, SAME("Head Flow"), nullptr, nullptr}, {3, SAME("# of Cyl"), "8", "4"}}},
      2,
      {nullptr, "Estimated Flywheel Peak HP", nullptr, nullptr},
      {nullptr, "Approximate Estimate for Peak HP", nullptr, nullptr}},
     {{nullptr, nullptr, "Head Flow", "# of Cyl"}, {nullptr, "Approximate Estimate for Peak HP"}},
     {},
     Guard({2, 3}),
     {{{}, {}, {}, {}, {.output = true}, {.inputBox = 2, .drag = DragRule::PowerFollowsFlow}}}, // Car5 flow;
                                                                                                // Car4 out
     engine::HpFromHeadFlow},
    {Calculator::Horsepower,
     "Horsepower",
     2,
     2,
     {{{{2, SAME("Torque"), nullptr, nullptr}, {3, SAME("RPM"), nullptr, nullptr}}},
      2,
      {nullptr, "Calculated Horsepower", nullptr, nullptr},
      {nullptr, "Calculated Horsepower", nullptr, nullptr}},
     {{nullptr, nullptr, "Torque", "RPM"}, {nullptr, "Calculated Horsepower"}},
     {},
     Guard({2, 3}),
     {{{}, {.inputBox = 3}, {}, {.inputBox = 2}, {.output = true}}}, // Car1 RPM, Car3 torque; Car4 out
     engine::Horsepower},
    {Calculator::Rpm,
     "RPM",
     2,
     4,
     {{{{2, SAME("HP"), nullptr, nullptr}, {3, SAME("Torque"), nullptr, nullptr}}},
      2,
      {nullptr, "Calculated RPM", nullptr, nullptr},
      {nullptr, "Calculated RPM", nullptr, nullptr}},
     {{nullptr, nullptr, "HP", "Torque"}, {nullptr, "Calculated RPM"}},
     {},
     Guard({2, 3}),
     {{{}, {.output = true}, {}, {.inputBox = 3}, {.inputBox = 2}}}, // Car3 torque, Car4 HP; Car1 out
     engine::Rpm},
    {Calculator::EtFromPower,
     "ET from Power",
     2,
     5,
     {{{{2, "Flywheel HP", "HP", nullptr, nullptr}, {3, "Weight (lb)", "Wt (lbs)", nullptr, nullptr}}},
      2,
      {nullptr, "Calculated ET/MPH (1/4 Mile)", "Calculated ET/MPH (1/8 Mile)", nullptr},
      {nullptr, "Calculated ET/MPH (1/4 Mile)", "Calculated ET/MPH (1/8 Mile)", nullptr}},
     {{nullptr, nullptr, "HP", "Weight"},
      {nullptr, "Calculated ET/MPH (1/4 Mile)", "Calculated ET/MPH (1/8 Mile)"}},
     {},
     Guard({2, 3}),
     {{{}, {}, {.output = true}, {}, {.inputBox = 2}}}, // Car4 HP; Car2 out
     engine::EtFromPower},
    {Calculator::PowerFromMph,
     "Power from MPH",
     3,
     1,
     {{{{1, SAME("MPH"), nullptr, nullptr}, {2, "Weight (lb)", "Wt (lbs)", nullptr, nullptr}}},
      2,
      {nullptr, "Calculated Flywheel Horsepower", nullptr, nullptr},
      {nullptr, "Calculated Horsepower", nullptr, nullptr}},
     {{nullptr, "MPH", "Weight"}, {nullptr, "Calculated Horsepower"}},
     {{"1/4 mile", "1/8 mile"}},
     Guard({1, 2}),
     {{{}, {}, {.inputBox = 1}, {}, {.output = true}}}, // Car2 MPH; Car4 out
     engine::PowerFromMph},
    {Calculator::IntakeFlowCfm,
     "Intake Flow CFM",
     3,
     2,
     {{{{1, SAME("Max RPM"), nullptr, nullptr},
        {2, "Cu. In.", "Disp (cc)", nullptr, nullptr},
        {3, SAME("VE (%)"), nullptr, nullptr}}},
      3,
      {nullptr, "Carburetor CFM Required", nullptr, nullptr},
      {nullptr, "Intake Flow CFM Required", nullptr, nullptr},
      {nullptr, nullptr, "Full Race Engine VE=95-100+", "Stock VE=85, Modified VE=90-95"}},
     {{nullptr, "Max RPM", "Cu. In.", "VE (%)"}, {nullptr, "Carburetor CFM Required"}},
     {},
     Guard({1, 2, 3}),
     {{{}, {.inputBox = 1}, {}, {}, {}, {.output = true}}}, // Car1 RPM; Car5 out
     engine::IntakeFlowCfm},
    {Calculator::InjectorSizing,
     "Injector Sizing",
     3,
     3,
     {{{{1, SAME("Engine HP"), nullptr, nullptr}, {2, SAME("# of Inj's"), "8", "4"}}},
      2,
      {nullptr, "Inj Size(cc/min)", "Inj Size(#/hr)", nullptr},
      {nullptr, "Inj Size(cc/min)", "Inj Size(#/hr)", nullptr}},
     {{nullptr, "Engine HP", "# of Inj's"}, {nullptr, "Inj Size(cc/min)", "Inj Size(#/hr)"}},
     {{"NA", "Turbo", "SuperCharged"}, true},
     Guard({1, 2}),
     {{{}, {}, {}, {}, {.inputBox = 1}}}, // Car4 HP
     engine::InjectorSizing},
    {Calculator::MonthlyPayments,
     "Monthly Payments",
     3,
     4,
     {{{{1, SAME("Loan Amt"), nullptr, nullptr},
        {2, SAME("Rate (%)"), nullptr, nullptr},
        {3, SAME("Years"), nullptr, nullptr}}},
      3,
      {nullptr, "Monthly Payment", "Total Interest", "Total Paid"},
      {nullptr, "Monthly Payment", "Total Interest", "Total Paid"}},
     {{nullptr, "Loan Amt", "Rate (%)", "Years"},
      {nullptr, "Monthly Payment", "Total Interest", "Total Paid"}},
     {},
     Guard({1, 3}),
     {},
     engine::MonthlyPayments},
    {Calculator::UnitConversion,
     "Unit Conversion",
     3,
     5,
     {{{{1, SAME("Inches"), nullptr, nullptr},
        {2, SAME("Cu. In."), nullptr, nullptr},
        {3, SAME("Liter"), nullptr, nullptr}}},
      3,
      {nullptr, "Cubic Inches", "Liter", "mm"},
      {nullptr, "Cubic Inches", "Liter", "mm"}},
     {{nullptr, "Inches", "Cu. In.", "Liter"}, {nullptr, "Cubic Inches", "Liter", "mm"}},
     {},
     Guard({}),
     {},
     engine::UnitConversion},
}};
#undef SAME

// Record n - 1 is calculator n.
constexpr bool InNumberOrder() {
    // Numbers start at 1 and array positions at 0, so HpFromHeadFlow, number 7, must sit at index
    // 6. The order is that of the numbers, not of the grid: Horsepower is number 8 yet stands a
    // row above number 7.
    for (int n = 1; n <= kCalculatorCount; ++n)
        if (NumberOf(kCalculators[static_cast<std::size_t>(n - 1)].id) != n)
            return false;
    return true;
}
// Stops the build when records are swapped, since a lookup would otherwise return another
// calculator's captions and formula. It also catches a raised kCalculatorCount without a new
// record: the missing entry is zero-filled, and its id 0 matches no number.
static_assert(InNumberOrder());

// Every button stands in a cell of the grid, and no two in the same one.
constexpr bool CellsInGridOnce() {
    // One flag per cell, all free at first. With 15 calculators in 3 columns there are (15 + 3 -
    // 1) / 3 = 5 rows, so 15 cells.
    std::array<bool, kButtonColumns * kButtonRows> used{};
    for (const CalculatorRecord& r : kCalculators) {
        // This range test has to come before the index is computed. Column 4 of row 1 would give
        // index 3, which is really column 1 of row 2, and row 0 would give an index below zero.
        if (r.column < 1 || r.column > kButtonColumns || r.row < 1 || r.row > kButtonRows)
            return false;
        // Cells are numbered row by row from 0: column 2, row 2 gives (2 - 1) * 3 + 2 - 1 = 4. It
        // is a reference so that marking the cell below changes the array and not a copy.
        bool& cell = used[static_cast<std::size_t>((r.row - 1) * kButtonColumns + r.column - 1)];
        // The flag is already set only if an earlier record claimed the same cell.
        if (cell)
            return false;
        cell = true;
    }
    // Empty cells are not an error. Today 15 records in 15 separate cells fill the grid, but a
    // sixteenth would make six rows and leave two cells free.
    return true;
}
static_assert(CellsInGridOnce(), "a calculator's button lies outside the grid or shares a cell");

} // namespace

// Returns a reference to the table itself, which lives as long as the program, so callers may keep
// references to its records. Searching by name walks it in this order and takes the first match.
const std::array<CalculatorRecord, kCalculatorCount>& AllCalculators() {
    return kCalculators;
}

// Finds a record by position without searching, and throws std::out_of_range for a value that
// names no calculator. The reference stays valid for the whole run.
const CalculatorRecord& RecordOf(Calculator c) {
    const int n = NumberOf(c);
    // An enum variable can hold a number without an enumerator, for example after a cast, and
    // indexing with it would read outside the table. Calculate and the layout functions convert
    // the panel's number through CalculatorNumbered first, so there an unknown number does nothing
    // and never reaches this throw.
    if (n < 1 || n > kCalculatorCount)
        throw std::out_of_range("no calculator numbered " + std::to_string(n));
    // Correct only because InNumberOrder holds: Gearing is number 4 and is read from index 3.
    return kCalculators[static_cast<std::size_t>(n - 1)];
}

} // namespace cs
