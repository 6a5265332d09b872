// Intake Flow CFM and Injector Sizing. The flow is in CFM in both unit systems; Metric takes the
// displacement in cubic centimetres (16.39 cc to the cubic inch, particular to this calculator).
#include "core/engine/steps.h"

namespace cs::engine {

void IntakeFlowCfm(Panel& p, bool english) {
    const double R = In(p, 1), E = In(p, 3);
    double F = 0;
    if (english) {
        Set(F, R * In(p, 2) * E / 345600);
    } else if (const auto c = MetricToEnglish(p.txtInput[2].text, 16.39)) {
        Set(F, R * *c * E / 345600);
    }
    Show(p.txtOutput[1], Int(F));
    Needle(p.Car[1], R / 1000);
    Needle(p.Car[5], Out(p, 1));
}

void InjectorSizing(Panel& p, bool /*english*/) {
    const double P = In(p, 1), N = In(p, 2);
    // Pounds of fuel per horsepower and hour: NA, Turbo, else (SuperCharged) 0.625.
    const double k = p.optqtr.chosen ? 0.5 : p.opteight.chosen ? 0.6 : 0.625;
    double L = 0, M = 0;
    Set(L, (P * RoundTo15Digits(k)) / (N * 0.8)); // lb/hr per injector
    if (Finite(L))
        Set(M, RoundTo15Digits(L) * 10.5); // cc/min
    Show(p.txtOutput[2], TruncDecimals(L, 2));
    Show(p.txtOutput[1], Int(M));
}

} // namespace cs::engine
