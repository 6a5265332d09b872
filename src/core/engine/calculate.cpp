#include "core/engine/calculate.h"

#include <array>
#include <initializer_list>

#include "core/engine/steps.h"

namespace cs {
namespace {

// Guarded input boxes by calculator; Unit Conversion has none.
const std::array<std::initializer_list<int>, 16> kGuards{{
    {},
    {1, 2, 3},
    {1, 2, 3, 4, 5},
    {1, 2, 3},
    {1, 2, 3},
    {1, 2, 3},
    {2, 3},
    {2, 3},
    {2, 3},
    {2, 3},
    {2, 3},
    {1, 2},
    {1, 2, 3},
    {1, 2},
    {1, 3},
    {},
}};

} // namespace

bool GuardHolds(const Panel& panel, int n) {
    if (n < 1 || n > 15)
        return false;
    for (int box : kGuards[n]) {
        // A number too large for a double reads as infinity and fails the guard.
        const double v = engine::In(panel, box);
        if (!(engine::Finite(v) && v > 0))
            return false;
    }
    return true;
}

void Calculate(Panel& p) {
    const bool english = p.English();
    const int n = p.SelectedCalc;
    if (n < 1 || n > 15 || !GuardHolds(p, n))
        return;
    if (n <= 3)
        engine::Geometry(p, n, english);
    else if (n <= 6)
        engine::Drivetrain(p, n, english);
    else if (n <= 11)
        engine::Power(p, n, english);
    else if (n <= 13)
        engine::AirFuel(p, n, english);
    else if (n == 14)
        engine::Finance(p);
    else
        engine::UnitConversion(p);
}

} // namespace cs
