#pragma once
// What the logbook suites share: a logbook in a fresh folder, a sound run to vary, and a season
// generated from a known line.

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/logbook/logbook.h"
#include "core/weather/air.h"
#include "temp_folder.h"

namespace cs::test {

// A dry day at sea-level pressure: 29.92 inHg, 0 % humidity, 60 °F.
inline logbook::RunInput SoundRun(const std::string& car = "Nova") {
    logbook::RunInput r;
    r.car = car;
    r.date = "2026-06-13T19:45";
    r.track = "Cordova";
    r.lane = logbook::Lane::Left;
    r.times.reaction = 0.512;
    r.times.sixty = 1.71;
    r.times.et8 = 7.41;
    r.times.mph8 = 94.2;
    r.times.et = 11.52;
    r.times.mph = 118.3;
    r.dialIn = 11.55;
    r.air.temperature = 60.0;
    r.air.pressure = 29.92;
    r.air.humidity = 0.0;
    return r;
}

// A season of runs for one car from a known line plus noise (fixed seed): the air varies over a
// summer's range, and each figure is the line at the run's density altitude plus Gaussian noise.
struct SeasonLine {
    double et0 = 11.0, etSlope = 0.11;    // 1/4 mile ET at 0 ft, s per 1,000 ft
    double mph0 = 120.0, mphSlope = -1.2; // mph, mph per 1,000 ft
    double et80 = 7.1, et8Slope = 0.07;   // 1/8 mile
    double etNoise = 0.03, mphNoise = 0.3;
    double Et(double da) const { return et0 + etSlope * da / 1000.0; }
    double Mph(double da) const { return mph0 + mphSlope * da / 1000.0; }
    double Et8(double da) const { return et80 + et8Slope * da / 1000.0; }
};

inline std::vector<logbook::RunInput> Season(const std::string& car, int runs, const SeasonLine& line,
                                             unsigned seed = 2026) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> temperature(45.0, 100.0), pressure(28.6, 30.3),
        humidity(5.0, 95.0);
    std::normal_distribution<double> etNoise(0.0, line.etNoise), mphNoise(0.0, line.mphNoise);
    std::vector<logbook::RunInput> season;
    for (int i = 0; i < runs; ++i) {
        logbook::RunInput r;
        r.car = car;
        char date[32];
        std::snprintf(date, sizeof date, "2026-%02d-%02dT%02d:%02d", 4 + i / 28 % 6, 1 + i % 28, 12 + i % 10,
                      i % 60);
        r.date = date;
        r.air.temperature = temperature(random);
        r.air.pressure = pressure(random);
        r.air.humidity = humidity(random);
        const double da = weather::ComputeTrackWeather(r.air).report.value().densityAltitudeFt;
        r.times.et = line.Et(da) + etNoise(random);
        r.times.mph = line.Mph(da) + mphNoise(random);
        r.times.et8 = line.Et8(da) + etNoise(random);
        season.push_back(r);
    }
    return season;
}

class LogbookFolder {
public:
    std::string File(const std::string& name = "logbook.sqlite") const { return (folder_ / name).string(); }
    const TempFolder& folder() const { return folder_; }

private:
    TempFolder folder_;
};

} // namespace cs::test
