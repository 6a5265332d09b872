#pragma once
// `cranksmith calc`: one calculation on the window model, with no display and no settings file.
//
//   cranksmith calc CALCULATOR [--metric] [--option optqtr|opteight|Option1]
//       [--deck-clearance TEXT] [--factors ET,MPH,ET8,MPH8] [--save FILE] [--json] [--] [INPUT ...]

#include <array>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace cs {

struct CalcRequest {
    bool help = false;
    int calculator = 0;
    bool metric = false;
    bool json = false;
    int option = 0; // 1 optqtr, 2 opteight, 3 Option1; 0: as the selection leaves them
    std::optional<std::string> deckClearance;
    std::array<double, 4> factors{10000, 10000, 10000, 10000}; // etfactor, mphfactor, etfactor8, mphfactor8
    std::vector<std::string> inputs;     // exactly as given, for the shown input boxes in box order
    std::optional<std::string> saveFile; // the data file of the panel, written after the calculation
};

struct UsageError {
    std::string message; // one line naming the problem
};

// Reads the words after "calc". Options may stand anywhere before "--"; the first other word is
// the calculator (a number 1..15 or a button caption), the rest are inputs. Checks that need the
// calculator's layout (input count, options, deck clearance) are made too.
std::variant<CalcRequest, UsageError> ParseCalcCommand(std::span<const std::string> args);

// Runs the calculation the request describes, writes the data file when asked, and prints the
// panel (PrintPanel). Returns an error message when the data file could not be written.
std::string RunCalcRequest(const CalcRequest& request, std::ostream& out);

// The usage, then every calculator with its inputs in both unit systems.
void PrintCalcHelp(std::ostream& out);

// The whole command: 0 after printing the result or the help; 2 after one line on err for bad
// usage; 1 when the data file of --save could not be written.
int RunCalcCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace cs
