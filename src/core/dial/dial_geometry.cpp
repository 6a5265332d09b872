/*
 * Maps values on a linear scale to angles along a dial's sweep and back, turns a pointer offset
 * into an angle, and places tick marks. Angles are degrees clockwise from straight up, so the
 * result of PointerAngle can go into AngleToValue as it is. A scale without a usable length gives
 * the start of the dial or no ticks.
 */
#include "core/dial/dial_geometry.h"

#include <algorithm>
#include <cmath>

namespace cs {
namespace {

// The difference is tested too, since two finite ends such as -1e308 and 1e308 overflow to
// infinity when subtracted.
bool HasLength(double scaleMin, double scaleMax) {
    return std::isfinite(scaleMin) && std::isfinite(scaleMax) && scaleMax > scaleMin &&
           std::isfinite(scaleMax - scaleMin);
}

// Brings any angle into [-180, 180).
double NormalizeAngle(double angleDeg) {
    // The remainder keeps the sign of its argument, hence the correction below: -190 gives -10,
    // then 350, and returns 170.
    double a = std::fmod(angleDeg + 180.0, 360.0);
    if (a < 0.0)
        a += 360.0;
    return a - 180.0;
}

// Steps of a range that are whole, forgiving the last bit of a division like 1.0 / 0.1.
double WholeSteps(double range, double step) {
    // In doubles 0.3 / 0.1 comes out just below 3 and would lose a step without the tolerance.
    return std::floor(range / step * (1.0 + 1e-12) + 1e-9);
}

} // namespace

double ValueToAngle(double value, double scaleMin, double scaleMax) {
    if (!HasLength(scaleMin, scaleMax) || std::isnan(value))
        return kDialStartAngle;
    const double t = std::clamp((value - scaleMin) / (scaleMax - scaleMin), 0.0, 1.0);
    return kDialStartAngle + t * kDialSweep;
}

double AngleToValue(double angleDeg, double scaleMin, double scaleMax) {
    if (!HasLength(scaleMin, scaleMax) || !std::isfinite(angleDeg))
        return scaleMin;
    const double a = NormalizeAngle(angleDeg);
    if (a <= kDialStartAngle)
        return scaleMin;
    if (a >= kDialEndAngle)
        return scaleMax;
    const double t = (a - kDialStartAngle) / kDialSweep;
    return scaleMin + t * (scaleMax - scaleMin);
}

std::optional<double> PointerAngle(double dx, double dy) {
    if (!std::isfinite(dx) || !std::isfinite(dy) || (dx == 0.0 && dy == 0.0))
        return std::nullopt;
    // Clockwise from up with y pointing down: up is (0, -1), right is (1, 0).
    constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
    return std::atan2(dx, -dy) * kDegreesPerRadian;
}

DialTicks MakeDialTicks(double scaleMin, double scaleMax, double step, int minorDivisions) {
    DialTicks ticks;
    if (!HasLength(scaleMin, scaleMax) || !std::isfinite(step) || step <= 0.0 || minorDivisions < 1)
        return ticks;
    const double range = scaleMax - scaleMin;
    double steps = WholeSteps(range, step);
    if (steps + 1.0 > kMaxMajorTicks) {
        // Widening by a whole factor keeps the remaining marks on positions of the original step
        // and brings their count within the limit before the cast to int.
        step *= std::ceil(steps / (kMaxMajorTicks - 1));
        if (!std::isfinite(step))
            return ticks;
        steps = WholeSteps(range, step);
    }
    const int majorCount = static_cast<int>(steps) + 1;
    ticks.majorStep = step;
    ticks.major.reserve(static_cast<std::size_t>(majorCount));
    for (int i = 0; i < majorCount; ++i)
        ticks.major.push_back(scaleMin + i * step);

    const int divisions = std::min(minorDivisions, kMaxMinorDivisions);
    if (divisions < 2)
        return ticks;
    // Minor marks are counted in minor steps from the start so that none drifts by repeated adding.
    const int minorCount = static_cast<int>(WholeSteps(range, step / divisions));
    // Multiples of the division count fall on major marks and are skipped. Minor marks may run
    // past the last major one: 0 to 95 by 10 in halves ends at 95.
    for (int j = 1; j <= minorCount; ++j) {
        if (j % divisions != 0)
            ticks.minor.push_back(scaleMin + (j * step) / divisions);
    }
    return ticks;
}

int MinorDivisionsFor(double step) {
    if (!std::isfinite(step) || step <= 0.0)
        return 0;
    // Leading digit of the step: 20 gives 2 and so four divisions of 5, while 50 gives 5 and so
    // five divisions of 10.
    const double leading = std::floor(step / std::pow(10.0, std::floor(std::log10(step))) + 1e-9);
    return (leading == 2.0 || leading == 4.0 || leading == 8.0) ? 4 : 5;
}

} // namespace cs
