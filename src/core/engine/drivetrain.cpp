// Gearing, MPH and Piston Speed. Road speed stays in MPH and the tire size in inches also in
// Metric; only Piston Speed takes its stroke in millimetres there.
#include "core/engine/steps.h"

namespace cs::engine {

void Gearing(Panel& p, bool /*english*/) {
    const double R = In(p, 1), M = In(p, 2), D = In(p, 3);
    double G = 0;
    Set(G, (R * D) / (M * 336));
    Show(p.txtOutput[1], TruncDecimals(G, 2));
    // The tire rotations are built on the ratio as shown, truncated.
    const double g = Out(p, 1);
    Show(p.txtOutput[2], Int((R * 10) / (60 * g)) / 10);
    Show(p.txtOutput[3], Int((M * 5280) / 3600));
    Needle(p.Car[1], R / 1000);
    Needle(p.Car[2], M);
}

void Mph(Panel& p, bool /*english*/) {
    const double R = In(p, 1), G = In(p, 2), D = In(p, 3);
    double V = 0;
    Set(V, (R * D) / (G * 336));
    Show(p.txtOutput[1], TruncDecimals(V, 2));
    Show(p.txtOutput[2], Int((R * 10) / (60 * G)) / 10);
    // Feet per second and the speed needle follow the speed as shown.
    const double v = Out(p, 1);
    Show(p.txtOutput[3], Int((v * 5280) / 3600));
    Needle(p.Car[1], R / 1000);
    Needle(p.Car[2], v);
}

void PistonSpeed(Panel& p, bool english) {
    const double R = In(p, 3);
    double P = 0; // feet per minute
    if (english) {
        Set(P, In(p, 2) * R / 6);
    } else if (const auto s = MetricToEnglish(p.txtInput[2].text, 25.4)) {
        Set(P, *s * R / 6);
    }
    Show(p.txtOutput[1], Int(P));
    if (english)
        Show(p.txtOutput[2], Int(P / 6) / 10);
    else
        Show(p.txtOutput[2], TruncDecimals(P * 0.3048, 1)); // metres per minute
    Needle(p.Car[1], R / 1000);
}

} // namespace cs::engine
