#pragma once
// The dial-in prediction: what a car should run in today's air, from its own logbook.
//
// Method. For each distance (1/4 and 1/8 mile) separately, over the car's runs that are not left out
// and have an ET at that distance: an ordinary (unweighted) least-squares line of ET against density
// altitude, and another of MPH over the runs with an MPH there, evaluated at today's density
// altitude. Every run counts the same; nothing is weighted by age.
//
// Default slope. With one run, or with runs whose density altitudes all agree (standard deviation
// under 1 ft), there is no line to fit: the prediction starts from the runs' mean and moves along
// the rule of thumb that each 1,000 ft of density altitude adds 1 % to the ET and takes 1 % off the
// MPH. Its basis: the ICAO standard atmosphere (ICAO Doc 7488) gives 2.9 % less air density at
// 1,000 ft than at sea level, and power goes with density (the correction factors of SAE J1349 and
// J607 scale it so); under the cube-root relation of ET and MPH to weight over power (Huntington's
// and Hale's ET and trap-speed formulas, ET = 5.825 (lb/hp)^(1/3)), 2.9 % less power is 0.98 % more
// ET and 0.98 % less MPH, rounded to 1 %.
//
// Backtest. Over the runs that make the quarter-mile line (the eighth's when the car has no quarter-
// mile ET), in date order: every run after the first is predicted twice, by the method from all the
// other runs (leave one out) and by "repeat the last run", the ET of the run just before it in date
// order; the two mean absolute errors are over those same runs.

#include <optional>
#include <string>
#include <vector>

#include "core/logbook/run.h"

namespace cs::logbook {

// The method as the manual and the command line's help describe it.
extern const char* const kPredictionMethod;

// The rule of thumb: a fraction of the ET (and of the MPH) per 1,000 ft of density altitude.
inline constexpr double kDefaultEtFractionPer1000Ft = 0.01;
inline constexpr double kDefaultMphFractionPer1000Ft = -0.01;
// Density altitudes with a standard deviation below this many feet count as one.
inline constexpr double kSameDensityAltitudeFt = 1.0;

// A straight line y = y0 + slope * (da - da0) / 1000, slope per 1,000 ft.
struct DaLine {
    double da0 = 0, y0 = 0, slopePer1000Ft = 0;
    bool defaultSlope = false; // the rule of thumb, not a fitted slope
    int runs = 0;
    double At(double densityAltitudeFt) const {
        return y0 + slopePer1000Ft * (densityAltitudeFt - da0) / 1000.0;
    }
};

struct DistancePrediction {
    double et = 0;
    std::optional<double> mph; // none when no run at this distance has an MPH
    DaLine etLine;
    std::optional<DaLine> mphLine;
};

struct Backtest {
    const char* distance = "1/4 mile"; // or "1/8 mile"
    int runs = 0;                      // runs predicted (those after the first)
    std::optional<double> maeS, baselineMaeS;
};

struct Prediction {
    std::string car;
    int runsUsed = 0;
    double densityAltitudeFt = 0; // today's
    std::optional<DistancePrediction> quarter, eighth;
    double slopeSPer1000Ft = 0; // the ET line's slope: the quarter mile's, else the eighth's
    Backtest backtest;
};

// The line through (density altitude, value) points as described above; no line without points.
std::optional<DaLine> FitLine(const std::vector<double>& densityAltitudeFt, const std::vector<double>& values,
                              double defaultFractionPer1000Ft);

// The prediction from these runs (already one car's, not left out, in date order) at today's
// density altitude. No value when there are no runs.
std::optional<Prediction> PredictFromRuns(const std::string& car, const std::vector<Run>& runs,
                                          double densityAltitudeFt);

// A slip corrected to standard air. The standard correction factor f (29.92 inHg dry air at 60 °F
// over today's air) scales power: power in standard air = power today * f. With ET going as
// (weight / power)^(1/3) and MPH as (power / weight)^(1/3), the ET in standard air is ET * f^(-1/3)
// and the MPH is MPH * f^(1/3): on a hot day (f > 1) the corrected slip is quicker and faster.
struct CorrectedSlip {
    std::optional<double> et, mph;
};
CorrectedSlip CorrectToStandardAir(std::optional<double> et, std::optional<double> mph, double stdCorrection);

} // namespace cs::logbook
