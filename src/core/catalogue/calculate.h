#pragma once
// The calculation: the selected calculator's formula in the chosen unit system, run on the
// panel's boxes when its guard holds. It writes only output box texts and gauge values.

#include "core/catalogue/calculator.h"
#include "core/panel/panel.h"

namespace cs {

// Runs calculator panel.SelectedCalc when its guard holds (every guarded input box reads a finite
// number above 0); Unit Conversion has no guard; a number that names no calculator changes
// nothing. Each step stands alone: a step whose result is not a finite double (a division by
// zero, an overflow, a Metric text that is not wholly a number) is skipped, the box or gauge it
// would have written keeps its content, and the value it would have set counts as 0 afterwards.
void Calculate(Panel& panel);

// The two ET/MPH texts of ET from Power from the HP and weight boxes and the four factors, as the
// calibration bars recompute them: only txtOutput1 and txtOutput2 change, no gauge.
void CalculateEtTexts(Panel& panel);

// Whether calculator c's guard holds on the panel's input boxes.
bool GuardHolds(const Panel& panel, Calculator c);

} // namespace cs
