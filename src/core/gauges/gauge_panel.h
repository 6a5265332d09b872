#pragma once
// The five gauges' roles in each calculator, their resets and unit scales, and what dragging an
// input gauge's needle does to the panel.

#include "core/panel/panel.h"

namespace cs {

// The input box an input gauge stands for in calculator n, or 0 when gauge g (1..5) is not an
// input gauge there.
int GaugeInputBox(int n, int g);
// Whether gauge g shows an output of calculator n.
bool IsOutputGauge(int n, int g);

// Grey borders, then no dragging, then (when resetValues) needles at 0; each property is written
// to Car1..Car5 before the next.
void ResetGauges(Panel& panel, bool resetValues);
// Input gauges get the input colour and dragging, output gauges the output colour.
void MarkGaugeRoles(Panel& panel, int n);
// Power, torque and flow scales for the unit system, with those three needles at 0.
void SetUnitScales(Panel& panel, bool english);
// The gauges of the ET from Power panel that the tutorial and calibration set up (first part,
// before the panel is cleared) and their roles (after SelectedCalc is ET from Power).
void ResetGaugesForEtFromPower(Panel& panel);
void MarkEtFromPowerGauges(Panel& panel);

// Engine speed is shown in thousands on Car1; every other gauge shows its value unscaled.
inline double GaugeScale(int g) {
    return g == 1 ? 1000.0 : 1.0;
}

// A mouse button released over gauge g: its box takes the needle's value as a whole number and the
// needle rests on it. Nothing happens for a gauge that is not an input of the calculator shown.
void GaugeMouseUp(Panel& panel, int g);
// The user moved gauge g's needle (its value already holds the new position): the box takes the
// value and the panel recalculates, holding the gear ratio or updating the shown result where
// the calculator asks for it.
void GaugeNeedleMoved(Panel& panel, int g);

} // namespace cs
