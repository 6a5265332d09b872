// Cars and runs in a logbook: names, the checks a run must pass (each naming its field), the air as
// stored, and the distinct errors for a car or run that is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/logbook/logbook.h"
#include "core/weather/air.h"
#include "logbook_fixture.h"

namespace cs::test {
namespace {

using logbook::ErrorKind;
using logbook::Lane;
using logbook::Logbook;
using logbook::LogbookError;
using logbook::OpenMode;
using logbook::RunField;
using logbook::RunInput;

// Runs f and returns the kind of the LogbookError it throws, copying the error's text to message
// if the caller passed one. Any other exception type is not caught here and goes on to the test
// framework. If f throws nothing, a failure is recorded and Storage is returned, a kind that no
// caller in these tests expects, so the caller's own comparison fails too.
template <class F> ErrorKind KindOf(F&& f, std::string* message = nullptr) {
    try {
        f();
    } catch (const LogbookError& e) {
        if (message)
            *message = e.what();
        return e.kind();
    }
    ADD_FAILURE() << "no error";
    return ErrorKind::Storage;
}

// The framework builds a new fixture for each test, so cars and runs added in one test are not
// seen by the next.
class LogbookCars : public ::testing::Test {
protected:
    // Must stay declared before book_, whose initializer calls folder_.File(). Members are
    // destroyed in reverse order, so the logbook also goes before the folder.
    LogbookFolder folder_;
    Logbook book_{folder_.File(), OpenMode::Create};
};

TEST_F(LogbookCars, AddFindListRename) {
    const auto nova = book_.AddCar({.name = "Nova", .weightLb = 3350, .flywheelHp = 420, .notes = "350 SBC"});
    EXPECT_GT(nova.id, 0);
    book_.AddCar({.name = "nova"}); // names compare case-sensitively
    book_.AddCar({.name = "Dart"});
    // Only the first place is checked: "Dart" sorts ahead of both "Nova" and "nova".
    const auto cars = book_.Cars();
    ASSERT_EQ(cars.size(), 3u);
    EXPECT_EQ(cars[0].name, "Dart"); // by name
    const auto found = book_.FindCar("Nova");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->weightLb, 3350);
    EXPECT_EQ(found->flywheelHp, 420);
    EXPECT_EQ(found->notes, "350 SBC");
    // "Nova" and "nova" both exist by now, yet "NOVA" matches neither, so lookup is as strict
    // about case as adding is.
    EXPECT_FALSE(book_.FindCar("NOVA"));

