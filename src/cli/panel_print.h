#pragma once
// What the command line prints of a window model after a calculation or a load.

#include <ostream>

#include "core/window/window_model.h"

namespace cs {

// Plain: one line "Caption: text" for every shown output box, top to bottom, the caption being
// the box's label. JSON: one object on one line with the calculator, the unit system, all six
// input and three output texts as the window holds them (hidden boxes too), the captions of the
// shown boxes and the five needles:
// {"calculator": 8, "units": "english", "inputs": {"txtInput1": "0.", ...},
//  "outputs": {"txtOutput1": "471.2", ...}, "labels": {"txtInput2": "Torque", ...},
//  "gauges": {"Car1": 5.5, ...}}
void PrintPanel(const WindowModel& model, bool json, std::ostream& out);
void PrintPanelText(const WindowModel& model, std::ostream& out);
void PrintPanelJson(const WindowModel& model, std::ostream& out);

} // namespace cs
