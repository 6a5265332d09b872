#pragma once
// The physics of track air: saturation vapour pressure, moist-air density, the ISA troposphere
// (density altitude and the altimeter setting) and the two power correction factors. Plain SI
// inside (pascals, kelvin, kilograms per cubic metre); conversions to the units racers read are
// named constants here so every caller converts the same way.

namespace cs::weather {

// One inch of mercury (at 0 °C) in pascals, as the altimeter and weather services use it.
inline constexpr double kPascalPerInHg = 3386.389;
inline constexpr double kHpaPerInHg = kPascalPerInHg / 100.0;
inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kZeroCelsiusInKelvin = 273.15;

// The ISA troposphere: sea-level temperature and pressure, lapse rate, and the specific gas
// constants of dry air and of water vapour.
inline constexpr double kIsaSeaLevelKelvin = 288.15;
inline constexpr double kIsaSeaLevelPascal = 101325.0;
inline constexpr double kIsaLapseKelvinPerMetre = 0.0065;
inline constexpr double kDryAirGasConstant = 287.05287; // J/(kg K), the ISA value
inline constexpr double kVapourGasConstant = 461.495;   // J/(kg K)

double FahrenheitToCelsius(double f);
double CelsiusToFahrenheit(double c);

// Saturation vapour pressure over water in pascals at a temperature in °C, by Buck's formula
// (1996): 6.1121 hPa * exp((18.678 - T/234.5) * T / (257.14 + T)). Good to 0.05 % from -40 to 50 °C.
double SaturationPressure(double celsius);

// Density of moist air in kg/m³ as a mix of dry air and water vapour at the same temperature:
// Pd / (Rd T) + Pv / (Rv T), pressures in pascals.
double MoistAirDensity(double celsius, double dryPascal, double vapourPascal);

// ISA sea-level density, 1.225 kg/m³.
double IsaSeaLevelDensity();

// The height in feet at which the ISA troposphere has this density (negative below sea level).
double DensityAltitudeFeet(double densityKgM3);

// The pressure at a height above sea level in a standard atmosphere whose sea-level pressure is
// the altimeter setting: station = setting * (1 - L h / T0) ^ (g M / (R L)). Either pressure unit;
// the result is in the setting's unit. This is the relation the altimeter and its standard table
// are built on.
double StationFromAltimeter(double altimeterSetting, double elevationFeet);

// SAE J1349: 1.18 * (99 / Pd[kPa]) * sqrt((T[°C] + 273) / 298) - 0.18; 1 at 99 kPa dry, 25 °C.
double SaeJ1349Factor(double dryPascal, double celsius);

// The "standard" (SAE J607 style) correction: (29.92 / Pd[inHg]) * sqrt((T[°F] + 460) / 520);
// 1 at 29.92 inHg dry, 60 °F.
double StandardFactor(double dryPascal, double fahrenheit);

} // namespace cs::weather