    book_.AddRun(SoundRun("Nova"));
    // An update replaces the car's whole record: the flywheel HP of 420 is not given again, so it
    // comes back empty below instead of keeping its old value.
    const auto renamed = book_.UpdateCar("Nova", {.name = "Nova II", .weightLb = 3300});
    EXPECT_EQ(renamed.id, nova.id);
    EXPECT_EQ(renamed.runs, 1); // the runs follow the car
    EXPECT_EQ(renamed.flywheelHp, std::nullopt);
    // The run was entered under "Nova" and now reads "Nova II", so a run follows its car through a
    // rename.
    EXPECT_EQ(book_.Runs()[0].car, "Nova II");
}

TEST_F(LogbookCars, RefusesBadOrTakenNamesAndFigures) {
    book_.AddCar({.name = "Nova"});
    book_.AddCar({.name = "Dart"});
    struct Case {
        const char* what;
        std::function<void()> act;
        ErrorKind kind;
    };
    // All cases act on the same logbook, one after the other. Both attempts to add "Vega" must be
    // refused, or the later cases that need it to be unknown would find a car. Deleting the
    // unknown car passes true, so a conflict over runs cannot be the cause of the error.
    const Case cases[] = {
        {"empty name", [&] { book_.AddCar({.name = ""}); }, ErrorKind::Invalid},
        {"taken name", [&] { book_.AddCar({.name = "Nova"}); }, ErrorKind::Conflict},
        {"zero weight", [&] { book_.AddCar({.name = "Vega", .weightLb = 0}); }, ErrorKind::Invalid},
        {"NaN HP", [&] { book_.AddCar({.name = "Vega", .flywheelHp = NAN}); }, ErrorKind::Invalid},
        {"rename onto another", [&] { book_.UpdateCar("Dart", {.name = "Nova"}); }, ErrorKind::Conflict},
        {"rename unknown", [&] { book_.UpdateCar("Vega", {.name = "Pinto"}); }, ErrorKind::UnknownCar},
        {"delete unknown", [&] { book_.DeleteCar("Vega", true); }, ErrorKind::UnknownCar},
        {"runs of unknown", [&] { book_.Runs({.car = "Vega"}); }, ErrorKind::UnknownCar},
        {"run for unknown", [&] { book_.AddRun(SoundRun("Vega")); }, ErrorKind::UnknownCar},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KindOf(c.act), c.kind) << c.what;
    // Still just Nova and Dart: a refused call leaves no car or run behind.
    EXPECT_EQ(book_.Cars().size(), 2u);
    EXPECT_TRUE(book_.Runs().empty());
}

TEST_F(LogbookCars, DeletesACarWithRunsOnlyWithItsRuns) {
    book_.AddCar({.name = "Nova"});
    book_.AddCar({.name = "Dart"});
    for (int i = 0; i < 3; ++i)
        book_.AddRun(SoundRun("Nova"));
    book_.AddRun(SoundRun("Dart"));
    std::string message;
    // Without the flag the car is kept and the error states how many runs stand in the way. The
    // count of 4 below shows that no run was removed before the refusal.
    EXPECT_EQ(KindOf([&] { book_.DeleteCar("Nova", false); }, &message), ErrorKind::Conflict);
    EXPECT_NE(message.find("has 3 runs"), std::string::npos) << message;
    EXPECT_EQ(book_.Runs().size(), 4u);
    // Returns the number of runs deleted with the car: Nova's 3, while Dart's run stays.
    EXPECT_EQ(book_.DeleteCar("Nova", true), 3);
    EXPECT_FALSE(book_.FindCar("Nova"));
    const auto left = book_.Runs();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].car, "Dart");
    book_.AddCar({.name = "Vega"});
    // A car without runs needs no flag, and 0 runs are reported deleted.
    EXPECT_EQ(book_.DeleteCar("Vega", false), 0);
}

// The February cases cover the whole leap year rule: 2024 is divisible by 4, 2000 by 400, 1900 by
// 100 but not by 400, and 2026 by none of them. The last two texts replace one digit with a
// full-width digit or a plus sign, which a lenient number reader might let through.
TEST(RunDate, OnlyRealMinutesInTheOneForm) {
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"2026-06-13T19:45", true},   {"2024-02-29T00:00", true},     {"2000-02-29T23:59", true},
        {"2026-02-29T12:00", false},  {"1900-02-29T12:00", false},    {"2026-04-31T12:00", false},
        {"2026-13-01T12:00", false},  {"2026-00-10T12:00", false},    {"2026-06-00T12:00", false},
        {"2026-06-13T24:00", false},  {"2026-06-13T12:60", false},    {"2026-06-13 19:45", false},
        {"2026-6-13T19:45", false},   {"2026-06-13T19:45:00", false}, {"", false},
        {"２026-06-13T19:45", false}, {"+026-06-13T19:45", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(logbook::IsRunDate(c.text), c.ok) << c.text;
}

