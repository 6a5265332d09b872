#include "core/logbook/schema.h"

#include <string>

#include "core/logbook/logbook.h"
#include "core/logbook/sqlite_db.h"

namespace cs::logbook {
namespace {

// Runs are indexed by car then date: one car's runs, for lists and predictions, are read in date
// order without walking the rest of the book. The whole book's list sorts by date as it reads; an
// index of its own would slow every insert for a list that reads every row anyway.
constexpr SchemaStep kSteps[] = {
    {1, R"sql(
CREATE TABLE car (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE CHECK (name <> ''),
    weight_lb REAL CHECK (weight_lb IS NULL OR weight_lb > 0),
    hp REAL CHECK (hp IS NULL OR hp > 0),
    notes TEXT NOT NULL DEFAULT ''
);
CREATE TABLE run (
    id INTEGER PRIMARY KEY,
    car_id INTEGER NOT NULL REFERENCES car (id),
    date TEXT NOT NULL,
    track TEXT NOT NULL DEFAULT '',
    lane TEXT NOT NULL DEFAULT 'none' CHECK (lane IN ('left', 'right', 'none')),
    rt REAL, sixty REAL, ft330 REAL, et8 REAL, mph8 REAL, ft1000 REAL, et REAL, mph REAL,
    dial REAL,
    temp_f REAL NOT NULL,
    station_inhg REAL NOT NULL,
    humidity_pct REAL,
    dew_point_f REAL,
    density_altitude_ft REAL NOT NULL,
    sae REAL NOT NULL,
    std REAL NOT NULL,
    left_out INTEGER NOT NULL DEFAULT 0,
    notes TEXT NOT NULL DEFAULT '',
    CHECK (et IS NOT NULL OR et8 IS NOT NULL),
    CHECK ((humidity_pct IS NULL) <> (dew_point_f IS NULL))
);
CREATE INDEX run_by_car ON run (car_id, date);
)sql"},
};

} // namespace

const SchemaStep* SchemaSteps(int& count) {
    count = static_cast<int>(std::size(kSteps));
    return kSteps;
}

void MigrateToCurrent(Connection& db) {
    Transaction t(db);
    const auto version = db.QueryInt("PRAGMA user_version");
    if (version >= kSchemaVersion)
        return; // another program did it while this one waited for the lock
    for (const SchemaStep& step : kSteps)
        if (step.version > version)
            db.Execute(step.sql);
    // Both numbers are the program's own constants.
    db.Execute(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
    db.Execute(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    t.Commit();
}

} // namespace cs::logbook
