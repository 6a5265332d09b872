#pragma once
// The fifteen calculators by name and number, and how the panel is laid out for each, after a
// selection (by unit system) and after a data file has been loaded (one caption set). The facts
// come from the calculator records (calculator.h).

#include <optional>
#include <string>
#include <string_view>

#include "core/catalogue/calculator.h"
#include "core/panel/panel.h"

namespace cs {

// The record of the calculator numbered n, 1..kCalculatorCount; throws std::out_of_range for
// any other number.
const CalculatorRecord& RecordNumbered(int n);

// The calculator named by its number ("1".."15") or by its button caption in any letter case, with
// blanks or hyphens between whole words ("horsepower", "et-from-power", "Unit Conversion"); blanks
// around the name do not count. Nothing else names one: not "1-5", "-5", "et_from_power" or
// "etfrompower".
std::optional<int> CalculatorFromName(std::string_view name);

// The calculator's name as the command line writes it: its caption's words in lower case, joined
// by hyphens ("et-from-power").
std::string CalculatorCommandName(int n);

// The input boxes a calculator shows, in box order (1..6), and how many; none for a number that
// names no calculator.
struct ShownBoxes {
    int boxes[6];
    int count;
};
ShownBoxes InputBoxesOf(int n);

// Lays the panel out for calculator n in the panel's unit system as a selection does: captions,
// which labels and boxes are shown, initial texts and options. The caller has already hidden
// everything and reset the texts; for a number that names no calculator nothing happens.
void LayOutSelection(Panel& panel, int n);

// Lays the panel out for calculator n as after a data file was loaded: its own caption set in
// both unit systems, no initial texts. For a number that names no calculator nothing happens.
void LayOutLoad(Panel& panel, int n);

} // namespace cs
