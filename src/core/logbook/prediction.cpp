/*
 * Turns one car's runs into ET and MPH predictions at a given density altitude. PredictFromRuns
 * pulls each figure out as parallel columns of points, fits a line per figure and reads it at the
 * requested altitude. It then backtests the quarter mile, or the eighth when no quarter-mile ET
 * exists. The public fit and the backtest share the same sums and solver, so the backtest measures
 * the very method that predicts. Runs must arrive in date order, which the fit ignores but the
 * backtest's baseline depends on.
 */
#include "core/logbook/prediction.h"

#include <cmath>

namespace cs::logbook {

// The percentages here are plain text, so a change to the default fractions or to the fit must be
// repeated in this wording.
const char* const kPredictionMethod =
    "For each distance, the prediction is a straight line of ET against density altitude, fitted by "
    "ordinary least squares to the car's runs that are not left out (every run counts the same), "
    "and read at today's density altitude; MPH is predicted the same way from the runs with an MPH. "
    "With a single run, or runs all at the same density altitude, the line takes the rule of thumb "
    "that each 1,000 ft of density altitude adds 1 % to the ET and takes 1 % off the MPH (2.9 % less "
    "air and power at 1,000 ft in the standard atmosphere, through ET going as the cube root of "
    "weight over power). The backtest predicts each run after the car's first, in date order, from "
    "all its other runs, and compares the mean error with repeating the run just before it.";

namespace {

// Running sums of points (x in thousands of feet from a reference, y), so a point can be taken
// out again for the leave-one-out backtest without refitting from scratch.
struct Sums {
    double n = 0, x = 0, y = 0, xx = 0, xy = 0;
    // A sign of -1 takes out a point added earlier; pass the identical px and py, or a remainder
    // stays in the sums.
    void Add(double px, double py, double sign = 1.0) {
        n += sign;
        x += sign * px;
        y += sign * py;
        xx += sign * px * px;
        xy += sign * px * py;
    }
};

// Needs at least one point in the sums, since it divides by n. Points (0, 12.0) and (1, 12.1) give
// means 0.5 and 12.05, variance 0.25 and covariance 0.025, so the slope is 0.1 per 1,000 ft.
DaLine Fit(const Sums& s, double referenceFt, double fraction) {
    const double mx = s.x / s.n, my = s.y / s.n;
    const double variance = s.xx / s.n - mx * mx;
    // x is in thousands of feet, so the 1 ft limit becomes 0.001 and is squared to compare with a
    // variance.
    const double same = kSameDensityAltitudeFt / 1000.0;
    DaLine line;
    line.da0 = referenceFt + mx * 1000.0;
    line.y0 = my;
    line.runs = static_cast<int>(std::lround(s.n));
    // Testing the variance before dividing by it also catches a tiny or negative value left by
    // rounding.
    if (line.runs == 1 || variance < same * same) {
        // Scaling by the mean gives the slope the figure's own unit: a mean ET of 12.0 at 0.01
        // gives 0.12 s per 1,000 ft.
        line.slopePer1000Ft = fraction * my;
        line.defaultSlope = true;
    } else {
        line.slopePer1000Ft = (s.xy / s.n - mx * my) / variance;
    }
    return line;
}

struct Points {
    std::vector<double> da, y;
};

// Skips runs lacking the figure, keeping da and y the same length and in run order.
Points Collect(const std::vector<Run>& runs, std::optional<double> SlipTimes::*figure) {
    Points p;
    for (const Run& r : runs) {
        if (const auto& v = r.times.*figure) {
            p.da.push_back(r.densityAltitudeFt);
            p.y.push_back(*v);
        }
    }
    return p;
}

std::optional<DistancePrediction> PredictDistance(const std::vector<Run>& runs, double daFt,
                                                  std::optional<double> SlipTimes::*et,
                                                  std::optional<double> SlipTimes::*mph) {
    const Points ets = Collect(runs, et);
    const auto etLine = FitLine(ets.da, ets.y, kDefaultEtFractionPer1000Ft);
    // An ET is required: MPH figures alone give no prediction for the distance.
    if (!etLine)
        return std::nullopt;
    DistancePrediction d;
    d.etLine = *etLine;
    d.et = etLine->At(daFt);
    const Points mphs = Collect(runs, mph);
    d.mphLine = FitLine(mphs.da, mphs.y, kDefaultMphFractionPer1000Ft);
    if (d.mphLine)
        d.mph = d.mphLine->At(daFt);
    return d;
}

Backtest RunBacktest(const Points& p, const char* distance) {
    Backtest b;
    b.distance = distance;
    const std::size_t n = p.da.size();
    if (n < 2)
        return b;
    const double reference = p.da[0];
    Sums all;
    for (std::size_t i = 0; i < n; ++i)
        all.Add((p.da[i] - reference) / 1000.0, p.y[i]);
    double method = 0, baseline = 0;
    // Starts at 1 because the first run has no predecessor to repeat. With 12.0 at 1,000 ft and
    // 12.1 at 2,000 ft, the method predicts 12.12 for the second, an error of 0.02 against the
    // baseline's 0.1.
    for (std::size_t i = 1; i < n; ++i) {
        Sums others = all;
        others.Add((p.da[i] - reference) / 1000.0, p.y[i], -1.0);
        method += std::abs(Fit(others, reference, kDefaultEtFractionPer1000Ft).At(p.da[i]) - p.y[i]);
        baseline += std::abs(p.y[i - 1] - p.y[i]);
    }
    b.runs = static_cast<int>(n - 1);
    b.maeS = method / b.runs;
    b.baselineMaeS = baseline / b.runs;
    return b;
}

} // namespace

std::optional<DaLine> FitLine(const std::vector<double>& da, const std::vector<double>& values,
                              double defaultFractionPer1000Ft) {
    if (da.empty())
        return std::nullopt;
    // Sums about the first point keep the variance from cancelling against a large mean.
    const double reference = da[0];
    Sums s;
    for (std::size_t i = 0; i < da.size(); ++i)
        s.Add((da[i] - reference) / 1000.0, values[i]);
    return Fit(s, reference, defaultFractionPer1000Ft);
}

std::optional<Prediction> PredictFromRuns(const std::string& car, const std::vector<Run>& runs, double daFt) {
    if (runs.empty())
        return std::nullopt;
    Prediction p;
    p.car = car;
    // Counts every run passed in, even one without an ET, so a line's own count can be smaller.
    p.runsUsed = static_cast<int>(runs.size());
    p.densityAltitudeFt = daFt;
    p.quarter = PredictDistance(runs, daFt, &SlipTimes::et, &SlipTimes::mph);
    p.eighth = PredictDistance(runs, daFt, &SlipTimes::et8, &SlipTimes::mph8);
    if (p.quarter) {
        p.slopeSPer1000Ft = p.quarter->etLine.slopePer1000Ft;
        p.backtest = RunBacktest(Collect(runs, &SlipTimes::et), "1/4 mile");
    } else if (p.eighth) {
        p.slopeSPer1000Ft = p.eighth->etLine.slopePer1000Ft;
        p.backtest = RunBacktest(Collect(runs, &SlipTimes::et8), "1/8 mile");
    }
    return p;
}

// f must be above 0. At f = 1.03 a 12.00 s ET becomes about 11.88; a missing figure stays missing.
CorrectedSlip CorrectToStandardAir(std::optional<double> et, std::optional<double> mph, double f) {
    CorrectedSlip c;
    if (et)
        c.et = *et * std::cbrt(1.0 / f);
    if (mph)
        c.mph = *mph * std::cbrt(f);
    return c;
}

} // namespace cs::logbook
