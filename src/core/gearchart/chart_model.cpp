#include "core/gearchart/chart_model.h"

#include <algorithm>
#include <cmath>

#include "core/numbers/numbers.h"

namespace cs::gears {

Axis RoundAxis(double top, int maxSteps, std::string title) {
    Axis a;
    a.title = std::move(title);
    if (!(top > 0) || !std::isfinite(top))
        top = 1;
    const double rough = top / maxSteps;
    double power = std::pow(10.0, std::floor(std::log10(rough)));
    a.step = 0;
    for (int k = 0; k < 4 && a.step == 0; ++k, power *= 10)
        for (const double m : {1.0, 2.0, 5.0})
            if (m * power * maxSteps >= top * (1 - 1e-12)) {
                a.step = m * power;
                break;
            }
    const int steps = static_cast<int>(std::ceil(top / a.step - 1e-9));
    a.max = steps * a.step;
    for (int i = 0; i <= steps; ++i) {
        // Multiplying, not adding, keeps 0.1 * 3 from drifting into the labels.
        const double v = RoundTo15Digits(i * a.step);
        a.ticks.push_back({v, FormatNumber(v)});
    }
    return a;
}

ChartModel BuildChartModel(const GearTable& t) {
    ChartModel m;
    m.redline = t.redline;
    m.redlineLabel = "Redline " + FixedDecimals(t.redline, 0);
    double topSpeed = 0, topRpm = t.redline;
    for (const GearRow& r : t.rows) {
        m.gears.push_back({r.gear, {0, 0}, {r.speedAtRedline, t.redline}, GearName(r.gear)});
        topSpeed = std::max({topSpeed, r.speedAtRedline, r.speedAtShift});
        topRpm = std::max(topRpm, r.shiftRpm);
    }
    // The sawtooth: up each gear to its shift point, straight down to the next gear at the same
    // speed; the top gear runs on to the redline.
    m.sawtooth.push_back({0, 0});
    for (const GearRow& r : t.rows) {
        if (r.rpmAfterShift) {
            const ChartPoint top{r.speedAtShift, r.shiftRpm}, bottom{r.speedAtShift, *r.rpmAfterShift};
            m.sawtooth.push_back(top);
            m.sawtooth.push_back(bottom);
            m.shifts.push_back({top, bottom, FixedDecimals(-*r.drop, 0)});
        } else {
            m.sawtooth.push_back({r.speedAtRedline, t.redline});
        }
    }
    // Headroom above the redline so its line and label stay inside the plot.
    m.rpmAxis = RoundAxis(topRpm * 1.04, 10, "Engine RPM");
    m.speedAxis = RoundAxis(topSpeed, 10, t.metric ? "Road speed (km/h)" : "Road speed (mph)");
    return m;
}

} // namespace cs::gears