// Each bad input is refused naming its field, and nothing is stored.
TEST_F(LogbookCars, RefusesABadRunNamingTheField) {
    // The car has to exist, so that a refusal below comes from the changed field and not from an
    // unknown car.
    book_.AddCar({.name = "Nova"});
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        // Spoils one thing in a run that is otherwise sound, which is why exactly one problem is
        // expected for each case.
        std::function<void(RunInput&)> change;
        RunField field;
    };
    const Case cases[] = {
        {"ET zero", [](RunInput& r) { r.times.et = 0.0; }, RunField::Et},
        {"ET over 60", [](RunInput& r) { r.times.et = 60.01; }, RunField::Et},
        {"ET infinite", [&](RunInput& r) { r.times.et = inf; }, RunField::Et},
        {"1/8 ET negative", [](RunInput& r) { r.times.et8 = -7.4; }, RunField::Et8},
        {"MPH zero", [](RunInput& r) { r.times.mph = 0.0; }, RunField::Mph},
        {"MPH over 400", [](RunInput& r) { r.times.mph = 400.5; }, RunField::Mph},
        {"1/8 MPH NaN", [](RunInput& r) { r.times.mph8 = NAN; }, RunField::Mph8},
        {"reaction negative", [](RunInput& r) { r.times.reaction = -0.01; }, RunField::Reaction},
        {"60 ft over 60", [](RunInput& r) { r.times.sixty = 61.0; }, RunField::Sixty},
        {"330 ft negative", [](RunInput& r) { r.times.ft330 = -1.0; }, RunField::Ft330},
        {"1000 ft over 60", [](RunInput& r) { r.times.ft1000 = 75.0; }, RunField::Ft1000},
        {"dial-in zero", [](RunInput& r) { r.dialIn = 0.0; }, RunField::DialIn},
        {"no ET",
         [](RunInput& r) {
             // Both times must go: an eighth-mile ET alone is enough for a run to be accepted. The
             // problem is then reported on the full ET.
             r.times.et.reset();
             r.times.et8.reset();
         },
         RunField::Et},
        {"date not a date", [](RunInput& r) { r.date = "2026-02-30T10:00"; }, RunField::Date},
        {"no car", [](RunInput& r) { r.car = ""; }, RunField::Car},
        {"humidity over 100", [](RunInput& r) { r.air.humidity = 100.5; }, RunField::Humidity},
        {"dew point above temperature",
         [](RunInput& r) {
             // The kind is switched first, so that 70 is read as a dew point; as a relative
             // humidity it would be within range.
             r.air.humidityKind = weather::HumidityKind::DewPoint;
             r.air.humidity = 70.0;
         },
         RunField::Humidity},
        {"temperature", [](RunInput& r) { r.air.temperature = 150.0; }, RunField::Temperature},
        {"pressure", [](RunInput& r) { r.air.pressure = 12.0; }, RunField::Pressure},
        {"elevation",
         [](RunInput& r) {
             // With an altimeter setting the elevation goes into working out the station pressure,
             // so a bad elevation matters here.
             r.air.pressureKind = weather::PressureKind::Altimeter;
             r.air.elevation = 40000.0;
         },
         RunField::Elevation},
    };
    for (const Case& c : cases) {
        // A fresh run for each case, so that one case's change does not carry over into the next.
        RunInput run = SoundRun();
        c.change(run);
        // CheckRun returns the problems, while AddRun throws them. Both are tried with the same
        // input and must name the same field.
        const auto problems = logbook::CheckRun(run);
        // ASSERT rather than EXPECT, because problems[0] is read next and would be out of bounds
        // on an empty list.
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_EQ(problems[0].field, c.field) << c.what;
        try {
            book_.AddRun(run);
            ADD_FAILURE() << c.what << " was stored";
        } catch (const LogbookError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Invalid);
            ASSERT_EQ(e.problems().size(), 1u);
            EXPECT_EQ(e.problems()[0].field, c.field);
            // Searching backwards from position 0 can match only at the very start, so this checks
            // that the message begins with the field's key and a colon.
            EXPECT_EQ(std::string(e.what()).rfind(std::string(logbook::FieldKey(c.field)) + ": ", 0), 0u)
                << e.what();
        }
    }
    EXPECT_TRUE(book_.Runs().empty());
}

TEST_F(LogbookCars, TheEdgesOfEachRangeAreAccepted) {
    book_.AddCar({.name = "Nova"});
    RunInput run = SoundRun();
    // ET and MPH exclude zero but take any small positive value, here 1e-9, whereas a reaction of
    // exactly 0 is allowed. The upper ends, 60 seconds and 400 mph, are themselves accepted; 60.01
    // and 400.5 are refused in the test above.
    run.times = {.reaction = 0.0, .sixty = 60.0, .et8 = 60.0, .mph8 = 400.0, .et = 1e-9, .mph = 1e-9};
    run.air.humidity = 100.0;
    EXPECT_TRUE(logbook::CheckRun(run).empty());
    // Assigning the whole struct puts every time not named here back to its default, so the full
    // ET set above is gone.
    run.times = {.et8 = 5.1};
    EXPECT_TRUE(logbook::CheckRun(run).empty()); // an eighth-mile pass alone
}

