#pragma once
// A logbook's cars and runs as the racer writes them down, and the checks a run must pass before it
// is stored. Times are seconds, speeds mph, weights lb. A run keeps the air it was run in twice: as
// read (temperature in °F, station pressure in inHg, the humidity as given: relative % or dew point
// in °F) and as computed from that by the weather core (density altitude, SAE J1349 and standard
// correction factors), so every front end reads the same figures.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/weather/track_weather.h"

namespace cs::logbook {

struct Car {
    std::int64_t id = 0;
    std::string name; // unique, compared case-sensitively; never empty
    std::optional<double> weightLb;
    std::optional<double> flywheelHp; // rated
    std::string notes;
    std::int64_t runs = 0; // how many runs the car has (filled in by lists and look-ups)
};

enum class Lane { None, Left, Right };

// "left", "right", "none"; the text form the store, CSV and JSON use.
const char* LaneName(Lane lane);
// Reads those three (and an empty text as none); no value for anything else.
std::optional<Lane> ParseLane(std::string_view text);

// The timing figures of a slip; any may be missing, but a run needs at least one ET.
struct SlipTimes {
    std::optional<double> reaction{}, sixty{}, ft330{}, et8{}, mph8{}, ft1000{}, et{}, mph{};
};

// What a front end hands in to add or edit a run.
struct RunInput {
    std::string car;  // the car's name
    std::string date; // YYYY-MM-DDTHH:MM, a real date and time of day
    std::string track;
    Lane lane = Lane::None;
    SlipTimes times;
    std::optional<double> dialIn;
    weather::TrackAir air;
    std::string notes;
    bool leftOut = false; // left out of predictions
};

// A stored run.
struct Run {
    std::int64_t id = 0;
    std::string car;
    std::string date;
    std::string track;
    Lane lane = Lane::None;
    SlipTimes times;
    std::optional<double> dialIn;
    double temperatureF = 0;
    double stationInHg = 0;                       // also when an altimeter setting was given
    std::optional<double> humidityPct, dewPointF; // exactly one of them holds a value
    double densityAltitudeFt = 0;
    double sae = 0, stdCorrection = 0;
    bool leftOut = false;
    std::string notes;
};

// The inputs a problem is about. FieldKey gives each one's key in the CSV header and JSON objects.
enum class RunField {
    Car,
    Date,
    Track,
    Lane,
    Reaction,
    Sixty,
    Ft330,
    Et8,
    Mph8,
    Ft1000,
    Et,
    Mph,
    DialIn,
    Temperature,
    Pressure,
    Elevation,
    Humidity,
    Notes,
    LeftOut
};
const char* FieldKey(RunField field);

struct RunProblem {
    RunField field;
    std::string reason; // one sentence for the user
};

// Accepted ranges: an ET (and the dial-in) more than 0 and at most 60 s, an MPH more than 0 and at
// most 400, a reaction or incremental time from 0 to 60 s.
inline constexpr double kMaxSeconds = 60.0;
inline constexpr double kMaxMph = 400.0;

// True for "YYYY-MM-DDTHH:MM" naming a real minute (leap years counted, years 1900 to 2999).
bool IsRunDate(std::string_view text);

// Every problem of the input (empty when it may be stored); the weather core's problems come
// with its field mapped to the run's (temperature, pressure, elevation, humidity).
std::vector<RunProblem> CheckRun(const RunInput& input);

// The checks and, when they pass, the stored form of the input: the air read in fixed units and
// the computed figures. One pass through the weather core.
struct RunCheck {
    std::vector<RunProblem> problems;
    std::optional<Run> run; // there exactly when problems is empty
};
RunCheck CheckAndForm(const RunInput& input);

} // namespace cs::logbook
