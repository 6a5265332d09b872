// Monthly Payments and Unit Conversion: the same in both unit systems, no gauges.
#include <cmath>

#include "core/engine/steps.h"

namespace cs::engine {
namespace {

// Terms up to this many months run the month-by-month totals literally; longer ones (thousands of
// years, up to terms where F^n overflows) take the product the loop converges to, so the answer
// comes at once whatever the term.
constexpr double kLiteralMonths = 120000;

struct Totals {
    double paid = 0;     // T
    double interest = 0; // I
};

// T grows by the rounded payment each month and I is T less the loan; the whole number of months
// in n is counted, none when n is below 1.
Totals MonthByMonth(double A, double P, double n) {
    Totals t;
    const double months = std::floor(n);
    if (!(months >= 1))
        return t;
    if (months <= kLiteralMonths) {
        for (double k = 1; k <= n; k += 1) {
            const double pay = A - t.interest;
            t.paid = (t.paid + t.interest) + pay;
            t.interest = t.paid - P;
        }
    } else {
        t.paid = A * months;
        t.interest = t.paid - P;
    }
    return t;
}

} // namespace

void MonthlyPayments(Panel& p, bool /*english*/) {
    const double P = In(p, 1);
    double R = 0, n = 0, F = 0, A = 0;
    Set(R, In(p, 2) / 100);
    Set(n, In(p, 3) * 12);
    if (R == 0)
        R = 0.000001;
    Set(F, 1 + R / 12);
    const double Fn = std::pow(F, n);
    Set(A, RoundHalfEven(((P * Fn) * (F - 1)) / (Fn - 1), 2));
    const Totals t = MonthByMonth(A, P, n);
    Show(p.txtOutput[1], RoundHalfEven(A, 2));
    Show(p.txtOutput[2], RoundHalfEven(t.interest, 2));
    Show(p.txtOutput[3], RoundHalfEven(t.paid, 2));
}

void UnitConversion(Panel& p, bool /*english*/) {
    Show(p.txtOutput[3], TruncDecimals(In(p, 1) * 25.4, 1));
    Show(p.txtOutput[2], TruncDecimals(In(p, 2) * 0.0163871, 1));
    Show(p.txtOutput[1], TruncDecimals(In(p, 3) / 0.0163871, 1));
}

} // namespace cs::engine
