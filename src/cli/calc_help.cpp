// The calculator list of `cranksmith calc --help`: the calculators' inputs are read from the
// selection layouts, so they are the captions the window shows.
#include <string>

#include "cli/calc_command.h"
#include "core/catalogue/catalogue.h"
#include "core/window/window_model.h"

namespace cs {
namespace {

// "1. Bore (in)  2. Stroke (in)  3. # of Cyl [8]": the shown input labels by their place, with the
// initial text where the selection puts one.
std::string InputsLine(const Panel& p, int n) {
    std::string line;
    const ShownBoxes shown = InputBoxesOf(n);
    for (int i = 0; i < shown.count; ++i) {
        const int b = shown.boxes[i];
        line += (i ? "  " : "") + std::to_string(i + 1) + ". " + p.lblInput[b].caption;
        if (p.txtInput[b].text != "0.")
            line += " [" + p.txtInput[b].text + "]";
    }
    return line;
}

std::string OptionsLine(const Panel& p) {
    std::string line;
    const std::pair<const char*, const Control*> options[] = {
        {"optqtr", &p.optqtr}, {"opteight", &p.opteight}, {"Option1", &p.Option1}};
    for (const auto& [name, c] : options)
        if (c->visible)
            line += std::string(line.empty() ? "" : ", ") + "\"" + c->caption + "\" (" + name +
                    (c->chosen ? ", chosen first)" : ")");
    return line;
}

} // namespace

std::string CalculatorList() {
    std::string out = "Calculators, and their inputs in the order INPUT gives them ([initial text]):\n";
    for (int n = 1; n <= kCalculatorCount; ++n) {
        out += std::string("  ") + (n < 10 ? " " : "") + std::to_string(n) + "  " +
               RecordNumbered(n).caption + '\n';
        for (bool metric : {false, true}) {
            WindowModel m;
            if (metric)
                m.ClickMetric();
            else
                m.ClickEnglish();
            m.SelectCalculator(n);
            const Panel& p = m.panel;
            out += (metric ? "        Metric:  " : "        English: ") + InputsLine(p, n) + '\n';
            if (metric && RecordNumbered(n).HasMetricOutputInput())
                out += "                 --deck-clearance: " + p.lblOutput[3].caption + " [" +
                       p.txtOutput[3].text + "]\n";
            if (!metric) {
                if (const std::string options = OptionsLine(p); !options.empty())
                    out += "        Options: " + options + '\n';
            }
        }
    }
    return out;
}

} // namespace cs
