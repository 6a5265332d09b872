#pragma once
// Shared by the logbook suites: a logbook in a temporary folder filled with a car's runs whose
// air is known, so each run's density altitude is the weather core's.

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

#include "core/logbook/logbook.h"

namespace cs::test {

// A run of the car in station-pressure air at the temperature given: 29.92 inHg, 40 % humidity.
inline logbook::RunInput SeedRun(const std::string& car, const std::string& date, double tempF, double et,
                                 double mph) {
    logbook::RunInput r;
    r.car = car;
    r.date = date;
    r.times.et = et;
    r.times.mph = mph;
    r.air.temperature = tempF;
    r.air.pressure = 29.92;
    r.air.humidity = 40;
    return r;
}

// Four runs of "Nova": the hotter the air, the slower; the third hot run is an outlier.
inline void SeedNova(const std::string& path) {
    logbook::Logbook book(path, logbook::OpenMode::Create);
    book.AddCar({"Nova"});
    book.AddRun(SeedRun("Nova", "2026-05-01T10:00", 50, 11.20, 119.0));
    book.AddRun(SeedRun("Nova", "2026-05-08T10:00", 70, 11.32, 117.8));
    book.AddRun(SeedRun("Nova", "2026-05-15T10:00", 90, 11.45, 116.5));
    book.AddRun(SeedRun("Nova", "2026-05-22T10:00", 80, 12.40, 110.0));
}

} // namespace cs::test
