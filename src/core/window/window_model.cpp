#include "core/window/window_model.h"

#include <cmath>
#include <string>

#include "core/catalogue/calculate.h"
#include "core/catalogue/catalogue.h"
#include "core/gauges/gauge_panel.h"
#include "core/numbers/numbers.h"

namespace cs {
namespace {

bool IsBox(int n) {
    return n >= 1 && n <= 6;
}

Control Button(std::string caption) {
    Control c;
    c.visible = true;
    c.caption = std::move(caption);
    return c;
}

} // namespace

std::string_view FactorKey(int bar) {
    switch (bar) {
    case 1:
        return "etfactor";
    case 2:
        return "mphfactor";
    case 3:
        return "etfactor8";
    case 4:
        return "mphfactor8";
    default:
        return "";
    }
}

WindowModel::WindowModel(SettingsStore* settings) : settings_(settings) {
    for (const CalculatorRecord& r : AllCalculators())
        CalcSelet[NumberOf(r.id)] = Button(r.caption);
    for (Control* c : {&cmdSave, &cmdLoad, &cmdPrint, &cmdExport})
        c->visible = true, c->enabled = false;
    cmdSave.caption = "Save";
    cmdLoad.caption = "Load";
    cmdPrint.caption = "Print";
    cmdExport.caption = "Export";
    btnCalculate = Button("Calculate");
    btnC = Button("C");
    btnCE = Button("CE");
    btnHelp = Button("Help");
    btnCalibration = Button("Tutorial");
    Command2 = Button("Calibration");
    btnUpdate = Button("Quit");
    p1.visible = true;
    Timer1.enabled = true;
    txtHelpTitle.back = kTitleBack;
    txtHelpMsg.back = kPanelBack;
    txtLegend1.back = kInputColour;
    txtLegend1.text = "Input Box";
    txtCalibrationMsg.back = kMessageBack;
    const char* next[] = {"",         "ET from Power",     "Next",     "Next",
                          "Finished", "Start Calibration", "Finished", "Restore Defaults"};
    for (int k = 1; k <= 7; ++k) {
        btnNext[k].caption = next[k];
        btnNext[k].visible = false;
    }
    // Each caption beside a bar reads downwards, one character a line.
    const char* labels[] = {"", "1\n/\n4\n\nE\nT", "1\n/\n4\n\nM\nP\nH", "1\n/\n8\n\nE\nT",
                            "1\n/\n8\n\nM\nP\nH"};
    for (int b = 1; b <= 4; ++b) {
        txtLabel[b].text = labels[b];
        txtLabel[b].back = kMessageBack;
        VScroll[b].largeStep = b == 1 ? 500 : 25;
    }
}

double& WindowModel::FactorRef(int bar) {
    switch (bar) {
    case 1:
        return panel.etfactor;
    case 2:
        return panel.mphfactor;
    case 3:
        return panel.etfactor8;
    default:
        return panel.mphfactor8;
    }
}

double WindowModel::Factor(int bar) const {
    return const_cast<WindowModel*>(this)->FactorRef(bar);
}

std::string WindowModel::FactorField(double value) {
    std::string s = " " + FormatNumber(value);
    if (s.size() < 20)
        s.append(20 - s.size(), ' ');
    return s;
}

void WindowModel::StartUp() {
    // Start-up only reads the file: the bars' change handling puts the sample inputs into the
    // still hidden boxes but stores nothing, also for a second bar that finds them filled (which
    // would otherwise write back a rounded or clamped value over what the user stored).
    startingUp_ = true;
    // Keys in this order: etfactor, etfactor8, mphfactor, mphfactor8.
    for (int bar : {1, 3, 2, 4}) {
        std::string text = settings_ ? settings_->Read(kSettingsSection, FactorKey(bar), "10000") : "10000";
        if (text.size() > 19)
            text.resize(19); // the value is read into a 20-character buffer
        const double v = ParseNumber(text);
        // A stored value the bars cannot show: the factor keeps the value read when it is a
        // positive finite number, otherwise it is 10000; the bar stands where the factor is,
        // clamped into 5000..15000 (a value outside the 16-bit range clamps to the nearer end),
        // so the first arrow click moves the factor one step from where it stands.
        const double factor = (std::isfinite(v) && v > 0) ? v : 10000.0;
        std::int16_t position;
        if (const auto r = RoundToInt16(factor))
            position = *r;
        else
            position = ScrollBar::kTop;
        if (position > ScrollBar::kTop)
            position = ScrollBar::kTop;
        if (position < ScrollBar::kBottom)
            position = ScrollBar::kBottom;
        SetScrollPosition(bar, position);
        FactorRef(bar) = factor;
    }
    startingUp_ = false;
}

void WindowModel::Activate() {
    Calculate(panel);
}

void WindowModel::ClearPanelControls() {
    panel.optqtr.visible = panel.opteight.visible = panel.Option1.visible = false;
    for (int n = 1; n <= 6; ++n)
        panel.lblInput[n].visible = panel.txtInput[n].visible = false;
    for (int n = 1; n <= 3; ++n)
        panel.lblOutput[n].visible = panel.txtOutput[n].visible = false;
}

void WindowModel::SelectCalculator(int n) {
    panel.Label1.visible = n == 0;
    panel.txtOutput[3].back = kOutputColour;
    for (Control* c : {&cmdSave, &cmdLoad, &cmdPrint, &cmdExport})
        c->enabled = true;
    p1.visible = false;
    Timer1.enabled = false;
    ResetGauges(panel, true);
    ClearPanelControls();
    for (int b = 1; b <= 6; ++b)
        panel.txtInput[b].text = "0.";
    for (int o = 1; o <= 3; ++o)
        panel.txtOutput[o].text = "0.";
    panel.SelectedCalc = static_cast<std::int16_t>(n);
    LayOutSelection(panel, n);
    MarkGaugeRoles(panel, n);
}

void WindowModel::CalcLoad() {
    Index = panel.SelectedCalc;
    panel.Label1.visible = false;
    panel.txtOutput[3].back = kOutputColour;
    p1.visible = false;
    Timer1.enabled = false;
    ResetGauges(panel, false);
    ClearPanelControls();
    for (int o = 1; o <= 3; ++o)
        panel.txtOutput[o].text = "0.";
    panel.SelectedCalc = Index;
    LayOutLoad(panel, Index);
    MarkGaugeRoles(panel, Index);
}

void WindowModel::ApplyLoadedFile(std::optional<std::int16_t> calculator,
                                  const std::array<std::string, 6>& inputs) {
    if (calculator)
        panel.SelectedCalc = *calculator;
    for (int b = 1; b <= 6; ++b)
        panel.txtInput[b].text = inputs[b - 1];
    CalcLoad();
}

std::array<std::string, 6> WindowModel::InputTexts() const {
    std::array<std::string, 6> t;
    for (int b = 1; b <= 6; ++b)
        t[b - 1] = panel.txtInput[b].text;
    return t;
}

void WindowModel::RecolourInputs() {
    for (int b = 1; b <= 6; ++b)
        panel.txtInput[b].back = kInputColour;
}

void WindowModel::FocusInput(int n) {
    if (!IsBox(n))
        return;
    RecolourInputs();
    panel.txtInput[n].back = kEditColour;
}

void WindowModel::ClickInput(int n) {
    if (!IsBox(n))
        return;
    // The clicked box becomes the keypad's, and white marks it. A box that already has the
    // keyboard focus (the user tabbed into it, then the keypad whitened the box clicked before)
    // gets no focus event from this click, so the click recolours the boxes itself.
    RecolourInputs();
    panel.txtInput[n].back = kEditColour;
    CurrentInput = static_cast<std::int16_t>(n);
    panel.txtInput[n].text.clear();
    PointTyped[n] = false;
}

void WindowModel::TypeInput(int n, std::string text) {
    if (IsBox(n))
        panel.txtInput[n].text = std::move(text);
}

void WindowModel::TypeOutput(int n, std::string text) {
    if (n >= 1 && n <= 3)
        panel.txtOutput[n].text = std::move(text);
}

void WindowModel::ReleaseNumber(int digit) {
    if (digit < 0 || digit > 9)
        return;
    RecolourInputs();
    if (!IsBox(CurrentInput))
        return;
    panel.txtInput[CurrentInput].text.push_back(static_cast<char>('0' + digit));
    panel.txtInput[CurrentInput].back = kEditColour;
}

void WindowModel::ClickDecimal() {
    RecolourInputs();
    if (!IsBox(CurrentInput))
        return;
    if (!PointTyped[CurrentInput]) {
        PointTyped[CurrentInput] = true;
        panel.txtInput[CurrentInput].text.push_back('.');
    }
    panel.txtInput[CurrentInput].back = kEditColour;
}

void WindowModel::ClickPlusMinus() {
    if (!IsBox(CurrentInput))
        return;
    Control& box = panel.txtInput[CurrentInput];
    const double v = -ParseNumber(box.text);
    box.text = FormatNumber(v);
    box.back = kEditColour;
}

void WindowModel::ClickC() {
    for (int b = 1; b <= 6; ++b) {
        PointTyped[b] = false;
        panel.txtInput[b].text = "0.";
    }
    if (IsBox(CurrentInput))
        panel.txtInput[CurrentInput].text.clear();
    for (int o = 1; o <= 3; ++o)
        panel.txtOutput[o].text = "0.";
}

void WindowModel::ClickCE() {
    if (IsBox(CurrentInput))
        panel.txtInput[CurrentInput].text.clear();
    for (int o = 1; o <= 3; ++o)
        panel.txtOutput[o].text = "0.";
}

void WindowModel::ClickCalculate() {
    Calculate(panel);
}

void WindowModel::ClickEnglish() {
    panel.Option2.chosen = true;
    panel.Option3.chosen = false;
    panel.Label1.caption = "English Units Selected";
    SetUnitScales(panel, true);
    SelectCalculator(Index);
}

void WindowModel::ClickMetric() {
    panel.Option2.chosen = false;
    panel.Option3.chosen = true;
    panel.Label1.caption = "Metric Units Selected";
    SetUnitScales(panel, false);
    SelectCalculator(Index);
}

void WindowModel::ChooseOption(int which) {
    panel.optqtr.chosen = which == 1;
    panel.opteight.chosen = which == 2;
    panel.Option1.chosen = which == 3;
}

void WindowModel::GaugeMouseUp(int g) {
    cs::GaugeMouseUp(panel, g);
}

void WindowModel::GaugeNeedleMoved(int g, double value) {
    if (g < 1 || g > 5)
        return;
    // The needle's value is the user's; only an input gauge of the calculator shown lets it move.
    if (GaugeInputBox(panel.SelectedCalc, g) == 0)
        return;
    panel.Car[g].value = value;
    cs::GaugeNeedleMoved(panel, g);
}

void WindowModel::HideCalculatorButtons() {
    for (int n = 1; n <= kCalculatorCount; ++n)
        CalcSelet[n].visible = false;
}

void WindowModel::ReturnToNormal() {
    for (int n = 1; n <= kCalculatorCount; ++n)
        CalcSelet[n].visible = true;
    txtHelpTitle.visible = txtHelpMsg.visible = txtLegend1.visible = txtCalibrationMsg.visible = false;
    for (int k = 1; k <= 7; ++k)
        btnNext[k].visible = false;
    for (int b = 1; b <= 4; ++b)
        txtLabel[b].visible = VScroll[b].visible = false;
}

void WindowModel::SetupEtFromPower() {
    p1.visible = false;
    Timer1.enabled = false;
    ResetGaugesForEtFromPower(panel);
    ClearPanelControls();
    for (int b = 1; b <= 6; ++b)
        panel.txtInput[b].text = "0.";
    for (int o = 1; o <= 3; ++o)
        panel.txtOutput[o].text = "0.";
    // The panel is no longer blank, so the blank-panel message goes too.
    panel.Label1.visible = false;
    panel.SelectedCalc = NumberOf(Calculator::EtFromPower);
    MarkEtFromPowerGauges(panel);
    for (int b : {2, 3})
        panel.lblInput[b].visible = panel.txtInput[b].visible = true;
    panel.lblInput[2].caption = "HP";
    panel.lblInput[3].caption = "Weight";
    for (int o : {1, 2})
        panel.lblOutput[o].visible = panel.txtOutput[o].visible = true;
    panel.lblOutput[1].caption = "Calculated ET/MPH (1/4 Mile)";
    panel.lblOutput[2].caption = "Calculated ET/MPH (1/8 Mile)";
}

void WindowModel::ClickCalibration() {
    if (!InNormalMode()) {
        ReturnToNormal();
        return;
    }
    HideCalculatorButtons();
    txtHelpTitle.visible = true;
    txtHelpTitle.text = "Calibration Mode";
    btnNext[5].visible = true;
    txtCalibrationMsg.visible = true;
    txtCalibrationMsg.text =
        "Due to various levels of chassis design, it may be necessary to calibrate the ET "
        "and MPH calculations. Remember, the default settings can always be restored.";
}

void WindowModel::StartCalibration() {
    for (int b = 1; b <= 4; ++b)
        txtLabel[b].visible = VScroll[b].visible = true;
    btnNext[5].visible = false;
    btnNext[6].visible = btnNext[7].visible = true;
    txtCalibrationMsg.text.clear();
    SetupEtFromPower();
}

void WindowModel::FinishCalibration() {
    ReturnToNormal();
}

void WindowModel::RestoreDefaults() {
    const std::string field = FactorField(10000);
    for (int bar : {1, 3, 2, 4}) {
        if (settings_)
            settings_->Write(kSettingsSection, FactorKey(bar), field);
        FactorRef(bar) = 10000;
    }
    for (int bar = 1; bar <= 4; ++bar)
        SetScrollPosition(bar, 10000);
    ReturnToNormal();
}

void WindowModel::SetScrollPosition(int bar, std::int16_t position) {
    if (bar < 1 || bar > 4)
        return;
    if (position > ScrollBar::kTop)
        position = ScrollBar::kTop;
    if (position < ScrollBar::kBottom)
        position = ScrollBar::kBottom;
    if (VScroll[bar].position == position)
        return;
    VScroll[bar].position = position;
    OnBarChanged(bar);
}

void WindowModel::OnBarChanged(int bar) {
    const std::string field = FactorField(VScroll[bar].position);
    const double hp = ParseNumber(panel.txtInput[2].text);
    const double weight = ParseNumber(panel.txtInput[3].text);
    if (hp > 0 && weight > 0 && !startingUp_) {
        // A failed write is not reported: the factor in memory changes all the same.
        if (settings_)
            settings_->Write(kSettingsSection, FactorKey(bar), field);
        FactorRef(bar) = ParseNumber(field);
        CalculateEtTexts(panel);
    } else {
        panel.txtInput[2].text = "500";
        panel.txtInput[3].text = "3000";
    }
}

void WindowModel::ClickTutorial() {
    if (!InNormalMode()) {
        ReturnToNormal();
        return;
    }
    HideCalculatorButtons();
    txtHelpTitle.visible = true;
    txtHelpTitle.text = "Help Mode";
    txtHelpMsg.visible = true;
    txtHelpMsg.text = "In this Tutorial, we will work thru the ET from Power Calculation. Press the 'ET from "
                      "Power' Button Below to Continue.";
    btnNext[1].visible = true;
}

void WindowModel::ClickNext(int k) {
    switch (k) {
    case 1:
        SetupEtFromPower();
        txtHelpMsg.text =
            "Notice the Calculator Display Above and Gauges below have Changed. Using Your Mouse, "
            "Select Each Input Box Above to Enter Your Data.";
        btnNext[1].visible = false;
        btnNext[2].visible = txtLegend1.visible = true;
        break;
    case 2:
        txtHelpMsg.text =
            "The Mouse can also be used to Enter Data (Advanced Version Only). On the HP Input Gauge "
            "with Yellow Border, Using the Left Mouse Button Drag the Needle to a New HP.";
        btnNext[2].visible = txtLegend1.visible = false;
        btnNext[3].visible = true;
        break;
    case 3:
        txtHelpMsg.text = "All Other Calculations Follow the Same Format. Press the Finished Button Below to "
                          "Return to Normal Program Operation.";
        btnNext[3].visible = false;
        btnNext[4].visible = true;
        break;
    case 4:
        ReturnToNormal();
        break;
    case 5:
        StartCalibration();
        break;
    case 6:
        FinishCalibration();
        break;
    case 7:
        RestoreDefaults();
        break;
    default:
        break;
    }
}

Control* WindowModel::Find(std::string_view name) {
    auto numbered = [&](std::string_view prefix, auto& arr, int lo, int hi) -> Control* {
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
            return nullptr;
        const std::string rest(name.substr(prefix.size()));
        // Numbered controls run to two digits at most; a longer number names no control (and
        // would overflow stoi).
        if (rest.size() > 2 || rest.find_first_not_of("0123456789") != std::string::npos)
            return nullptr;
        const int i = std::stoi(rest);
        return (i >= lo && i <= hi) ? &arr[i] : nullptr;
    };
    if (auto* c = numbered("txtInput", panel.txtInput, 1, 6))
        return c;
    if (auto* c = numbered("lblInput", panel.lblInput, 1, 6))
        return c;
    if (auto* c = numbered("txtOutput", panel.txtOutput, 1, 3))
        return c;
    if (auto* c = numbered("lblOutput", panel.lblOutput, 1, 3))
        return c;
    if (auto* c = numbered("CalcSelet", CalcSelet, 1, kCalculatorCount))
        return c;
    if (auto* c = numbered("btnNext", btnNext, 1, 7))
        return c;
    if (auto* c = numbered("txtLabel", txtLabel, 1, 4))
        return c;
    struct Named {
        std::string_view name;
        Control* control;
    };
    const Named named[] = {
        {"optqtr", &panel.optqtr},
        {"opteight", &panel.opteight},
        {"Option1", &panel.Option1},
        {"Option2", &panel.Option2},
        {"Option3", &panel.Option3},
        {"Label1", &panel.Label1},
        {"cmdSave", &cmdSave},
        {"cmdLoad", &cmdLoad},
        {"cmdPrint", &cmdPrint},
        {"cmdExport", &cmdExport},
        {"btnCalculate", &btnCalculate},
        {"btnC", &btnC},
        {"btnCE", &btnCE},
        {"btnHelp", &btnHelp},
        {"btnCalibration", &btnCalibration},
        {"Command2", &Command2},
        {"btnUpdate", &btnUpdate},
        {"p1", &p1},
        {"Timer1", &Timer1},
        {"txtHelpTitle", &txtHelpTitle},
        {"txtHelpMsg", &txtHelpMsg},
        {"txtLegend1", &txtLegend1},
        {"txtCalibrationMsg", &txtCalibrationMsg},
    };
    for (const Named& n : named)
        if (n.name == name)
            return n.control;
    return nullptr;
}

} // namespace cs
