#pragma once
// The small step machinery the formula families share. A value is "unset" (0) unless the step
// that sets it produced a finite double; an output is written only from a finite value.

#include <cmath>
#include <optional>
#include <string>

#include "core/numbers/numbers.h"
#include "core/panel/panel.h"

namespace cs::engine {

inline bool Finite(double v) {
    return std::isfinite(v);
}

// Sets var to v when v is finite; otherwise the step is skipped and var keeps its value.
inline void Set(double& var, double v) {
    if (Finite(v))
        var = v;
}
inline void Set(double& var, std::optional<double> v) {
    if (v && Finite(*v))
        var = *v;
}

// Writes FormatNumber(v) into a box when v is finite.
inline void Show(Control& box, double v) {
    if (Finite(v))
        box.text = FormatNumber(v);
}

// Sets a gauge's needle when v is finite.
inline void Needle(Gauge& g, double v) {
    if (Finite(v))
        g.value = v;
}

// The number in an input or output box, read with the leading-number parse.
inline double In(const Panel& p, int n) {
    return ParseNumber(p.txtInput[n].text);
}
inline double Out(const Panel& p, int n) {
    return ParseNumber(p.txtOutput[n].text);
}

void Geometry(Panel& p, int n, bool english);   // 1 Displacement, 2 Compression Ratio, 3 Compression Height
void Drivetrain(Panel& p, int n, bool english); // 4 Gearing, 5 MPH, 6 Piston Speed
void Power(Panel& p, int n, bool english);      // 7 HP from Head Flow .. 11 Power from MPH
void AirFuel(Panel& p, int n, bool english);    // 12 Intake Flow CFM, 13 Injector Sizing
void Finance(Panel& p);                         // 14 Monthly Payments
void UnitConversion(Panel& p);                  // 15

} // namespace cs::engine
