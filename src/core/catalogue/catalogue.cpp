#include "core/catalogue/catalogue.h"

#include <array>
#include <cctype>
#include <string>

namespace cs {
namespace {

const std::array<CalculatorButton, 16> kButtons{{
    {"", 0, 0},
    {"Displacement", 1, 1},
    {"Compression Ratio", 1, 2},
    {"Compression Height", 1, 3},
    {"Gearing", 1, 4},
    {"MPH", 1, 5},
    {"Piston Speed", 2, 1},
    {"HP from Head Flow", 2, 3},
    {"Horsepower", 2, 2},
    {"RPM", 2, 4},
    {"ET from Power", 2, 5},
    {"Power from MPH", 3, 1},
    {"Intake Flow CFM", 3, 2},
    {"Injector Sizing", 3, 3},
    {"Monthly Payments", 3, 4},
    {"Unit Conversion", 3, 5},
}};

// One shown input: its box, its captions and initial texts (nullptr: keeps "0.").
struct InputRow {
    int box;
    const char* english;
    const char* metric;
    const char* initEnglish;
    const char* initMetric;
};

struct SelectionLayout {
    std::array<InputRow, 6> inputs;
    int inputCount;
    std::array<const char*, 4> outEnglish; // by output box; nullptr: not shown
    std::array<const char*, 4> outMetric;
};

#define SAME(x) x, x
const std::array<SelectionLayout, 16> kSelection{{
    {},
    {{{{1, "Bore (in)", "Bore(mm)", nullptr, nullptr},
       {2, "Stroke (in)", "Stroke(mm)", nullptr, nullptr},
       {3, "# of Cyl", "# of Cyl", "8", "4"}}},
     3,
     {nullptr, "Engine Cubic Inches", "Bore / Stroke", "Cubic Inches per Cyl."},
     {nullptr, "Engine Displacement (cc's)", "Bore / Stroke Ratio", "Displacement (cc's) per Cylinder"}},
    {{{{1, "Bore (in)", "Bore(mm)", nullptr, nullptr},
       {2, "Stroke (in)", "Stroke(mm)", nullptr, nullptr},
       {3, "Chbr cc's", "Cbr cc's", nullptr, nullptr},
       {4, "Gsk Bore (in)", "Gsk B(mm)", nullptr, nullptr},
       {5, "Gsk+Deck (in)", "Gsk T(mm)", nullptr, nullptr},
       {6, "Dome cc's", "Dome cc's", nullptr, nullptr}}},
     6,
     {nullptr, "Comp Ratio", "Bore / Stroke", "Cu. In. per Cyl"},
     {nullptr, "Comp Ratio", "Bore / Stroke", "Deck Clearance"}},
    {{{{1, "Stroke (in)", "Stroke(mm)", nullptr, nullptr},
       {2, "Rod L (in)", "Rod L(mm)", nullptr, nullptr},
       {3, "Deck H (in)", "Deck(mm)", nullptr, nullptr}}},
     3,
     {nullptr, "Calculated Compression Height", nullptr, nullptr},
     {nullptr, "Calculated Compression Height (mm)", nullptr, nullptr}},
    {{{{1, SAME("RPM"), nullptr, nullptr},
       {2, SAME("MPH"), nullptr, nullptr},
       {3, "Tire Dia (in)", "Tire Ht (in)", nullptr, nullptr}}},
     3,
     {nullptr, "Calculated Gear Ratio", "Tire rotations (per second)", "Vehicle Speed (feet per second)"},
     {nullptr, "Calculated Gear Ratio", "Tire rotations (per second)", "Vehicle Speed (feet per second)"}},
    {{{{1, SAME("RPM"), nullptr, nullptr},
       {2, SAME("Gear"), nullptr, nullptr},
       {3, "Tire Dia (in)", "Tire Ht (in)", nullptr, nullptr}}},
     3,
     {nullptr, "Calculated MPH", "Tire rotations (per second)", "Vehicle Speed (feet per second)"},
     {nullptr, "Calculated MPH", "Tire rotations (per second)", "Vehicle Speed (feet per second)"}},
    {{{{2, "Stroke (in)", "Stroke(mm)", nullptr, nullptr}, {3, SAME("RPM"), nullptr, nullptr}}},
     2,
     {nullptr, "Average Piston Speed (ft / min)", "Average Piston Speed (ft / sec)", nullptr},
     {nullptr, "Average Piston Speed (ft / min)", "Average Piston Speed (meters / min)", nullptr}},
    {{{{2, SAME("Head Flow"), nullptr, nullptr}, {3, SAME("# of Cyl"), "8", "4"}}},
     2,
     {nullptr, "Estimated Flywheel Peak HP", nullptr, nullptr},
     {nullptr, "Approximate Estimate for Peak HP", nullptr, nullptr}},
    {{{{2, SAME("Torque"), nullptr, nullptr}, {3, SAME("RPM"), nullptr, nullptr}}},
     2,
     {nullptr, "Calculated Horsepower", nullptr, nullptr},
     {nullptr, "Calculated Horsepower", nullptr, nullptr}},
    {{{{2, SAME("HP"), nullptr, nullptr}, {3, SAME("Torque"), nullptr, nullptr}}},
     2,
     {nullptr, "Calculated RPM", nullptr, nullptr},
     {nullptr, "Calculated RPM", nullptr, nullptr}},
    {{{{2, "Flywheel HP", "HP", nullptr, nullptr}, {3, "Weight (lb)", "Wt (lbs)", nullptr, nullptr}}},
     2,
     {nullptr, "Calculated ET/MPH (1/4 Mile)", "Calculated ET/MPH (1/8 Mile)", nullptr},
     {nullptr, "Calculated ET/MPH (1/4 Mile)", "Calculated ET/MPH (1/8 Mile)", nullptr}},
    {{{{1, SAME("MPH"), nullptr, nullptr}, {2, "Weight (lb)", "Wt (lbs)", nullptr, nullptr}}},
     2,
     {nullptr, "Calculated Flywheel Horsepower", nullptr, nullptr},
     {nullptr, "Calculated Horsepower", nullptr, nullptr}},
    {{{{1, SAME("Max RPM"), nullptr, nullptr},
       {2, "Cu. In.", "Disp (cc)", nullptr, nullptr},
       {3, SAME("VE (%)"), nullptr, nullptr}}},
     3,
     {nullptr, "Carburetor CFM Required", nullptr, nullptr},
     {nullptr, "Intake Flow CFM Required", nullptr, nullptr}},
    {{{{1, SAME("Engine HP"), nullptr, nullptr}, {2, SAME("# of Inj's"), "8", "4"}}},
     2,
     {nullptr, "Inj Size(cc/min)", "Inj Size(#/hr)", nullptr},
     {nullptr, "Inj Size(cc/min)", "Inj Size(#/hr)", nullptr}},
    {{{{1, SAME("Loan Amt"), nullptr, nullptr},
       {2, SAME("Rate (%)"), nullptr, nullptr},
       {3, SAME("Years"), nullptr, nullptr}}},
     3,
     {nullptr, "Monthly Payment", "Total Interest", "Total Paid"},
     {nullptr, "Monthly Payment", "Total Interest", "Total Paid"}},
    {{{{1, SAME("Inches"), nullptr, nullptr},
       {2, SAME("Cu. In."), nullptr, nullptr},
       {3, SAME("Liter"), nullptr, nullptr}}},
     3,
     {nullptr, "Cubic Inches", "Liter", "mm"},
     {nullptr, "Cubic Inches", "Liter", "mm"}},
}};
#undef SAME

// The caption set after a load, the same in both unit systems. The gasket bore box of
// Compression Ratio gets "Gsk Bore", in the style of the other unit-free captions.
struct LoadLayout {
    std::array<const char*, 7> inputs;  // by box; nullptr: not shown
    std::array<const char*, 4> outputs; // by box; nullptr: not shown
};

const std::array<LoadLayout, 16> kLoad{{
    {},
    {{nullptr, "Bore", "Stroke", "# of Cyl"},
     {nullptr, "Engine Cubic Inches", "Bore / Stroke", "Cubic Inches per Cyl."}},
    {{nullptr, "Bore", "Stroke", "Cbr cc's", "Gsk Bore", "Gsk Thk", "Dome cc's"},
     {nullptr, "Comp Ratio", "Bore / Stroke", "Cu. In. per Cyl"}},
    {{nullptr, "Stroke", "Rod Len.", "Deck Ht."}, {nullptr, "Calculated Compression Height"}},
    {{nullptr, "RPM", "MPH", "Tire Dia."},
     {nullptr, "Calculated Gear Ratio", "Tire rotations (per second)", "Vehicle Speed (feet per second)"}},
    {{nullptr, "RPM", "Gear", "Tire Dia."},
     {nullptr, "Calculated MPH", "Tire rotations (per second)", "Vehicle Speed (feet per second)"}},
    {{nullptr, nullptr, "Stroke", "RPM"},
     {nullptr, "Average Piston Speed (ft / min)", "Average Piston Speed (ft / sec)"}},
    {{nullptr, nullptr, "Head Flow", "# of Cyl"}, {nullptr, "Approximate Estimate for Peak HP"}},
    {{nullptr, nullptr, "Torque", "RPM"}, {nullptr, "Calculated Horsepower"}},
    {{nullptr, nullptr, "HP", "Torque"}, {nullptr, "Calculated RPM"}},
    {{nullptr, nullptr, "HP", "Weight"},
     {nullptr, "Calculated ET/MPH (1/4 Mile)", "Calculated ET/MPH (1/8 Mile)"}},
    {{nullptr, "MPH", "Weight"}, {nullptr, "Calculated Horsepower"}},
    {{nullptr, "Max RPM", "Cu. In.", "VE (%)"}, {nullptr, "Carburetor CFM Required"}},
    {{nullptr, "Engine HP", "# of Inj's"}, {nullptr, "Inj Size(cc/min)", "Inj Size(#/hr)"}},
    {{nullptr, "Loan Amt", "Rate (%)", "Years"},
     {nullptr, "Monthly Payment", "Total Interest", "Total Paid"}},
    {{nullptr, "Inches", "Cu. In.", "Liter"}, {nullptr, "Cubic Inches", "Liter", "mm"}},
}};

void Show(Control& label, Control& box, const char* caption) {
    label.visible = true;
    label.caption = caption;
    box.visible = true;
}

// Calculators 11 and 13 share the three option buttons; their captions are set on every layout.
void LayOutOptions(Panel& p, int n) {
    if (n == 11) {
        p.optqtr.caption = "1/4 mile";
        p.opteight.caption = "1/8 mile";
        p.optqtr.visible = p.opteight.visible = true;
    } else if (n == 13) {
        p.optqtr.caption = "NA";
        p.opteight.caption = "Turbo";
        p.Option1.caption = "SuperCharged";
        p.optqtr.visible = p.opteight.visible = p.Option1.visible = true;
        p.optqtr.chosen = true;
        p.opteight.chosen = p.Option1.chosen = false;
    }
}

std::string Normalise(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == ' ' || c == '-' || c == '_')
            continue;
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

} // namespace

const CalculatorButton& CalculatorButtonFor(int n) {
    return kButtons.at(n);
}

std::optional<int> CalculatorFromName(std::string_view name) {
    const std::string key = Normalise(name);
    if (key.empty())
        return std::nullopt;
    for (int n = 1; n <= kCalculatorCount; ++n) {
        if (key == std::to_string(n) || key == Normalise(kButtons[n].caption))
            return n;
    }
    return std::nullopt;
}

ShownBoxes InputBoxesOf(int n) {
    ShownBoxes s{{0, 0, 0, 0, 0, 0}, 0};
    if (n < 1 || n > kCalculatorCount)
        return s;
    const auto& l = kSelection[n];
    for (int i = 0; i < l.inputCount; ++i)
        s.boxes[s.count++] = l.inputs[i].box;
    return s;
}

void LayOutSelection(Panel& p, int n) {
    if (n < 1 || n > kCalculatorCount)
        return;
    const bool english = p.English();
    const auto& l = kSelection[n];
    for (int i = 0; i < l.inputCount; ++i) {
        const InputRow& row = l.inputs[i];
        Show(p.lblInput[row.box], p.txtInput[row.box], english ? row.english : row.metric);
        if (const char* init = english ? row.initEnglish : row.initMetric)
            p.txtInput[row.box].text = init;
    }
    const auto& outs = english ? l.outEnglish : l.outMetric;
    for (int o = 1; o <= 3; ++o)
        if (outs[o])
            Show(p.lblOutput[o], p.txtOutput[o], outs[o]);
    if (n == 2 && !english) {
        // The Metric Compression Ratio takes the deck clearance in the top output box.
        p.txtOutput[3].text = "0.5";
        p.txtOutput[3].back = kInputColour;
    }
    if (n == 12 && english) {
        // Two hints stand in the labels of the hidden upper output boxes.
        p.lblOutput[2].visible = p.lblOutput[3].visible = true;
        p.lblOutput[2].caption = "Full Race Engine VE=95-100+";
        p.lblOutput[3].caption = "Stock VE=85, Modified VE=90-95";
    }
    LayOutOptions(p, n);
}

void LayOutLoad(Panel& p, int n) {
    if (n < 1 || n > kCalculatorCount)
        return;
    const auto& l = kLoad[n];
    for (int b = 1; b <= 6; ++b)
        if (l.inputs[b])
            Show(p.lblInput[b], p.txtInput[b], l.inputs[b]);
    for (int o = 1; o <= 3; ++o)
        if (l.outputs[o])
            Show(p.lblOutput[o], p.txtOutput[o], l.outputs[o]);
    LayOutOptions(p, n);
}

} // namespace cs
