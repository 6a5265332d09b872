/*
 * Writes the state of a window's panel to a stream, as caption and text lines for a reader or as
 * one JSON object for a script. The text form lists shown output boxes alone, while the JSON form
 * gives six input, three output and five gauge values under fixed keys, shown or not, and lists
 * the captions of shown boxes separately.
 */
#include "core/cli/panel_print.h"

#include "core/cli/json_text.h"

namespace cs {

void PrintPanel(const WindowModel& model, bool json, std::ostream& out) {
    if (json)
        PrintPanelJson(model, out);
    else
        PrintPanelText(model, out);
}

void PrintPanelText(const WindowModel& model, std::ostream& out) {
    const Panel& p = model.panel;
    for (int o = 1; o <= 3; ++o)
        if (p.txtOutput[o].visible)
            out << p.lblOutput[o].caption << ": " << p.txtOutput[o].text << '\n';
}

void PrintPanelJson(const WindowModel& model, std::ostream& out) {
    const Panel& p = model.panel;
    out << "{\"calculator\": " << p.SelectedCalc
        << ", \"units\": " << (p.English() ? "\"english\"" : "\"metric\"");
    out << ", \"inputs\": {";
    for (int b = 1; b <= 6; ++b)
        out << (b > 1 ? ", " : "") << "\"txtInput" << b << "\": " << JsonQuoted(p.txtInput[b].text);
    out << "}, \"outputs\": {";
    for (int o = 1; o <= 3; ++o)
        out << (o > 1 ? ", " : "") << "\"txtOutput" << o << "\": " << JsonQuoted(p.txtOutput[o].text);
    // The captions of the boxes the panel shows, so a script can read the result without the help.
    out << "}, \"labels\": {";
    // One separator serves both loops, since the first shown box may be in either. It turns into a
    // comma once an entry is written, so with only input 2 and output 1 shown, a single comma
    // stands between them.
    const char* separator = "";
    for (int b = 1; b <= 6; ++b)
        if (p.txtInput[b].visible) {
            out << separator << "\"txtInput" << b << "\": " << JsonQuoted(p.lblInput[b].caption);
            separator = ", ";
        }
    for (int o = 1; o <= 3; ++o)
        if (p.txtOutput[o].visible) {
            out << separator << "\"txtOutput" << o << "\": " << JsonQuoted(p.lblOutput[o].caption);
            separator = ", ";
        }
    out << "}, \"gauges\": {";
    for (int g = 1; g <= 5; ++g)
        out << (g > 1 ? ", " : "") << "\"Car" << g << "\": " << JsonNumber(p.Car[g].value);
    out << "}}\n";
}

} // namespace cs
