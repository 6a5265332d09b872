#pragma once
// The race tools on the command line: `cranksmith weather`, `cranksmith calibrate` and
// `cranksmith gears`. Each request holds the options as given; its runner checks them through the
// same core code the windows use, prints plain text, JSON or CSV, and returns the exit status
// (0 done, 1 the settings file could not be written, 2 bad input, with one line per problem on err).
//
// JSON keys and units do not follow --metric where a key names its unit.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/air_options.h"

namespace cs {

// cranksmith weather --temp T (--station P | --altimeter A --elevation E)
//                    (--humidity RH | --dew-point D) [--metric] [--json]
struct WeatherRequest {
    double temp = 0;
    std::optional<double> station{}, altimeter{}, elevation{}, humidity{}, dewPoint{};
    bool metric = false;
    bool json = false;
};
int RunWeather(const WeatherRequest& r, std::ostream& out, std::ostream& err);

// cranksmith calibrate --hp P --weight W [--et E --mph M] [--et8 E8 --mph8 M8]
//                      [--temp T (--station P | --altimeter A --elevation E)
//                       (--humidity RH | --dew-point D) [--metric]] [--apply] [--json]
// cranksmith calibrate --run ID [--logbook FILE] [--hp P] [--weight W] [--apply] [--json]
// The factors of the distances not on the slip, and the file --apply writes, are those of the
// settings file (CSCalc.INI) at settingsFile. With the slip's air (all of the air options, or a
// logbook run's air) the slip is corrected to standard air before the fit; without, it is fitted as
// it was run. A run gives the slip's figures and air, and the car's HP and weight where --hp and
// --weight are not given.
struct CalibrateRequest {
    std::string hp, weight; // empty: not given
    std::optional<double> et{}, mph{}, et8{}, mph8{};
    AirOptions air{};
    std::optional<std::int64_t> run{};
    std::string logbook{}; // empty: the default logbook
    bool apply = false;
    bool json = false;
};
int RunCalibrate(const CalibrateRequest& r, const std::filesystem::path& settingsFile, std::ostream& out,
                 std::ostream& err);

// cranksmith gears --ratios 2.66,1.78,... --final F --tire SIZE --shift RPM[,RPM...]
//                  [--redline R] [--slip S] [--cruise V] [--metric] [--json|--csv]
struct GearsRequest {
    std::vector<double> ratios;
    double finalDrive = 0;
    std::string tire;
    std::vector<double> shift;
    std::optional<double> redline{}, slip{}, cruise{};
    bool metric = false;
    bool json = false;
    bool csv = false;
};
int RunGears(const GearsRequest& r, std::ostream& out, std::ostream& err);

} // namespace cs
