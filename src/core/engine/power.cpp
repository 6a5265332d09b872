// HP from Head Flow, Horsepower, RPM, ET from Power and Power from MPH. Power stays in HP,
// torque in lb-ft, speed in MPH and weight in lb also in Metric.
#include <cmath>

#include "core/engine/steps.h"

namespace cs::engine {

void HpFromHeadFlow(Panel& p, bool /*english*/) {
    const double F = In(p, 2), N = In(p, 3);
    double P = 0;
    Set(P, 0.2575 * F * N);
    Show(p.txtOutput[1], TruncDecimals(P, 1));
    Needle(p.Car[4], Out(p, 1));
    Needle(p.Car[5], F);
}

void Horsepower(Panel& p, bool /*english*/) {
    const double Q = In(p, 2), R = In(p, 3);
    double P = 0;
    Set(P, Q * R / 5252);
    Show(p.txtOutput[1], TruncDecimals(P, 1));
    Needle(p.Car[1], R / 1000);
    Needle(p.Car[3], Q);
    Needle(p.Car[4], Out(p, 1));
}

void Rpm(Panel& p, bool /*english*/) {
    const double P = In(p, 2), Q = In(p, 3);
    double R = 0;
    Set(R, P * 5252 / Q);
    Show(p.txtOutput[1], Int(R));
    Needle(p.Car[1], Out(p, 1) / 1000);
    Needle(p.Car[3], Q);
    Needle(p.Car[4], P);
}

namespace {

// Quarter-mile elapsed time in seconds from weight over power. The exponent is the decimal
// 0.333333, not one third.
double QuarterMileEt(double W, double P) {
    return std::pow(W / P, 0.333333) * 6.125;
}

// "a @ b": each number shown with FormatNumber. No text when either is not finite.
void ShowEtPair(Control& box, double a, double b) {
    if (Finite(a) && Finite(b))
        box.text = FormatNumber(a) + " @ " + FormatNumber(b);
}

// The two calibrated texts; factors are in units of 1/10000.
void ShowEtTexts(Panel& p, double E, double V) {
    ShowEtPair(p.txtOutput[1], Int(E * p.etfactor / 100) / 100, Int(V * p.mphfactor / 1000) / 10);
    ShowEtPair(p.txtOutput[2], Int(E * p.etfactor8 / 156) / 100, Int(V * p.mphfactor8 * 8 / 10000) / 10);
}

struct EtEstimate {
    double E = 0; // quarter-mile time, s
    double V = 0; // quarter-mile trap speed, MPH
};

EtEstimate Estimate(const Panel& p) {
    EtEstimate e;
    Set(e.E, QuarterMileEt(In(p, 3), In(p, 2)));
    Set(e.V, 1347.5 / e.E);
    return e;
}

} // namespace

void EtTexts(Panel& p) {
    const EtEstimate e = Estimate(p);
    ShowEtTexts(p, e.E, e.V);
}

void EtFromPower(Panel& p, bool /*english*/) {
    const EtEstimate e = Estimate(p);
    ShowEtTexts(p, e.E, e.V);
    // The speed needle shows the uncalibrated speed through its text form.
    if (Finite(e.V))
        Needle(p.Car[2], RoundTo15Digits(e.V));
    Needle(p.Car[4], In(p, 2));
}

void PowerFromMph(Panel& p, bool /*english*/) {
    const double T = In(p, 1), W = In(p, 2);
    double U = 0, H = 0;
    // Take the calibration out of the measured speed; an eighth-mile speed is 0.8 of a quarter's.
    if (p.optqtr.chosen)
        Set(U, (T * 10000) / p.mphfactor);
    else
        Set(U, ((T * 10000) / p.mphfactor8) / 0.8);
    Set(H, (std::pow(U, 3) * (std::pow(6.125, 3) * W)) / std::pow(1347.5, 3));
    Show(p.txtOutput[1], Int(H));
    Needle(p.Car[2], T);
    Needle(p.Car[4], Out(p, 1));
}

} // namespace cs::engine