TEST_F(LogbookCars, StoresTheAirInFixedUnitsWithItsComputedFigures) {
    book_.AddCar({.name = "Nova"});
    // Metric, with an altimeter setting and a dew point: stored as °F, station inHg and a dew
    // point in °F; the computed figures are the weather core's.
    RunInput run = SoundRun();
    run.air = {.units = weather::Units::Metric,
               .temperature = 30.0,
               .pressureKind = weather::PressureKind::Altimeter,
               .pressure = 1015.0,
               .elevation = 350.0,
               .humidityKind = weather::HumidityKind::DewPoint,
               .humidity = 18.0};
    const auto stored = book_.AddRun(run);
    const auto report = weather::ComputeTrackWeather(run.air).report.value();
    // 30 °C * 9 / 5 + 32 = 86 °F; the dew point below is 18 * 9 / 5 + 32 = 64.4 °F.
    EXPECT_DOUBLE_EQ(stored.temperatureF, 86.0);
    EXPECT_DOUBLE_EQ(stored.stationInHg, report.stationPressureInHg);
    EXPECT_LT(stored.stationInHg, 1015.0 / weather::kHpaPerInHg); // lower than the setting at 350 m
    // The kind of humidity entered decides which of the two fields is filled; the other stays
    // empty.
    EXPECT_FALSE(stored.humidityPct);
    EXPECT_NEAR(stored.dewPointF.value(), 64.4, 1e-12);
    EXPECT_DOUBLE_EQ(stored.densityAltitudeFt, report.densityAltitudeFt);
    EXPECT_DOUBLE_EQ(stored.sae, report.saeJ1349);
    EXPECT_DOUBLE_EQ(stored.stdCorrection, report.stdCorrection);

    // The stored air, entered again in English as station pressure and dew point, gives the
    // same figures: what an import recomputes.
    weather::TrackAir again{.temperature = stored.temperatureF,
                            .pressure = stored.stationInHg,
                            .humidityKind = weather::HumidityKind::DewPoint,
                            .humidity = *stored.dewPointF};
    // The second computation starts from converted values, so rounding may differ slightly and a
    // small tolerance replaces the exact comparison used above.
    EXPECT_NEAR(weather::ComputeTrackWeather(again).report->densityAltitudeFt, stored.densityAltitudeFt,
                1e-6);

    const auto relative = book_.AddRun(SoundRun());
    // A humidity of 0 % is a real value and must not be stored as missing: an empty optional would
    // not compare equal to 0.0.
    EXPECT_EQ(relative.humidityPct, 0.0);
    EXPECT_FALSE(relative.dewPointF);
}

TEST_F(LogbookCars, ARunReadsBackAsEntered) {
    book_.AddCar({.name = "Nova"});
    RunInput in = SoundRun();
    in.times.ft330 = 4.62;
    in.times.ft1000 = 9.91;
    // Quotes, a semicolon and SQL text have to come back unchanged as plain notes.
    in.notes = "new \"slicks\", 'quoted'; DROP TABLE run; --";
    in.track = "Dragway 42";
    in.lane = Lane::Right;
    const auto run = book_.AddRun(in);
    const auto got = book_.GetRun(run.id);
    EXPECT_EQ(got.car, "Nova");
    EXPECT_EQ(got.date, in.date);
    EXPECT_EQ(got.track, in.track);
    EXPECT_EQ(got.lane, Lane::Right);
    EXPECT_EQ(got.times.reaction, in.times.reaction);
    EXPECT_EQ(got.times.sixty, in.times.sixty);
    EXPECT_EQ(got.times.ft330, in.times.ft330);
    EXPECT_EQ(got.times.et8, in.times.et8);
    EXPECT_EQ(got.times.mph8, in.times.mph8);
    EXPECT_EQ(got.times.ft1000, in.times.ft1000);
    EXPECT_EQ(got.times.et, in.times.et);
    EXPECT_EQ(got.times.mph, in.times.mph);
    EXPECT_EQ(got.dialIn, in.dialIn);
    EXPECT_EQ(got.notes, in.notes);
    EXPECT_FALSE(got.leftOut);
}

