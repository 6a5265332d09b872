#pragma once
// The gear chart as plain data: engine RPM against road speed, one line per gear, the sawtooth a
// driver feels through the shifts, the redline, and axes with round numbers. Everything is in data
// units (mph or km/h across, RPM up); the widget maps them onto its plot rectangle, so what is drawn
// is tested here and not on pixels.

#include <string>
#include <vector>

#include "core/gearchart/gear_table.h"

namespace cs::gears {

struct ChartPoint {
    double speed = 0; // across: mph or km/h
    double rpm = 0;   // up
    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

struct AxisTick {
    double value = 0;
    std::string label;
};

// An axis from 0 to max in equal steps of 1, 2 or 5 times a power of ten; every step has a tick.
struct Axis {
    std::string title;
    double max = 0;
    double step = 0;
    std::vector<AxisTick> ticks;
};

// A gear's whole line, from standstill to the redline in that gear, with its name at the top end.
struct GearLine {
    int gear = 0;
    ChartPoint from, to;
    std::string label; // "1st"
};

// A shift: the engine falls from the shift RPM to the RPM in the next gear at the same speed.
struct ShiftMark {
    ChartPoint top, bottom;
    std::string label; // the drop, "-1830"
};

struct ChartModel {
    Axis speedAxis, rpmAxis;
    std::vector<GearLine> gears;
    std::vector<ChartPoint> sawtooth; // from standstill through every shift to the redline in top gear
    std::vector<ShiftMark> shifts;
    double redline = 0;
    std::string redlineLabel; // "Redline 6500"
};

// The round axis for values from 0 to top: the smallest step of 1, 2 or 5 times a power of ten that
// needs at most maxSteps steps, and the first multiple of it at or above top (a top of 0 gives
// 0..1 in one step).
Axis RoundAxis(double top, int maxSteps, std::string title);

ChartModel BuildChartModel(const GearTable& table);

} // namespace cs::gears
