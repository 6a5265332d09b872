#pragma once
// The logbook's runs and predictions as JSON and CSV texts, and the import of that CSV.
//
// Every run is one object (JSON) or one record (CSV) with the keys of kRunColumns, in that order:
// id, car, date, track, lane, rt, sixty, ft330, et8, mph8, ft1000, et, mph, dial, temp_f,
// station_inhg, humidity_pct, dew_point_f, density_altitude_ft, sae, std, left_out, notes.
// JSON numbers are numbers, and null stands where a figure or text is empty; left_out is a boolean.
// station_inhg is the station pressure also for a run entered with an altimeter setting. The CSV has a
// header row of the same names, fields quoted as RFC 4180 has it (a field with a comma, quote, CR or
// LF in quotes, quotes doubled), CR LF line ends, numbers in their shortest exact decimal form,
// empty fields for missing figures, left_out as 0 or 1.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/logbook/logbook.h"
#include "core/logbook/prediction.h"
#include "core/logbook/run.h"

namespace cs::logbook {

extern const char* const kRunColumns[23];

// A car: id, name, weight_lb, hp (null when not given), notes (null when empty), runs (how many).
nlohmann::ordered_json CarsJson(const std::vector<Car>& cars);
std::string CarsJsonText(const std::vector<Car>& cars);

nlohmann::ordered_json RunJson(const Run& run);
nlohmann::ordered_json RunsJson(const std::vector<Run>& runs);
// The prediction: car, runs_used, density_altitude_ft, quarter {et, mph}, eighth {et, mph} (null for
// a distance without runs; mph null without MPH figures), slope_s_per_1000ft, backtest {mae_s,
// baseline_mae_s, runs} (the errors null with fewer than two runs).
nlohmann::ordered_json PredictionJson(const Prediction& prediction);

// The JSON texts as a front end prints them: indented by two, ending in a line feed.
std::string RunsJsonText(const std::vector<Run>& runs);
std::string PredictionJsonText(const Prediction& prediction);

std::string RunsCsv(const std::vector<Run>& runs);

// The plain texts a front end shows as they are (figures in fixed decimals, "." as the point
// whatever the locale, lines ending in a line feed):
// - a table of runs, one line each under a heading line: id, date, car, lane, reaction, 60 ft,
//   1/8 and 1/4 mile ET @ MPH, dial-in, density altitude, and "out" for a run left out;
// - the prediction: the air, each distance's ET @ MPH, the slope (fitted, or the rule of thumb)
//   and the backtest against repeating the run before.
std::string RunsText(const std::vector<Run>& runs);
// One line a car under a heading: name, weight, rated HP, runs, notes.
std::string CarsText(const std::vector<Car>& cars);
std::string PredictionText(const Prediction& prediction);

// Import of the CSV above. The header names the columns (any order; car, date, temp_f and
// station_inhg are needed, with humidity_pct or dew_point_f, one of the two filled in each row);
// id and the computed columns (density_altitude_ft, sae, std) are read past: runs get new ids and
// their air is computed again. Cars the file names are created when missing. All runs are added in
// one transaction, or none: the first bad row refuses the file with a LogbookError (Invalid) that
// names its line (counted from 1, the header's, at the line where the record starts) and column.
struct ImportResult {
    std::vector<std::int64_t> ids; // of the added runs, in file order
    std::vector<std::string> newCars;
};
ImportResult ImportCsv(Logbook& book, std::string_view csv,
                       const std::function<void(std::size_t)>& progress = {});
// The same from a file (a regular file; anything else is refused without reading it).
ImportResult ImportCsvFile(Logbook& book, const std::string& path,
                           const std::function<void(std::size_t)>& progress = {});

} // namespace cs::logbook
