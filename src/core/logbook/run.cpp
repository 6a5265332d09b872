/*
 * Checks a run as entered and, when no problem is found, builds the form that gets stored.
 * CheckAndForm gathers problems from the car, the date, the slip figures and the weather core
 * before it decides, so one call reports them together; CheckRun makes the same pass and drops the
 * formed run. The date check rests on small digit and calendar helpers. The other functions turn
 * lanes and fields into their text keys, and lane text back into a lane.
 */
#include "core/logbook/run.h"

#include <cmath>

#include "core/weather/air.h"

namespace cs::logbook {
namespace {

// Reads exactly count digits, so "07" gives 7 while a sign or a blank fails. It makes no bounds
// check: the caller must know that from + count lies within text.
bool Digits(std::string_view text, std::size_t from, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Gregorian rule: 2000 and 2024 are leap years, 1900 and 2100 are not.
bool LeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must already be 1 to 12, since m - 1 indexes the table.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

RunField FromWeather(weather::Field f) {
    switch (f) {
    case weather::Field::Temperature:
        return RunField::Temperature;
    case weather::Field::Pressure:
        return RunField::Pressure;
    case weather::Field::Elevation:
        return RunField::Elevation;
    case weather::Field::Humidity:
        break;
    }
    return RunField::Humidity;
}

struct Figure {
    RunField field;
    // Refers to the optional inside the caller's input, so a Figure must not outlive that input.
    const std::optional<double>& value;
    const char* name;
    // Picks the accepted range: Time allows 0, the other two do not.
    enum { Elapsed, Speed, Time } kind;
};

} // namespace

const char* LaneName(Lane lane) {
    switch (lane) {
    case Lane::Left:
        return "left";
    case Lane::Right:
        return "right";
    case Lane::None:
        break;
    }
    return "none";
}

// Matching is exact, so "Left" gives no value, which callers must tell apart from Lane::None.
std::optional<Lane> ParseLane(std::string_view text) {
    if (text == "left")
        return Lane::Left;
    if (text == "right")
        return Lane::Right;
    if (text == "none" || text.empty())
        return Lane::None;
    return std::nullopt;
}

const char* FieldKey(RunField field) {
    switch (field) {
    case RunField::Car:
        return "car";
    case RunField::Date:
        return "date";
    case RunField::Track:
        return "track";
    case RunField::Lane:
        return "lane";
    case RunField::Reaction:
        return "rt";
    case RunField::Sixty:
        return "sixty";
    case RunField::Ft330:
        return "ft330";
    case RunField::Et8:
        return "et8";
    case RunField::Mph8:
        return "mph8";
    case RunField::Ft1000:
        return "ft1000";
    case RunField::Et:
        return "et";
    case RunField::Mph:
        return "mph";
    case RunField::DialIn:
        return "dial";
    case RunField::Temperature:
        return "temp_f";
    case RunField::Pressure:
        return "station_inhg";
    case RunField::Elevation:
        return "elevation";
    case RunField::Humidity:
        return "humidity";
    case RunField::Notes:
        return "notes";
    case RunField::LeftOut:
        break;
    }
    return "left_out";
}

bool IsRunDate(std::string_view t) {
    // The length test comes first because the fixed positions after it, here and in Digits, are
    // read unchecked.
    if (t.size() != 16 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':')
        return false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    if (!Digits(t, 0, 4, year) || !Digits(t, 5, 2, month) || !Digits(t, 8, 2, day) ||
        !Digits(t, 11, 2, hour) || !Digits(t, 14, 2, minute))
        return false;
    // The order matters: DaysInMonth is reached only once the month is known to be 1 to 12.
    // 2023-02-29 fails because 29 > 28.
    return year >= 1900 && year <= 2999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour <= 23 && minute <= 59;
}

std::vector<RunProblem> CheckRun(const RunInput& in) {
    return CheckAndForm(in).problems;
}

RunCheck CheckAndForm(const RunInput& in) {
    RunCheck check;
    std::vector<RunProblem>& problems = check.problems;
    if (in.car.empty())
        problems.push_back({RunField::Car, "The run needs a car."});
    if (!IsRunDate(in.date))
        problems.push_back({RunField::Date, "The date must be a real date and time written YYYY-MM-DDTHH:MM, "
                                            "not \"" +
                                                in.date + "\"."});
    const SlipTimes& t = in.times;
    const Figure figures[] = {
        {RunField::Reaction, t.reaction, "The reaction time", Figure::Time},
        {RunField::Sixty, t.sixty, "The 60 ft time", Figure::Time},
        {RunField::Ft330, t.ft330, "The 330 ft time", Figure::Time},
        {RunField::Et8, t.et8, "The 1/8 mile ET", Figure::Elapsed},
        {RunField::Mph8, t.mph8, "The 1/8 mile MPH", Figure::Speed},
        {RunField::Ft1000, t.ft1000, "The 1000 ft time", Figure::Time},
        {RunField::Et, t.et, "The 1/4 mile ET", Figure::Elapsed},
        {RunField::Mph, t.mph, "The 1/4 mile MPH", Figure::Speed},
        {RunField::DialIn, in.dialIn, "The dial-in", Figure::Elapsed},
    };
    for (const Figure& f : figures) {
        // A missing figure is no problem in itself; the need for an ET is tested after the loop.
        if (!f.value)
            continue;
        const double v = *f.value;
        // NaN compares false with both bounds and would pass the range tests alone.
        const bool finite = std::isfinite(v);
        switch (f.kind) {
        case Figure::Elapsed:
            if (!finite || v <= 0 || v > kMaxSeconds)
                problems.push_back({f.field, std::string(f.name) + " must be more than 0 and at most 60 s."});
            break;
        case Figure::Speed:
            if (!finite || v <= 0 || v > kMaxMph)
                problems.push_back(
                    {f.field, std::string(f.name) + " must be more than 0 and at most 400 mph."});
            break;
        case Figure::Time:
            if (!finite || v < 0 || v > kMaxSeconds)
                problems.push_back({f.field, std::string(f.name) + " must be from 0 to 60 s."});
            break;
        }
    }
    // Tests presence only, so an ET that is out of range gets its range message and not this one
    // too.
    if (!t.et && !t.et8)
        problems.push_back({RunField::Et, "The run needs an ET: the 1/4 mile, the 1/8 mile or both."});
    // Runs even when problems were already found, so that the air's problems join the same list.
    const weather::WeatherResult weather = weather::ComputeTrackWeather(in.air);
    for (const weather::InputProblem& p : weather.problems)
        problems.push_back({FromWeather(p.field), p.reason});
    if (!problems.empty())
        return check;

    // Relies on the weather core giving a report whenever it lists no problems.
    const weather::AirReport& air = *weather.report;
    const bool metric = in.air.units == weather::Units::Metric;
    Run& r = check.run.emplace();
    r.car = in.car;
    r.date = in.date;
    r.track = in.track;
    r.lane = in.lane;
    r.times = in.times;
    r.dialIn = in.dialIn;
    // Stored in °F whatever the entry units: a metric 20 becomes 68.
    r.temperatureF = metric ? weather::CelsiusToFahrenheit(in.air.temperature) : in.air.temperature;
    r.stationInHg = air.stationPressureInHg;
    // Sets one of the two humidity fields, as the run table's CHECK demands. A relative humidity
    // is a percentage in either unit system; a dew point is a temperature and needs converting.
    if (in.air.humidityKind == weather::HumidityKind::Relative)
        r.humidityPct = in.air.humidity;
    else
        r.dewPointF = metric ? weather::CelsiusToFahrenheit(in.air.humidity) : in.air.humidity;
    r.densityAltitudeFt = air.densityAltitudeFt;
    r.sae = air.saeJ1349;
    r.stdCorrection = air.stdCorrection;
    r.leftOut = in.leftOut;
    r.notes = in.notes;
    return check;
}

} // namespace cs::logbook
