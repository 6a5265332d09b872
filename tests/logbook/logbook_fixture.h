#pragma once
// What the logbook suites share: a logbook in a fresh folder, a sound run to vary, and a season
// generated from a known line.

#include <cmath>
#include <random>
#include <string>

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

class LogbookFolder {
public:
    std::string File(const std::string& name = "logbook.sqlite") const { return (folder_ / name).string(); }
    const TempFolder& folder() const { return folder_; }

private:
    TempFolder folder_;
};

} // namespace cs::test
