#include "cli/panel_print.h"

#include "cli/json_text.h"

#include <string>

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
    // Built in one string and written at once: a batch prints hundreds of thousands of these.
    const Panel& p = model.panel;
    std::string j;
    j.reserve(640);
    j += "{\"calculator\": ";
    j += std::to_string(p.SelectedCalc);
    j += p.English() ? ", \"units\": \"english\"" : ", \"units\": \"metric\"";
    j += ", \"inputs\": {";
    for (int b = 1; b <= 6; ++b) {
        j += b > 1 ? ", \"txtInput" : "\"txtInput";
        j += static_cast<char>('0' + b);
        j += "\": ";
        AppendJsonQuoted(j, p.txtInput[b].text);
    }
    j += "}, \"outputs\": {";
    for (int o = 1; o <= 3; ++o) {
        j += o > 1 ? ", \"txtOutput" : "\"txtOutput";
        j += static_cast<char>('0' + o);
        j += "\": ";
        AppendJsonQuoted(j, p.txtOutput[o].text);
    }
    // The captions of the boxes the panel shows, so a script can read the result without the help.
    j += "}, \"labels\": {";
    const char* separator = "";
    for (int b = 1; b <= 6; ++b)
        if (p.txtInput[b].visible) {
            j += separator;
            j += "\"txtInput";
            j += static_cast<char>('0' + b);
            j += "\": ";
            AppendJsonQuoted(j, p.lblInput[b].caption);
            separator = ", ";
        }
    for (int o = 1; o <= 3; ++o)
        if (p.txtOutput[o].visible) {
            j += separator;
            j += "\"txtOutput";
            j += static_cast<char>('0' + o);
            j += "\": ";
            AppendJsonQuoted(j, p.lblOutput[o].caption);
            separator = ", ";
        }
    j += "}, \"gauges\": {";
    for (int g = 1; g <= 5; ++g) {
        j += g > 1 ? ", \"Car" : "\"Car";
        j += static_cast<char>('0' + g);
        j += "\": ";
        j += JsonNumber(p.Car[g].value);
    }
    j += "}}\n";
    out.write(j.data(), static_cast<std::streamsize>(j.size()));
}

} // namespace cs
