// `cranksmith weather`, `calibrate` and `gears`: what they print for given options, their JSON,
// and what --apply leaves in the settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "core/cli/race_commands.h"
#include "core/settings/ini_settings_file.h"
#include "core/window/window_model.h"
#include "json_reader.h"

namespace cs {
namespace {

using test::Json;
using test::JsonReader;

struct Printed {
    int status = -1;
    std::string out, err;
};

template <class Run> Printed Capture(Run run) {
    std::ostringstream out, err;
    Printed p;
    p.status = run(out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

Printed Weather(const WeatherRequest& r) {
    return Capture([&](std::ostream& o, std::ostream& e) { return RunWeather(r, o, e); });
}

Printed Gears(const GearsRequest& r) {
    return Capture([&](std::ostream& o, std::ostream& e) { return RunGears(r, o, e); });
}

struct TextCase {
    const char* name;
    WeatherRequest request;
    int status;
    std::string out, err;
};

// The figures are those of the weather core's table of independently computed points.
const TextCase kWeatherCases[] = {
    {"english station pressure and humidity",
     {.temp = 90, .station = 29.50, .humidity = 50},
     0,
     "Air density: 1.1293 kg/m³\n"
     "Density altitude: 2755 ft\n"
     "Station pressure: 29.50 inHg\n"
     "Vapour pressure: 0.71 inHg\n"
     "Dry-air pressure: 28.79 inHg\n"
     "SAE J1349 correction: 1.0327\n"
     "Standard correction: 1.0689\n",
     ""},
    // 2753.15 ft is 839.16 m; 0.842943 inHg is 28.55 hPa, 28.687 inHg 971.45 hPa.
    {"metric",
     {.temp = 32, .station = 1000, .humidity = 60, .metric = true},
     0,
     "Air density: 1.1293 kg/m³\n"
     "Density altitude: 839 m\n"
     "Station pressure: 1000.0 hPa\n"
     "Vapour pressure: 28.5 hPa\n"
     "Dry-air pressure: 971.5 hPa\n"
     "SAE J1349 correction: 1.0366\n"
     "Standard correction: 1.0723\n",
     ""},
    {"humidity over 100",
     {.temp = 70, .station = 29.9, .humidity = 101},
     2,
     "",
     "cranksmith weather: --humidity: The relative humidity must be from 0 to 100 %.\n"},
    {"dew point above the temperature",
     {.temp = 70, .station = 29.9, .dewPoint = 75},
     2,
     "",
     "cranksmith weather: --dew-point: The dew point cannot be above the temperature.\n"},
    {"two problems",
     {.temp = 70, .altimeter = 50, .elevation = 0, .humidity = -5},
     2,
     "",
     "cranksmith weather: --altimeter: The altimeter setting must be from 15 to 35 inHg.\n"
     "cranksmith weather: --humidity: The relative humidity must be from 0 to 100 %.\n"},
    {"both pressures",
     {.temp = 70, .station = 29.9, .altimeter = 29.9, .elevation = 0, .humidity = 5},
     2,
     "",
     "cranksmith weather: --station: give either --station or --altimeter with --elevation.\n"},
    {"no pressure",
     {.temp = 70, .humidity = 5},
     2,
     "",
     "cranksmith weather: --station: give either --station or --altimeter with --elevation.\n"},
    {"altimeter without elevation",
     {.temp = 70, .altimeter = 29.9, .humidity = 5},
     2,
     "",
     "cranksmith weather: --elevation: an altimeter setting needs the track's elevation.\n"},
    {"both humidities",
     {.temp = 70, .station = 29.9, .humidity = 5, .dewPoint = 40},
     2,
     "",
     "cranksmith weather: --humidity: give either --humidity or --dew-point.\n"},
};

TEST(WeatherCommand, PrintsTheReportOrWhatIsWrong) {
    for (const TextCase& c : kWeatherCases) {
        SCOPED_TRACE(c.name);
        const Printed p = Weather(c.request);
        EXPECT_EQ(p.status, c.status);
        EXPECT_EQ(p.out, c.out);
        EXPECT_EQ(p.err, c.err);
    }
}

TEST(WeatherCommand, JsonNamesAndUnitsStayWhateverTheInputUnits) {
    // An altimeter setting of 30.05 inHg at 5280 ft, 75 °F, 30 %: the core table's mile-high point.
    // The same air in Metric: 23.8889 °C, 1017.62 hPa, 1609.344 m.
    const Printed english =
        Weather({.temp = 75, .altimeter = 30.05, .elevation = 5280, .humidity = 30, .json = true});
    const Printed metric = Weather({.temp = (75 - 32) / 1.8,
                                    .altimeter = 30.05 * 33.86389,
                                    .elevation = 5280 * 0.3048,
                                    .humidity = 30,
                                    .metric = true,
                                    .json = true});
    for (const Printed* p : {&english, &metric}) {
        ASSERT_EQ(p->status, 0) << p->err;
        const Json j = JsonReader::Parse(p->out);
        EXPECT_EQ(j.Object().size(), 7u);
        EXPECT_NEAR(j["air_density_kg_m3"].Number(), 0.978707995, 1e-8);
        EXPECT_NEAR(j["density_altitude_ft"].Number(), 7472.11086, 1e-4);
        EXPECT_NEAR(j["vapor_pressure_inhg"].Number(), 0.262636065, 1e-8);
        EXPECT_NEAR(j["dry_pressure_inhg"].Number(), 24.4795206, 1e-6);
        EXPECT_NEAR(j["station_pressure_inhg"].Number(), 24.4795206 + 0.262636065, 1e-6);
        EXPECT_NEAR(j["sae_j1349"].Number(), 1.22658599, 1e-8);
        EXPECT_NEAR(j["std_correction"].Number(), 1.23974938, 1e-8);
    }
}

// A settings file in a folder of its own.
class SettingsFolder : public ::testing::Test {
protected:
    SettingsFolder() {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() / ("cs-race-cli-" + std::to_string(random()));
        std::filesystem::create_directories(folder);
        ini = folder / "CSCalc.INI";
    }
    ~SettingsFolder() override { std::filesystem::remove_all(folder); }
    static std::string Bytes(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    Printed Calibrate(const CalibrateRequest& r) {
        return Capture([&](std::ostream& o, std::ostream& e) { return RunCalibrate(r, ini, o, e); });
    }
    std::filesystem::path folder;
    std::filesystem::path ini;
};

TEST_F(SettingsFolder, CalibratePrintsTheFactors) {
    // 400 HP, 3200 lb, slip 12.50 @ 108.0: 10208 and 9823, worked by hand in the time slip suite.
    const Printed p = Calibrate({.hp = "400", .weight = "3200", .et = 12.5, .mph = 108.0});
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.out, "etfactor 10208 (+2.1 %): shows 12.50 s\n"
                     "mphfactor 9823 (-1.8 %): shows 108.0 mph\n"
                     "etfactor8 10000 (0.0 %): kept (not on the slip)\n"
                     "mphfactor8 10000 (0.0 %): kept (not on the slip)\n");
    EXPECT_FALSE(std::filesystem::exists(ini)); // nothing stored without --apply
}

TEST_F(SettingsFolder, CalibrateSaysWhatWasClamped) {
    const Printed p = Calibrate({.hp = "400", .weight = "3200", .et = 20.0, .mph = 50.0, .json = true});
    ASSERT_EQ(p.status, 0) << p.err;
    const Json j = JsonReader::Parse(p.out);
    EXPECT_EQ(j["etfactor"].Number(), 15000);
    EXPECT_EQ(j["mphfactor"].Number(), 5000);
    const auto& clamped = std::get<test::JsonArray>(j["clamped"].value);
    ASSERT_EQ(clamped.size(), 2u);
    EXPECT_EQ(clamped[0].String(), "etfactor");
    EXPECT_EQ(clamped[1].String(), "mphfactor");
    EXPECT_EQ(std::get<test::JsonArray>(j["kept"].value).size(), 2u);
    EXPECT_EQ(std::get<bool>(j["applied"].value), false);
    const Printed text = Calibrate({.hp = "400", .weight = "3200", .et = 20.0, .mph = 50.0});
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')),
              "etfactor 15000 (+50.0 %): clamped at 15000: shows 18.37 s, the slip has 20.00 s");
}

TEST_F(SettingsFolder, ApplyStoresWhatTheBarsWouldStore) {
    // The user's file has other content and an eighth-mile factor of their own, which stays.
    const std::string before = "; mine\r\n[INI_FILE]\r\netfactor8=10350\r\n[Other]\r\nkey=1\r\n";
    { std::ofstream(ini, std::ios::binary) << before; }
    const Printed p =
        Calibrate({.hp = "500", .weight = "3000", .et = 11.3, .mph = 119.5, .apply = true, .json = true});
    ASSERT_EQ(p.status, 0) << p.err;
    const Json j = JsonReader::Parse(p.out);
    EXPECT_EQ(std::get<bool>(j["applied"].value), true);
    EXPECT_EQ(j["etfactor8"].Number(), 10350);

    // The window: the same file as it was, the car in the boxes, the two bars moved.
    const std::filesystem::path windowIni = folder / "window.INI";
    { std::ofstream(windowIni, std::ios::binary) << before; }
    IniSettingsFile store(windowIni);
    WindowModel w(&store);
    w.StartUp();
    w.ClickCalibration();
    w.StartCalibration();
    w.TypeInput(2, "500");
    w.TypeInput(3, "3000");
    w.SetScrollPosition(1, static_cast<std::int16_t>(j["etfactor"].Number()));
    w.SetScrollPosition(2, static_cast<std::int16_t>(j["mphfactor"].Number()));
    EXPECT_EQ(Bytes(ini), Bytes(windowIni));
    EXPECT_NE(Bytes(ini), before);
    EXPECT_EQ(w.panel.txtOutput[1].text, "11.3 @ 119.5"); // the slip, shown
}

TEST_F(SettingsFolder, CalibrateUsageProblems) {
    struct Case {
        CalibrateRequest request;
        std::string err;
    };
    const Case cases[] = {
        {{.hp = "400", .weight = "3200"},
         "cranksmith calibrate: --et: give the quarter mile (--et, --mph), the eighth (--et8, --mph8) or "
         "both.\n"},
        {{.hp = "400", .weight = "3200", .et = 12.0},
         "cranksmith calibrate: --mph: the quarter mile needs both --et and --mph.\n"},
        {{.hp = "400", .weight = "3200", .mph8 = 90.0},
         "cranksmith calibrate: --et8: the eighth mile needs both --et8 and --mph8.\n"},
        {{.hp = "0", .weight = "3200", .et = 12.0, .mph = 110.0},
         "cranksmith calibrate: --hp: The flywheel HP must be a number above 0.\n"},
        {{.hp = "400", .weight = "heavy", .et = 12.0, .mph = 110.0},
         "cranksmith calibrate: --weight: The weight must be a number above 0.\n"},
    };
    for (const Case& c : cases) {
        const Printed p = Calibrate(c.request);
        EXPECT_EQ(p.status, 2);
        EXPECT_EQ(p.out, "");
        EXPECT_EQ(p.err, c.err);
    }
}

// The round gearset of the gear table suite: mph = RPM / (10 * overall).
GearsRequest RoundSet() {
    return {.ratios = {2.00, 1.25, 1.00},
            .finalDrive = 4.0,
            .tire = "33.6",
            .shift = {6000},
            .redline = 6500,
            .cruise = 65};
}

TEST(GearsCommand, PrintsAnAlignedTable) {
    const Printed p = Gears(RoundSet());
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.out, "Tire diameter: 33.60 in\n"
                     "Gear  Ratio  Overall  Shift RPM  Speed at shift (mph)  RPM after shift  Drop\n"
                     "1st    2.00     8.00       6000                  75.0             3750  2250\n"
                     "2nd    1.25     5.00       6000                 120.0             4800  1200\n"
                     "3rd    1.00     4.00       6000                 150.0\n"
                     "Top speed at 6500 RPM (mph): 162.5\n"
                     "RPM at 65.0 mph: 2600\n");
}

TEST(GearsCommand, JsonOfTheIssueExample) {
    // 275/60R15 is 15 + 330 / 25.4 = 27.992126 in; 1st 2.66 * 3.73 = 9.9218 at 6500 reaches
    // 6500 * 27.992126 / (9.9218 * 336) = 54.5782 mph, 4349.62 RPM in 2nd.
    const Printed p = Gears({.ratios = {2.66, 1.78, 1.30, 1.00, 0.80, 0.63},
                             .finalDrive = 3.73,
                             .tire = "275/60R15",
                             .shift = {6500},
                             .json = true});
    ASSERT_EQ(p.status, 0) << p.err;
    const Json j = JsonReader::Parse(p.out);
    EXPECT_NEAR(j["tire_diameter_in"].Number(), 15 + 330.0 / 25.4, 1e-12);
    const auto& gears = std::get<test::JsonArray>(j["gears"].value);
    ASSERT_EQ(gears.size(), 6u);
    EXPECT_EQ(gears[0]["gear"].Number(), 1);
    EXPECT_EQ(gears[0]["ratio"].Number(), 2.66);
    EXPECT_NEAR(gears[0]["overall"].Number(), 9.9218, 1e-12);
    EXPECT_EQ(gears[0]["shift_rpm"].Number(), 6500);
    EXPECT_NEAR(gears[0]["speed_at_shift"].Number(), 54.5782, 1e-4);
    EXPECT_NEAR(gears[0]["rpm_after_shift"].Number(), 4349.62, 1e-2);
    EXPECT_NEAR(gears[0]["drop"].Number(), 2150.38, 1e-2);
    EXPECT_TRUE(gears[5]["rpm_after_shift"].IsNull());
    EXPECT_TRUE(gears[5]["drop"].IsNull());
    EXPECT_NEAR(j["top_speed_at_redline"].Number(), 230.441, 1e-3);
    EXPECT_THROW(j["cruise_rpm"], std::runtime_error); // only with --cruise
}

TEST(GearsCommand, MetricJsonAndCsv) {
    GearsRequest r = RoundSet();
    r.metric = true;
    r.cruise = 65 * 1.609344;
    r.json = true;
    const Json j = JsonReader::Parse(Gears(r).out);
    EXPECT_NEAR(std::get<test::JsonArray>(j["gears"].value)[0]["speed_at_shift"].Number(), 120.7008, 1e-9);
    EXPECT_NEAR(j["cruise_rpm"].Number(), 2600, 1e-9);
    r.json = false;
    r.csv = true;
    r.metric = false;
    EXPECT_EQ(Gears(r).out, "gear,ratio,overall,shift_rpm,speed_at_shift,rpm_after_shift,drop\n"
                            "1,2,8,6000,75,3750,2250\n"
                            "2,1.25,5,6000,120,4800,1200\n"
                            "3,1,4,6000,150,,\n");
}

TEST(GearsCommand, UsageProblems) {
    struct Case {
        GearsRequest request;
        std::string err;
    };
    GearsRequest badTire = RoundSet(), badFinal = RoundSet(), both = RoundSet();
    badTire.tire = "big";
    badFinal.finalDrive = 0;
    badFinal.slip = 120;
    both.json = both.csv = true;
    const Case cases[] = {
        {badTire,
         "cranksmith gears: --tire: Enter a tire size such as 275/60R15, P235/45ZR17, 31x10.50R15 or 26x8.5, "
         "or a diameter such as 26 in or 660 mm.\n"},
        {badFinal, "cranksmith gears: --final: The final drive ratio must be from 0.01 to 100.\n"
                   "cranksmith gears: --slip: The slip must be from 0 to 99 %.\n"},
        {both, "cranksmith gears: --csv: choose --json or --csv, not both.\n"},
    };
    for (const Case& c : cases) {
        const Printed p = Gears(c.request);
        EXPECT_EQ(p.status, 2);
        EXPECT_EQ(p.out, "");
        EXPECT_EQ(p.err, c.err);
    }
}

} // namespace
} // namespace cs
