// The Track Weather window's model: texts in, texts out, and a reason beside every box that cannot
// be used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/raceforms/weather_form.h"

namespace cs::forms {
namespace {

using weather::HumidityKind;
using weather::PressureKind;
using weather::Units;

WeatherInputs HotNight() {
    WeatherInputs in;
    in.boxes = {
        {WeatherBox::Temperature, "90"}, {WeatherBox::Pressure, "29.50"}, {WeatherBox::Humidity, "50"}};
    return in;
}

TEST(WeatherForm, ShowsTheAirInTheUnitsOfTheWindow) {
    // The weather core's point "hot humid summer night": 1.12925211 kg/m³ (92.18 % of 1.225),
    // 2754.87 ft, vapour 0.7113 inHg, dry 28.7887 inHg, factors 1.03271 and 1.06886.
    const WeatherView v = UpdateWeather(HotNight());
    EXPECT_TRUE(v.problems.empty());
    EXPECT_EQ(v.density, "1.1293 kg/m³ (92.2 % of standard)");
    EXPECT_EQ(v.densityAltitude, "2755 ft");
    EXPECT_EQ(v.stationPressure, "29.50 inHg");
    EXPECT_EQ(v.vapourPressure, "0.71 inHg");
    EXPECT_EQ(v.dryPressure, "28.79 inHg");
    EXPECT_EQ(v.saeJ1349, "1.0327");
    EXPECT_EQ(v.standard, "1.0689");
    EXPECT_EQ(v.captions.at(WeatherBox::Temperature), "Temperature (°F)");
    EXPECT_EQ(v.captions.at(WeatherBox::Pressure), "Barometer at the track (inHg)");
    EXPECT_FALSE(v.elevationShown);
    EXPECT_EQ(v.expectedPower, ""); // no engine given yet
}

TEST(WeatherForm, TodaysPowerAndWhatItRuns) {
    // 500 rated HP / 1.03271483 = 484.16 HP; ET from Power for 484.16 HP and 3000 lb:
    // E = (3000 / 484.16)^0.333333 * 6.125 = 11.24.. s, V = 1347.5 / E = 119.7.. mph, eighth mile
    // E / 1.56 = 7.21 s and 0.8 V = 95.8 mph. With the standard factor 467.79 HP: 11.37 @ 118.4.
    WeatherInputs in = HotNight();
    in.boxes[WeatherBox::RatedHp] = "500";
    in.boxes[WeatherBox::Weight] = "3000";
    WeatherView v = UpdateWeather(in);
    EXPECT_EQ(v.expectedPower, "484.2 HP");
    EXPECT_EQ(v.quarterMile, "11.24 @ 119.7");
    EXPECT_EQ(v.eighthMile, "7.21 @ 95.8");
    in.factor = PowerFactor::Standard;
    v = UpdateWeather(in);
    EXPECT_EQ(v.expectedPower, "467.8 HP");
    EXPECT_EQ(v.quarterMile, "11.37 @ 118.4");
    // The calibration scales the estimate as on the main window: 1 % longer, 11.49.
    in.calibration[0] = 10100;
    EXPECT_EQ(UpdateWeather(in).quarterMile, "11.49 @ 118.4");
}

TEST(WeatherForm, MetricWithAnAltimeterSetting) {
    // The core's "metric altimeter and dew point" point: 2845.34 ft = 867 m; dry 28.0838 inHg =
    // 951.0 hPa.
    WeatherInputs in;
    in.units = Units::Metric;
    in.pressureKind = PressureKind::Altimeter;
    in.humidityKind = HumidityKind::DewPoint;
    in.boxes = {{WeatherBox::Temperature, "25"},
                {WeatherBox::Pressure, "1013"},
                {WeatherBox::Elevation, "350"},
                {WeatherBox::Humidity, "18"}};
    const WeatherView v = UpdateWeather(in);
    EXPECT_TRUE(v.problems.empty());
    EXPECT_TRUE(v.elevationShown);
    EXPECT_EQ(v.captions.at(WeatherBox::Pressure), "Altimeter setting (hPa)");
    EXPECT_EQ(v.captions.at(WeatherBox::Elevation), "Track elevation (m)");
    EXPECT_EQ(v.captions.at(WeatherBox::Humidity), "Dew point (°C)");
    EXPECT_EQ(v.densityAltitude, "867 m");
    EXPECT_EQ(v.dryPressure, "951.0 hPa");
}

TEST(WeatherForm, AirFiguresInEitherUnitSystem) {
    // The hot summer night's report (1.12925 kg/m³, 2754.87 ft, 29.50 / 0.7113 / 28.7887 inHg) in
    // both systems: 2754.87 ft is 839.7 m; 29.50, 0.7113 and 28.7887 inHg are 999.0, 24.1 and
    // 974.9 hPa. The density, its share and the factors do not change with the units.
    weather::TrackAir air;
    air.temperature = 90;
    air.pressure = 29.50;
    air.humidity = 50;
    const weather::WeatherResult result = weather::ComputeTrackWeather(air);
    ASSERT_TRUE(result.report.has_value());
    const AirTexts english = DescribeAir(*result.report, Units::English);
    const AirTexts metric = DescribeAir(*result.report, Units::Metric);
    const std::vector<std::string> expectedEnglish{
        "1.1293 kg/m³", "92.2 % of standard", "2755 ft", "29.50 inHg",
        "0.71 inHg",    "28.79 inHg",         "1.0327",  "1.0689"};
    const std::vector<std::string> expectedMetric{"1.1293 kg/m³", "92.2 % of standard", "840 m",  "999.0 hPa",
                                                  "24.1 hPa",     "974.9 hPa",          "1.0327", "1.0689"};
    auto all = [](const AirTexts& t) {
        return std::vector<std::string>{t.density,         t.densityShare,   t.densityAltitude,
                                        t.stationPressure, t.vapourPressure, t.dryPressure,
                                        t.saeJ1349,        t.standard};
    };
    EXPECT_EQ(all(english), expectedEnglish);
    EXPECT_EQ(all(metric), expectedMetric);
    // The window's density line is the figure with its share.
    EXPECT_EQ(UpdateWeather(HotNight()).density, english.density + " (" + english.densityShare + ")");
}

TEST(WeatherForm, BoxesThatCannotBeUsedSayWhy) {
    struct Case {
        const char* name;
        WeatherBox box;
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"not a number", WeatherBox::Temperature, "9o", "Enter a number."},
        {"humidity over 100", WeatherBox::Humidity, "100.5",
         "The relative humidity must be from 0 to 100 %."},
        {"pressure out of range", WeatherBox::Pressure, "1013",
         "The barometric pressure must be from 15 to 35 inHg."},
        {"engine without power", WeatherBox::RatedHp, "0", "The rated HP must be above 0."},
        {"weight not a number", WeatherBox::Weight, "heavy", "Enter a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeatherInputs in = HotNight();
        in.boxes[WeatherBox::RatedHp] = "500";
        in.boxes[WeatherBox::Weight] = "3000";
        in.boxes[c.box] = c.text;
        const WeatherView v = UpdateWeather(in);
        ASSERT_EQ(v.problems.size(), 1u);
        EXPECT_EQ(v.problems.begin()->first, c.box);
        EXPECT_EQ(v.problems.begin()->second, c.reason);
        EXPECT_EQ(v.expectedPower, "");
    }
}

TEST(WeatherForm, EmptyBoxesAreNotErrors) {
    WeatherInputs in = HotNight();
    in.boxes[WeatherBox::Humidity] = "  ";
    const WeatherView v = UpdateWeather(in);
    EXPECT_TRUE(v.problems.empty());
    EXPECT_EQ(v.density, "");
    EXPECT_TRUE(UpdateWeather(WeatherInputs{}).problems.empty());
}

} // namespace
} // namespace cs::forms
