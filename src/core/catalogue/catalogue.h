#pragma once
// The fifteen calculators: their buttons, and how the panel is laid out for each, after a
// selection (by unit system) and after a data file has been loaded (one caption set).

#include <optional>
#include <string_view>

#include "core/panel/panel.h"

namespace cs {

inline constexpr int kCalculatorCount = 15;

struct CalculatorButton {
    const char* caption; // the button caption, e.g. "Horsepower"
    int column;          // 1..3 in the button grid
    int row;             // 1..5
};

// By calculator number 1..15 (element 0 unused).
const CalculatorButton& CalculatorButtonFor(int n);

// The calculator named by a number "1".."15" or by its button caption in any letter case, with
// blanks or hyphens between words ("horsepower", "et-from-power", "Unit Conversion").
std::optional<int> CalculatorFromName(std::string_view name);

// The input boxes a calculator shows, in box order (1..6), and how many.
struct ShownBoxes {
    int boxes[6];
    int count;
};
ShownBoxes InputBoxesOf(int n);

// Lays the panel out for calculator n in the panel's unit system as a selection does: captions,
// which labels and boxes are shown, initial texts and options. The caller has already hidden
// everything and reset the texts; for n outside 1..15 nothing happens.
void LayOutSelection(Panel& panel, int n);

// Lays the panel out for calculator n as after a data file was loaded: its own caption set in
// both unit systems, no initial texts. For n outside 1..15 nothing happens.
void LayOutLoad(Panel& panel, int n);

} // namespace cs