TEST_F(LogbookCars, EditDeleteLeaveOutAndTheirUnknownIds) {
    book_.AddCar({.name = "Nova"});
    book_.AddCar({.name = "Dart"});
    const auto run = book_.AddRun(SoundRun());
    RunInput changed = SoundRun("Dart");
    changed.times.et = 11.9;
    // An edit can move the run to another car, and the run keeps its id.
    const auto edited = book_.EditRun(run.id, changed);
    EXPECT_EQ(edited.id, run.id);
    EXPECT_EQ(edited.car, "Dart");
    EXPECT_EQ(edited.times.et, 11.9);

    changed.times.et = 99.0; // an edit passes the same checks
    EXPECT_EQ(KindOf([&] { book_.EditRun(run.id, changed); }), ErrorKind::Invalid);
    // The refused edit left the earlier ET of 11.9 in place.
    EXPECT_EQ(book_.GetRun(run.id).times.et, 11.9);

    book_.SetLeftOut(run.id, true);
    EXPECT_TRUE(book_.GetRun(run.id).leftOut);
    // A run that is left out can still be read by its id, but is not offered for predictions until
    // the mark is taken off.
    EXPECT_TRUE(book_.RunsForPrediction("Dart").empty());
    book_.SetLeftOut(run.id, false);
    EXPECT_EQ(book_.RunsForPrediction("Dart").size(), 1u);

    const std::int64_t missing = run.id + 100;
    // Back to a valid ET. With 99 still set, editing the missing run would have two faults, and
    // the error might be Invalid instead of UnknownRun.
    changed.times.et = 11.0;
    EXPECT_EQ(KindOf([&] { book_.GetRun(missing); }), ErrorKind::UnknownRun);
    EXPECT_EQ(KindOf([&] { book_.EditRun(missing, changed); }), ErrorKind::UnknownRun);
    EXPECT_EQ(KindOf([&] { book_.DeleteRun(missing); }), ErrorKind::UnknownRun);
    EXPECT_EQ(KindOf([&] { book_.SetLeftOut(missing, true); }), ErrorKind::UnknownRun);
    book_.DeleteRun(run.id);
    EXPECT_EQ(KindOf([&] { book_.GetRun(run.id); }), ErrorKind::UnknownRun);
}

TEST_F(LogbookCars, ListsByDateThenIdForAllOrOneCar) {
    book_.AddCar({.name = "Nova"});
    book_.AddCar({.name = "Dart"});
    // Entered out of date order on purpose. Entries 1 and 2 share the same minute but belong to
    // different cars, so only the id can decide between them.
    const struct {
        const char* car;
        const char* date;
    } order[] = {{"Nova", "2026-06-13T20:10"},
                 {"Dart", "2026-05-01T09:00"},
                 {"Nova", "2026-05-01T09:00"},
                 {"Dart", "2026-07-04T18:30"},
                 {"Nova", "2025-09-20T12:00"}};
    std::vector<std::int64_t> ids;
    for (const auto& o : order) {
        RunInput r = SoundRun(o.car);
        r.date = o.date;
        ids.push_back(book_.AddRun(r).id);
    }
    std::vector<std::int64_t> all;
    for (const auto& r : book_.Runs())
        all.push_back(r.id);
    // Entry 4 is from 2025 and comes first; 1 and 2 tie on 2026-05-01 and keep the order of their
    // ids; then 0 in June and 3 in July.
    EXPECT_EQ(all, (std::vector<std::int64_t>{ids[4], ids[1], ids[2], ids[0], ids[3]}));
    std::vector<std::int64_t> nova;
    for (const auto& r : book_.Runs({.car = "Nova"}))
        nova.push_back(r.id);
    EXPECT_EQ(nova, (std::vector<std::int64_t>{ids[4], ids[2], ids[0]}));
    EXPECT_EQ(book_.FindCar("Dart")->runs, 2);
}

TEST_F(LogbookCars, AddingManyIsAllOrNothingAndMakesMissingCars) {
    book_.AddCar({.name = "Nova"});
    std::vector<RunInput> runs{SoundRun("Nova"), SoundRun("Vega"), SoundRun("Vega")};
    // Vega does not exist yet. AddRun would refuse it, but AddRuns creates the car, and just once
    // for its two runs.
    const auto ids = book_.AddRuns(runs);
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(book_.FindCar("Vega")->runs, 2);

    runs.push_back(SoundRun("Pinto"));
    // Above the limit of 400 mph, in the last run of the list, after three good ones.
    runs.back().times.mph = 500.0;
    EXPECT_EQ(KindOf([&] { book_.AddRuns(runs); }), ErrorKind::Invalid);
    // Still the 3 runs of the first call. Had the good runs been kept, there would be 6, and Pinto
    // must not have been created either.
    EXPECT_EQ(book_.Runs().size(), 3u);
    EXPECT_FALSE(book_.FindCar("Pinto"));
}

} // namespace
} // namespace cs::test
