#pragma once
// The arc of a round gauge: where a value sits on the dial, which value a pointer angle stands
// for, and where the scale marks go. Pure arithmetic, shared by the gauge widget and its tests.
//
// Angles are in degrees, measured clockwise from straight up (12 o'clock), the way QPainter's
// rotate() turns in a y-down coordinate system. The scale sweeps 270 degrees, from
// kDialStartAngle (lower left, 7:30) for the scale's minimum to kDialEndAngle (lower right,
// 4:30) for its maximum; the 90-degree gap at the bottom carries no scale.

#include <optional>
#include <vector>

namespace cs {

inline constexpr double kDialStartAngle = -135.0;
inline constexpr double kDialEndAngle = 135.0;
inline constexpr double kDialSweep = kDialEndAngle - kDialStartAngle;

// The angle of the needle for a value. Values outside the scale (and infinities) rest at the
// nearer arc end; NaN rests at the start. A scale with max <= min (or not finite) has no length:
// every value sits at the start.
double ValueToAngle(double value, double scaleMin, double scaleMax);

// The value a needle at angleDeg points at. Any angle is accepted and first brought into
// [-180, 180); an angle inside the bottom gap snaps to the nearer arc end, straight down
// (-180) to the start. A scale with no length gives scaleMin.
double AngleToValue(double angleDeg, double scaleMin, double scaleMax);

// The angle of a point seen from the centre, in the dial's convention (dx to the right, dy
// downwards, as in widget coordinates). The centre itself has no angle.
std::optional<double> PointerAngle(double dx, double dy);

// The values that carry scale marks. Major marks stand at min, min + step, ... up to max (max
// itself only when the range is a whole number of steps); minor marks divide each step into
// minorDivisions parts (at most kMaxMinorDivisions) and run on to max. A scale with step <= 0,
// min >= max, a value that is not finite or minorDivisions < 1 has no marks. A step so small that the dial
// would carry more than kMaxMajorTicks major marks is widened to the smallest whole multiple that fits, so a
// careless scale draws a readable dial instead of tens of thousands of marks.
struct DialTicks {
    std::vector<double> major;
    std::vector<double> minor;
    double majorStep = 0.0; // the step actually used between major marks
};

inline constexpr int kMaxMajorTicks = 60;
inline constexpr int kMaxMinorDivisions = 10;

DialTicks MakeDialTicks(double scaleMin, double scaleMax, double step, int minorDivisions);

// How many parts a major step is divided into by minor marks, so that minor marks fall on round
// numbers: 4 for steps whose leading digit is 2, 4 or 8 (200 -> 50s, 20 -> 5s), 5 otherwise
// (1 -> 0.2s, 100 -> 20s, 5 -> 1s). Zero for a step that is not a positive finite number.
int MinorDivisionsFor(double step);

} // namespace cs
