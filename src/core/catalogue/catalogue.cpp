#include "core/catalogue/catalogue.h"

#include <cctype>
#include <stdexcept>
#include <string>

namespace cs {
namespace {

void Show(Control& label, Control& box, const char* caption) {
    label.visible = true;
    label.caption = caption;
    box.visible = true;
}

// The option buttons a calculator shows get their captions on every layout.
void LayOutOptions(Panel& p, const OptionButtons& options) {
    Control* const buttons[] = {&p.optqtr, &p.opteight, &p.Option1};
    for (int k = 0; k < 3; ++k) {
        if (!options.captions[k])
            continue;
        buttons[k]->caption = options.captions[k];
        buttons[k]->visible = true;
    }
    if (options.firstChosen)
        for (int k = 0; k < 3; ++k)
            buttons[k]->chosen = k == 0;
}

// A name's words in lower case, one hyphen between each two: "ET from  Power" and "et-from-power"
// are "et-from-power". Blanks around the name do not count; a blank or hyphen anywhere else only
// separates words, so a name that starts or ends with a hyphen, or holds other marks between
// words, keeps them and matches no caption.
std::string Normalise(std::string_view s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos)
        return {};
    s = s.substr(b, s.find_last_not_of(" \t") - b + 1);
    std::string out;
    bool between = false;
    for (char c : s) {
        if (c == ' ' || c == '-') {
            between = true;
            continue;
        }
        if (between)
            out.push_back('-');
        between = false;
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (between)
        out.push_back('-');
    return out;
}

} // namespace

const CalculatorRecord& RecordNumbered(int n) {
    const auto c = CalculatorNumbered(n);
    if (!c)
        throw std::out_of_range("no calculator numbered " + std::to_string(n));
    return RecordOf(*c);
}

std::optional<int> CalculatorFromName(std::string_view name) {
    const std::string key = Normalise(name);
    if (key.empty())
        return std::nullopt;
    for (const CalculatorRecord& r : AllCalculators()) {
        const int n = NumberOf(r.id);
        if (key == std::to_string(n) || key == Normalise(r.caption))
            return n;
    }
    return std::nullopt;
}

std::string CalculatorCommandName(int n) {
    return Normalise(RecordNumbered(n).caption);
}

ShownBoxes InputBoxesOf(int n) {
    ShownBoxes s{{0, 0, 0, 0, 0, 0}, 0};
    const auto c = CalculatorNumbered(n);
    if (!c)
        return s;
    const SelectionLayout& l = RecordOf(*c).selection;
    for (int i = 0; i < l.inputCount; ++i)
        s.boxes[s.count++] = l.inputs[i].box;
    return s;
}

void LayOutSelection(Panel& p, int n) {
    const auto c = CalculatorNumbered(n);
    if (!c)
        return;
    const CalculatorRecord& r = RecordOf(*c);
    const bool english = p.English();
    const SelectionLayout& l = r.selection;
    for (int i = 0; i < l.inputCount; ++i) {
        const InputRow& row = l.inputs[i];
        Show(p.lblInput[row.box], p.txtInput[row.box], english ? row.english : row.metric);
        if (const char* init = english ? row.initEnglish : row.initMetric)
            p.txtInput[row.box].text = init;
    }
    const auto& outs = english ? l.outEnglish : l.outMetric;
    for (int o = 1; o <= kOutputBoxCount; ++o)
        if (outs[o])
            Show(p.lblOutput[o], p.txtOutput[o], outs[o]);
    if (!english && l.metricOutput3Input) {
        // The top output box takes an input (the Metric Compression Ratio's deck clearance).
        p.txtOutput[3].text = l.metricOutput3Input;
        p.txtOutput[3].back = kInputColour;
        p.txtOutput[3].editable = true;
    }
    if (english) {
        // Hints stand in the labels of output boxes that stay hidden.
        for (int o = 1; o <= kOutputBoxCount; ++o) {
            if (!l.englishHints[o])
                continue;
            p.lblOutput[o].visible = true;
            p.lblOutput[o].caption = l.englishHints[o];
        }
    }
    LayOutOptions(p, r.options);
}

void LayOutLoad(Panel& p, int n) {
    const auto c = CalculatorNumbered(n);
    if (!c)
        return;
    const CalculatorRecord& r = RecordOf(*c);
    for (int b = 1; b <= kInputBoxCount; ++b)
        if (r.load.inputs[b])
            Show(p.lblInput[b], p.txtInput[b], r.load.inputs[b]);
    for (int o = 1; o <= kOutputBoxCount; ++o)
        if (r.load.outputs[o])
            Show(p.lblOutput[o], p.txtOutput[o], r.load.outputs[o]);
    LayOutOptions(p, r.options);
}

} // namespace cs
