/*
 * Sets the panel's start state: the numbered boxes read "0.", both distance and unit choices start
 * on quarter mile and English, and the gauges are grey.
 */
#include "core/panel/panel.h"

namespace cs {

Panel::Panel() {
    // Numbering starts at 1, so element 0 keeps its defaults.
    for (int n = 1; n <= kInputBoxCount; ++n) {
        txtInput[n].text = "0.";
        txtInput[n].back = kInputColour;
        txtInput[n].editable = true;
        lblInput[n].back = kPanelBack;
    }
    for (int n = 1; n <= kOutputBoxCount; ++n) {
        txtOutput[n].text = "0.";
        txtOutput[n].back = kOutputColour;
        lblOutput[n].back = kPanelBack;
    }
    optqtr.caption = "1/4 mile";
    optqtr.chosen = true;
    opteight.caption = "1/8 mile";
    Option1.caption = "1/8 mile";
    // Values follow Control's member order; the last, chosen, is what English() returns.
    optEnglish = Control{true, true, "English", "", kStripBack, true};
    optMetric = Control{true, true, "Metric", "", kStripBack, false};
    Label1.back = kStripBack;
    // The scales the gauges show when the window opens.
    Car[1] = Gauge{0, kIdleGauge, false, 0, 10, 1};
    Car[2] = Gauge{0, kIdleGauge, false, 0, 180, 20};
    for (int g = 3; g <= kGaugeCount; ++g)
        Car[g] = Gauge{0, kIdleGauge, false, 200, 1200, 200};
}

} // namespace cs
