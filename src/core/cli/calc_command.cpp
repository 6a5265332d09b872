/*
 * Carries out one calculation given as command-line words. ParseCalcCommand turns the words into a
 * CalcRequest, checking it against a trial model laid out for the chosen calculator.
 * RunCalcRequest then works a new model the way a user works the window: units, calculator,
 * inputs, option, Calculate, and after that saving and printing. RunCalcCommand joins the two and
 * turns their outcome into the exit status and the line on err.
 */
#include "core/cli/calc_command.h"

#include "core/cli/load_command.h"
#include "core/datafile/data_file.h"

#include <cctype>
#include <cmath>
#include <string_view>

#include "core/catalogue/catalogue.h"
#include "core/cli/panel_print.h"
#include "core/numbers/numbers.h"
#include "core/window/window_model.h"

namespace cs {
namespace {

// Indexed by CalcRequest::option. Entry 0 only holds the place of "no option"; OptionFromName
// starts its search at 1.
constexpr std::string_view kOptionNames[] = {"", "optqtr", "opteight", "Option1"};

// Compares without regard to case. The casts are needed because std::tolower is undefined for
// negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<int> OptionFromName(std::string_view name) {
    for (int k = 1; k <= 3; ++k)
        if (SameLetters(name, kOptionNames[k]))
            return k;
    return std::nullopt;
}

// Accepts exactly four numbers parted by commas; a part that ParseNumberStrict refuses makes the
// whole text invalid.
std::optional<std::array<double, 4>> FactorsFrom(std::string_view text) {
    std::array<double, 4> f{};
    std::size_t start = 0;
    for (int k = 0; k < 4; ++k) {
        const std::size_t comma = text.find(',', start);
        // The first three parts must be followed by a comma and the fourth must not. "1,2,3" fails
        // at k = 2, where no comma is found; "1,2,3,4,5" fails at k = 3, where one is.
        if ((k < 3) == (comma == std::string_view::npos))
            return std::nullopt; // too few or too many parts
        const auto v = ParseNumberStrict(
            text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
        if (!v)
            return std::nullopt;
        f[k] = *v;
        // After the last part comma is npos and the sum wraps to 0, but the loop ends before start
        // is used again.
        start = comma + 1;
    }
    return f;
}

// The units are set before the calculator is selected, because what a calculator shows depends on
// them.
WindowModel SelectedModel(int calculator, bool metric) {
    WindowModel m;
    if (metric)
        m.ClickMetric();
    else
        m.ClickEnglish();
    m.SelectCalculator(calculator);
    return m;
}

// Any k other than 1 or 2 gives Option1, so callers rule out 0 first. The reference points into p
// and lives no longer than it.
const Control& OptionControl(const Panel& p, int k) {
    return k == 1 ? p.optqtr : k == 2 ? p.opteight : p.Option1;
}

std::string Quoted(std::string_view s) {
    return "'" + std::string(s) + "'";
}

std::string CalculatorLabel(int n) {
    return "calculator " + std::to_string(n) + " (" + CalculatorButtonFor(n).caption + ")";
}

// The checks that depend on what the calculator shows in the chosen unit system.
std::optional<UsageError> CheckAgainstLayout(const CalcRequest& r) {
    // A trial model, used only to see which controls are visible; RunCalcRequest builds its own.
    const WindowModel m = SelectedModel(r.calculator, r.metric);
    const Panel& p = m.panel;
    const ShownBoxes shown = InputBoxesOf(r.calculator);
    // Fewer inputs than boxes are allowed; the boxes left over keep their initial text.
    if (static_cast<int>(r.inputs.size()) > shown.count)
        return UsageError{"too many inputs: " + CalculatorLabel(r.calculator) + " takes " +
                          std::to_string(shown.count) + ", " + std::to_string(r.inputs.size()) + " given"};
    if (r.option != 0 && !OptionControl(p, r.option).visible) {
        std::string has;
        // Gathers the buttons that are visible, so that the message can name the valid choices.
        for (int k = 1; k <= 3; ++k)
            if (OptionControl(p, k).visible)
                has += (has.empty() ? "" : ", ") + std::string(kOptionNames[k]);
        return UsageError{
            CalculatorLabel(r.calculator) + " has no option " + std::string(kOptionNames[r.option]) +
            (has.empty() ? std::string(" (it has no option buttons)") : " (it has " + has + ")")};
    }
    if (r.deckClearance && !(r.calculator == 2 && r.metric))
        return UsageError{
            "--deck-clearance is only for the Metric Compression Ratio (calculator 2 with --metric)"};
    return std::nullopt;
}

} // namespace

// A single pass gathers the words. Checks that need the calculator wait until after the loop,
// since options may stand before its name.
std::variant<CalcRequest, UsageError> ParseCalcCommand(std::span<const std::string> args) {
    CalcRequest r;
    std::optional<std::string> calculatorName;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" is an ordinary word. The length test also makes sure that a[1], used for the
        // hint below, exists.
        if (!optionsEnded && a.size() > 1 && a[0] == '-') {
            if (a == "--") {
                optionsEnded = true;
                continue;
            }
            if (a == "--help" || a == "-h") {
                // Returns at once with calculator still 0 and later words unread, so a caller must
                // test help before running the request.
                r.help = true;
                return r;
            }
            if (a == "--metric") {
                r.metric = true;
                continue;
            }
            if (a == "--json") {
                r.json = true;
                continue;
            }
            // Options with a value: "--name VALUE" or "--name=VALUE".
            const std::size_t eq = a.find('=');
            // Without '=' eq is npos and the whole word is the name. "--option=optqtr" splits into
            // "--option" and "optqtr".
            const std::string name = a.substr(0, eq);
            if (name != "--option" && name != "--deck-clearance" && name != "--factors" && name != "--save") {
                // Words such as -5 or -.5 are probably meant as inputs, so the message says how to
                // pass them.
                std::string hint = std::isdigit(static_cast<unsigned char>(a[1])) || a[1] == '.'
                                       ? " (put -- before inputs that start with '-')"
                                       : "";
                return UsageError{"unknown option " + Quoted(a) + hint};
            }
            std::string value;
            if (eq != std::string::npos) {
                value = a.substr(eq + 1);
            } else if (i + 1 < args.size()) {
                // The next word is the value whatever it looks like, even if it starts with '-';
                // the increment keeps the loop from reading it again.
                value = args[++i];
            } else {
                return UsageError{name + " needs a value"};
            }
            if (name == "--option") {
                const auto k = OptionFromName(value);
                if (!k)
                    return UsageError{"unknown option button " + Quoted(value) +
                                      " (use optqtr, opteight or Option1)"};
                r.option = *k;
            } else if (name == "--deck-clearance") {
                r.deckClearance = value;
            } else if (name == "--save") {
                r.saveFile = value;
            } else {
                const auto f = FactorsFrom(value);
                if (!f)
                    return UsageError{"malformed --factors " + Quoted(value) +
                                      " (four numbers ET,MPH,ET8,MPH8, 10000 for a factor of one)"};
                r.factors = *f;
            }
            continue;
        }
        if (!calculatorName)
            calculatorName = a;
        else
            r.inputs.push_back(a);
    }
    if (!calculatorName)
        return UsageError{"no calculator given (cranksmith calc --help lists them)"};
    const auto n = CalculatorFromName(*calculatorName);
    if (!n)
        return UsageError{"unknown calculator " + Quoted(*calculatorName) +
                          " (cranksmith calc --help lists them)"};
    r.calculator = *n;
    // Calculators 11 and 13 go on to CheckAgainstLayout, which tests whether the particular button
    // is visible.
    if (r.option != 0 && r.calculator != 11 && r.calculator != 13)
        return UsageError{CalculatorLabel(r.calculator) + " has no option buttons"};
    if (auto problem = CheckAgainstLayout(r))
        return *problem;
    return r;
}

