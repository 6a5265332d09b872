#include "core/gauges/gauge_panel.h"

#include <array>
#include <cmath>

#include "core/catalogue/calculate.h"
#include "core/catalogue/calculator.h"
#include "core/engine/steps.h"
#include "core/numbers/numbers.h"

namespace cs {
namespace {

using engine::In;
using engine::Out;

bool ValidGauge(int g) {
    return g >= 1 && g <= kGaugeCount;
}

// The role of gauge g (1..5) in the calculator numbered n; none (idle) when n names no calculator.
GaugeRole RoleOf(int n, int g) {
    const auto c = CalculatorNumbered(n);
    if (!c || !ValidGauge(g))
        return {};
    return RecordOf(*c).gauges[static_cast<std::size_t>(g)];
}

// The box text for a needle value: the whole number below value * k. The product is first taken
// to fifteen significant digits, as its text would show it: a needle the calculation set to
// 4044 / 1000 gives 4043.9999999999995 in doubles, which must read back as 4044, not 4043.
std::string WholeText(double value, double k) {
    const double product = value * k;
    return FormatNumber(Int(std::isfinite(product) ? RoundTo15Digits(product) : product));
}

// Gearing, Car1: the shown ratio is held while the engine speed changes; the speed follows.
void GearingRpmDrag(Panel& p) {
    const double G = Out(p, 1);
    p.txtInput[1].text = WholeText(p.Car[1].value, 1000);
    p.Car[1].value = In(p, 1) / 1000;
    if (G > 0) {
        const double S = In(p, 1) * In(p, 3) / (G * 336);
        if (std::isfinite(S)) {
            p.txtInput[2].text = FormatNumber(Int(S));
            p.Car[2].value = In(p, 2);
        }
    }
    Calculate(p);
    p.txtOutput[1].text = FormatNumber(G);
}

// Gearing, Car2: the shown ratio is held while the road speed changes; the engine speed follows.
void GearingSpeedDrag(Panel& p) {
    const double G = Out(p, 1);
    p.txtInput[2].text = WholeText(p.Car[2].value, 1);
    p.Car[2].value = In(p, 2);
    if (In(p, 3) > 0) {
        const double R = In(p, 2) * 336 * G / In(p, 3);
        if (std::isfinite(R)) {
            p.txtInput[1].text = FormatNumber(Int(R));
            p.Car[1].value = In(p, 1) / 1000;
        }
    }
    Calculate(p);
    p.txtOutput[1].text = FormatNumber(G);
}

// MPH, Car1: a speed already shown follows the engine speed at once.
void MphRpmDrag(Panel& p) {
    const double M = Out(p, 1);
    p.txtInput[1].text = WholeText(p.Car[1].value, 1000);
    p.Car[1].value = In(p, 1) / 1000;
    if (M > 0 && In(p, 2) != 0) {
        const double S = In(p, 1) * In(p, 3) / (In(p, 2) * 336);
        if (std::isfinite(S)) {
            p.txtOutput[1].text = FormatNumber(Int(S));
            p.Car[2].value = Out(p, 1);
        }
    }
    Calculate(p);
}

// HP from Head Flow, Car5: a power already shown follows the flow at once.
void HeadFlowDrag(Panel& p) {
    const double H = Out(p, 1);
    p.txtInput[2].text = WholeText(p.Car[5].value, 1);
    if (H > 0) {
        const double v = Int(10 * (In(p, 2) * 0.2575 * In(p, 3))) / 10;
        if (std::isfinite(v)) {
            p.txtOutput[1].text = FormatNumber(v);
            p.Car[4].value = Out(p, 1);
        }
    }
    Calculate(p);
}

} // namespace

int GaugeInputBox(int n, int g) {
    return RoleOf(n, g).inputBox;
}

bool IsOutputGauge(int n, int g) {
    return RoleOf(n, g).output;
}

void ResetGauges(Panel& p, bool resetValues) {
    for (int g = 1; g <= kGaugeCount; ++g)
        p.Car[g].border = kIdleGauge;
    for (int g = 1; g <= kGaugeCount; ++g)
        p.Car[g].allowDrag = false;
    if (resetValues)
        for (int g = 1; g <= kGaugeCount; ++g)
            p.Car[g].value = 0;
}

void MarkGaugeRoles(Panel& p, int n) {
    for (int g = 1; g <= kGaugeCount; ++g) {
        const GaugeRole role = RoleOf(n, g);
        if (role.inputBox != 0) {
            p.Car[g].border = kInputColour;
            p.Car[g].allowDrag = true;
        } else if (role.output) {
            p.Car[g].border = kOutputColour;
        }
    }
}

void SetUnitScales(Panel& p, bool english) {
    struct Scale {
        int gauge;
        std::int16_t min, max, step;
    };
    const Scale englishScales[] = {{4, 200, 1200, 200}, {3, 200, 1200, 200}, {5, 200, 1200, 200}};
    const Scale metricScales[] = {{4, 0, 500, 100}, {3, 0, 500, 100}, {5, 100, 600, 100}};
    for (const Scale& s : english ? englishScales : metricScales) {
        Gauge& g = p.Car[s.gauge];
        g.scaleMin = s.min;
        g.scaleMax = s.max;
        g.scaleStep = s.step;
        g.value = 0;
    }
}

void ResetGaugesForEtFromPower(Panel& p) {
    for (int g = 1; g <= 4; ++g)
        p.Car[g].border = kIdleGauge;
    for (int g = 1; g <= 4; ++g)
        p.Car[g].allowDrag = false;
    p.Car[1].value = 0;
    p.Car[2].value = 0;
    p.Car[3].value = 200;
    p.Car[4].value = 200;
}

void MarkEtFromPowerGauges(Panel& p) {
    MarkGaugeRoles(p, NumberOf(Calculator::EtFromPower));
}

void GaugeMouseUp(Panel& p, int g) {
    const int box = GaugeInputBox(p.SelectedCalc, g);
    if (box == 0)
        return;
    const double k = GaugeScale(g);
    p.txtInput[box].text = WholeText(p.Car[g].value, k);
    p.Car[g].value = In(p, box) / k;
}

void GaugeNeedleMoved(Panel& p, int g) {
    const GaugeRole role = RoleOf(p.SelectedCalc, g);
    if (role.inputBox == 0)
        return;
    switch (role.drag) {
    case DragRule::HoldRatioForRpm:
        return GearingRpmDrag(p);
    case DragRule::HoldRatioForSpeed:
        return GearingSpeedDrag(p);
    case DragRule::SpeedFollowsRpm:
        return MphRpmDrag(p);
    case DragRule::PowerFollowsFlow:
        return HeadFlowDrag(p);
    case DragRule::WriteBox:
        break;
    }
    p.txtInput[role.inputBox].text = WholeText(p.Car[g].value, GaugeScale(g));
    Calculate(p);
}

} // namespace cs
