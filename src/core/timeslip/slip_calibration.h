#pragma once
// Calibration from a time slip: the four ET/MPH factors for which ET from Power, given the car's
// flywheel HP and weight, shows what the car ran. The factors are found by running the engine's
// own ET/MPH texts (CalculateEtTexts) with each candidate factor, so the fit can never disagree
// with what the window and the command line show.
//
// Factors count in units of 1/10000 (10000 leaves an estimate as it is), in the order of the
// calibration bars: etfactor, mphfactor (quarter mile), etfactor8, mphfactor8 (eighth mile). A
// fitted factor is a whole number from 5000 to 15000, the range of the bars.

#include <array>
#include <optional>
#include <string>
#include <variant>

namespace cs {

using CalibrationFactors = std::array<double, 4>; // etfactor, mphfactor, etfactor8, mphfactor8

inline constexpr int kFactorMin = 5000;
inline constexpr int kFactorMax = 15000;

// The settings-file key of factor i (0..3): "etfactor", "mphfactor", "etfactor8", "mphfactor8".
const char* CalibrationKey(int i);

// What a time slip gives: the car (as the HP and weight boxes hold it) and the measured figures.
// A figure that is not there leaves its factor as it was.
struct TimeSlip {
    std::string hp;     // flywheel HP, a text read as the HP box reads it
    std::string weight; // lb
    std::optional<double> et{}, mph{}, et8{}, mph8{};
};

enum class FactorFit {
    Kept,        // the slip has no such figure: the factor stays as it was
    Exact,       // ET from Power shows the slip's figure
    ClampedLow,  // even 5000 shows more than the slip: clamped to 5000
    ClampedHigh, // even 15000 shows less than the slip: clamped to 15000
    Nearest,     // no factor shows exactly that figure (a step of one jumps over it); the closest
};

struct FittedFactor {
    double factor = 10000;
    FactorFit fit = FactorFit::Kept;
    double target = 0; // the figure to show: the slip's, cut to 0.01 s or 0.1 mph as shown
    double shown = 0;  // what ET from Power shows with this factor
};

struct SlipCalibration {
    std::array<FittedFactor, 4> factors;
    CalibrationFactors Values() const;
    bool AnyClamped() const;
};

// Fits every factor the slip has a figure for; current holds the factors now in use (kept for
// the figures the slip lacks). A text when the HP or weight is not a number above 0, or a slip
// figure is not a number above 0.
std::variant<SlipCalibration, std::string> CalibrateFromSlip(const TimeSlip& slip,
                                                             const CalibrationFactors& current);

// The two ET/MPH texts of ET from Power for this car and these factors ("11.12 @ 121").
std::array<std::string, 2> EtFromPowerTexts(const std::string& hp, const std::string& weight,
                                            const CalibrationFactors& factors);

// A factor as the change it makes, one decimal: 10340 gives "+3.4 %", 9870 "-1.3 %", 10000 "0.0 %".
std::string FactorPercent(double factor);

} // namespace cs
