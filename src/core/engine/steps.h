#pragma once
// The small step machinery the formulas share, and the numbers in the boxes as they read them. A value is
// "unset" (0) unless the step that sets it produced a finite double; an output is written only from a finite
// value.

#include <cmath>
#include <optional>
#include <string>

#include "core/engine/formulas.h"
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

} // namespace cs::engine
