// The tutorial: one ET from Power calculation walked through on the live panel.
#include "core/window/window_model.h"

namespace cs {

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

void WindowModel::TutorialStep(int k) {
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
    default:
        break;
    }
}

} // namespace cs