std::string RunCalcRequest(const CalcRequest& r, std::ostream& out) {
    WindowModel m = SelectedModel(r.calculator, r.metric);
    // The factors hold for this run only; no settings file is read or written.
    m.panel.etfactor = r.factors[0];
    m.panel.mphfactor = r.factors[1];
    m.panel.etfactor8 = r.factors[2];
    m.panel.mphfactor8 = r.factors[3];
    const ShownBoxes shown = InputBoxesOf(r.calculator);
    // The i-th input goes to the i-th shown box, whose own number may differ from i. The second
    // limit keeps the index inside the shown boxes for a request that did not come through
    // ParseCalcCommand.
    for (std::size_t i = 0; i < r.inputs.size() && static_cast<int>(i) < shown.count; ++i)
        m.TypeInput(shown.boxes[i], r.inputs[i]);
    if (r.option != 0)
        m.ChooseOption(r.option);
    // The deck clearance is typed into output box 3, the box whose caption and initial text
    // PrintCalcHelp lists.
    if (r.deckClearance)
        m.TypeOutput(3, *r.deckClearance);
    // Comes after all the typing and before saving and printing, which take their results from the
    // model.
    m.ClickCalculate();
    // A failed save returns before PrintPanel, so nothing is printed on out for it.
    if (r.saveFile) {
        // The same bytes "Save File" writes; the name is used whole, no extension added.
        if (std::string error =
                SaveDataFile(*r.saveFile, m.SelectedCalc(), m.InputTexts(), ShownInputCaptions(m));
            !error.empty())
            return error;
    }
    PrintPanel(m, r.json, out);
    return {};
}

int RunCalcCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const auto parsed = ParseCalcCommand(args);
    if (const auto* e = std::get_if<UsageError>(&parsed)) {
        err << "cranksmith calc: " << e->message << '\n';
        return 2;
    }
    const auto& request = std::get<CalcRequest>(parsed);
    // Tested before the run because a help request carries no valid calculator number.
    if (request.help) {
        PrintCalcHelp(out);
        return 0;
    }
    if (const std::string error = RunCalcRequest(request, out); !error.empty()) {
        err << "cranksmith calc: " << error << '\n';
        return 1;
    }
    return 0;
}

} // namespace cs
