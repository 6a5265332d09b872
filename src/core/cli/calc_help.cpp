// The help of `cranksmith calc`: the calculators' inputs are read from the selection layouts, so
// they are the captions the window shows.
#include <string>

#include "core/catalogue/catalogue.h"
#include "core/cli/calc_command.h"
#include "core/window/window_model.h"

namespace cs {
namespace {

// "Bore (in), Stroke (in), # of Cyl [8]": the shown input labels, with the initial text where
// the selection puts one.
std::string InputsLine(const Panel& p, int n) {
    std::string line;
    const ShownBoxes shown = InputBoxesOf(n);
    for (int i = 0; i < shown.count; ++i) {
        // The loop counts positions in the list of shown boxes; b is the box's own number, which
        // indexes both the labels and the texts.
        const int b = shown.boxes[i];
        line += (i ? ", " : "") + p.lblInput[b].caption;
        // "0." is the ordinary starting text and is left out. Another text, such as an 8 for the
        // cylinders, is worth showing because it is what the calculation uses when the input is
        // missing.
        if (p.txtInput[b].text != "0.")
            line += " [" + p.txtInput[b].text + "]";
    }
    return line;
}

// Lists the visible option buttons with their captions and marks the one already chosen with
// "(set)", which is the one used when --option is not given. The line is empty when no button is
// visible, and the caller then prints no Options line.
std::string OptionsLine(const Panel& p) {
    std::string line;
    // Holds pointers into p, so that the three controls are looked at without being copied.
    const std::pair<const char*, const Control*> options[] = {
        {"optqtr", &p.optqtr}, {"opteight", &p.opteight}, {"Option1", &p.Option1}};
    for (const auto& [name, c] : options)
        if (c->visible)
            line += std::string(line.empty() ? "" : ", ") + name + " \"" + c->caption + "\"" +
                    (c->chosen ? " (set)" : "");
    return line;
}

} // namespace

// Prints the fixed usage text, then builds the layout of each calculator in both unit systems and
// reads captions and initial texts from it. A changed layout therefore shows up in the list by
// itself, while the usage text above it has to be kept in step by hand.
void PrintCalcHelp(std::ostream& out) {
    out << "Usage: cranksmith calc CALCULATOR [--metric] [--option optqtr|opteight|Option1]\n"
           "                      [--deck-clearance TEXT] [--factors ET,MPH,ET8,MPH8] [--json] [--] [INPUT "
           "...]\n"
           "\n"
           "Chooses the calculator (English units, or Metric with --metric), puts the INPUT texts as given\n"
           "into the input boxes it shows, in the order below (missing ones keep their initial text), "
           "presses\n"
           "Calculate once and prints each shown output as \"Caption: text\", or with --json all box texts "
           "and\n"
           "gauge values as one JSON object.\n"
           "\n"
           "  --option NAME           choose an option button first (Power from MPH, Injector Sizing)\n"
           "  --deck-clearance TEXT   the deck clearance box (Metric Compression Ratio)\n"
           "  --factors ET,MPH,ET8,MPH8\n"
           "                          calibration factors for this run, 10000 for a factor of one (default)\n"
           "  --json                  print JSON\n"
           "  --                      ends the options, so that an input may start with '-'\n"
           "\n"
           "CALCULATOR is its number or its button caption in any letter case, with blanks or hyphens\n"
           "(\"horsepower\", \"et-from-power\", \"Unit Conversion\").\n"
           "\n"
           "Calculators and their inputs ([initial text]):\n";
    for (int n = 1; n <= kCalculatorCount; ++n) {
        // The extra blank before 1 to 9 lines them up with the numbers of two digits.
        out << "  " << (n < 10 ? " " : "") << n << "  " << CalculatorButtonFor(n).caption << '\n';
        for (bool metric : {false, true}) {
            // A new model for each layout, so that no text or choice carries over from the one
            // before. As in SelectedModel, the units come before the calculator.
            WindowModel m;
            if (metric)
                m.ClickMetric();
            else
                m.ClickEnglish();
            m.SelectCalculator(n);
            const Panel& p = m.panel;
            out << (metric ? "        Metric:  " : "        English: ") << InputsLine(p, n) << '\n';
            // The same condition under which CheckAgainstLayout accepts --deck-clearance, so the
            // help offers it just where it works.
            if (metric && n == 2)
                out << "                 --deck-clearance: " << p.lblOutput[3].caption << " ["
                    << p.txtOutput[3].text << "]\n";
            // The options are printed once for each calculator, taken from its English layout.
            if (!metric) {
                if (const std::string options = OptionsLine(p); !options.empty())
                    out << "        Options: " << options << '\n';
            }
        }
    }
}

} // namespace cs
