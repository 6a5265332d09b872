// The air physics against published reference points: the ISA at sea level, the standard
// atmosphere's pressure table (what an altimeter is built on), Buck's saturation pressures, and
// the two correction factors at their own reference conditions.
#include <gtest/gtest.h>

#include "core/weather/air.h"

namespace cs::weather {
namespace {

TEST(Air, IsaSeaLevelIsTheReferenceDensityAndZeroAltitude) {
    EXPECT_NEAR(IsaSeaLevelDensity(), 1.225, 1e-6);
    // 15 °C, 1013.25 hPa, dry: exactly the ISA sea level.
    const double rho = MoistAirDensity(15.0, kIsaSeaLevelPascal, 0.0);
    EXPECT_NEAR(rho, 1.225, 1e-6);
    EXPECT_NEAR(DensityAltitudeFeet(rho), 0.0, 1e-6);
}

// ICAO standard atmosphere: pressure in hPa at a pressure altitude, with the altimeter set to
// 1013.25 hPa (29.92 inHg). The table gives one decimal.
struct TableRow {
    double feet;
    double hpa;
};
constexpr TableRow kIcaoTable[] = {{0, 1013.25},   {1000, 977.2},  {2000, 942.1}, {3000, 908.1},
                                   {4000, 875.1},  {5000, 843.1},  {6000, 812.0}, {8000, 752.6},
                                   {10000, 696.8}, {-1000, 1050.4}};

TEST(Air, AltimeterSettingFollowsTheStandardAtmosphereTable) {
    for (const auto& row : kIcaoTable) {
        SCOPED_TRACE(row.feet);
        EXPECT_NEAR(StationFromAltimeter(1013.25, row.feet), row.hpa, 0.06);
        // The same in inches of mercury: the altimeter works in either unit.
        EXPECT_NEAR(StationFromAltimeter(1013.25 / kHpaPerInHg, row.feet), row.hpa / kHpaPerInHg, 0.002);
    }
}

TEST(Air, DensityAltitudeOfTheStandardAtmosphereIsItsHeight) {
    // In the ISA, at height h the temperature is 15 °C - 6.5 K/km and the pressure is the table's:
    // the density altitude of that air is h again.
    for (const double feet : {-1000.0, 0.0, 2500.0, 5000.0, 10000.0}) {
        SCOPED_TRACE(feet);
        const double celsius = 15.0 - kIsaLapseKelvinPerMetre * feet * kMetresPerFoot;
        const double pascal = StationFromAltimeter(kIsaSeaLevelPascal, feet);
        EXPECT_NEAR(DensityAltitudeFeet(MoistAirDensity(celsius, pascal, 0.0)), feet, 0.01);
    }
}

TEST(Air, BuckSaturationPressureMatchesPublishedValues) {
    // Saturation vapour pressure over water (hPa), as tabulated from the Wexler / IAPWS values
    // that Buck fitted: 0 °C 6.1121, 20 °C 23.39, 30 °C 42.46, 40 °C 73.85.
    EXPECT_NEAR(SaturationPressure(0.0), 611.21, 0.01);
    EXPECT_NEAR(SaturationPressure(20.0), 2339.0, 2.0);
    EXPECT_NEAR(SaturationPressure(30.0), 4246.0, 4.0);
    EXPECT_NEAR(SaturationPressure(40.0), 7385.0, 8.0);
}

TEST(Air, CorrectionFactorsAreOneAtTheirOwnReference) {
    EXPECT_NEAR(SaeJ1349Factor(99000.0, 25.0), 1.0, 1e-12);
    EXPECT_NEAR(StandardFactor(29.92 * kPascalPerInHg, 60.0), 1.0, 1e-12);
    // Thinner or hotter air than the reference gives a factor above one.
    EXPECT_GT(SaeJ1349Factor(95000.0, 25.0), 1.0);
    EXPECT_GT(SaeJ1349Factor(99000.0, 35.0), 1.0);
    EXPECT_GT(StandardFactor(28.0 * kPascalPerInHg, 60.0), 1.0);
    EXPECT_GT(StandardFactor(29.92 * kPascalPerInHg, 90.0), 1.0);
}

TEST(Air, TemperatureScales) {
    EXPECT_DOUBLE_EQ(FahrenheitToCelsius(59.0), 15.0);
    EXPECT_DOUBLE_EQ(FahrenheitToCelsius(-40.0), -40.0);
    EXPECT_DOUBLE_EQ(CelsiusToFahrenheit(100.0), 212.0);
}

} // namespace
} // namespace cs::weather
