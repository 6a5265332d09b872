// Calibration from a time slip: worked cases, then the property that matters to the racer: with the
// fitted factors on the calibration bars, ET from Power shows what the slip says, wherever the
// bars' range allows it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <variant>

#include "core/numbers/numbers.h"
#include "core/settings/settings_store.h"
#include "core/timeslip/slip_calibration.h"
#include "core/window/window_model.h"

namespace cs {
namespace {

const CalibrationFactors kDefaults{10000, 10000, 10000, 10000};

SlipCalibration Calibrated(const TimeSlip& slip, const CalibrationFactors& current = kDefaults) {
    auto r = CalibrateFromSlip(slip, current);
    if (auto* error = std::get_if<std::string>(&r)) {
        ADD_FAILURE() << *error;
        return {};
    }
    return std::get<SlipCalibration>(r);
}

TEST(SlipCalibration, WorkedQuarterMileSlip) {
    // 400 HP, 3200 lb: E = 8^0.333333 * 6.125 = 12.2499915 s, V = 1347.5 / E = 110.0000762 mph.
    // The slip reads 12.50 @ 108.0. ET: Int(E f / 100) / 100 = 12.50 for 1250 <= E f / 100 < 1251,
    // f from 10204.09 to 10212.25: the whole numbers 10205..10212, middle 10208 (+2.1 %).
    // MPH: Int(V f / 1000) / 10 = 108.0 for f from 9818.18 to 9827.27: 9819..9827, middle 9823
    // (-1.8 %). The eighth mile is not on the slip: its factors stay as they were.
    const SlipCalibration c =
        Calibrated({.hp = "400", .weight = "3200", .et = 12.5, .mph = 108.0}, {10000, 10000, 10350, 9950.5});
    EXPECT_EQ(c.factors[0].factor, 10208);
    EXPECT_EQ(c.factors[0].fit, FactorFit::Exact);
    EXPECT_EQ(c.factors[1].factor, 9823);
    EXPECT_EQ(c.factors[1].fit, FactorFit::Exact);
    EXPECT_EQ(c.factors[2].factor, 10350);
    EXPECT_EQ(c.factors[2].fit, FactorFit::Kept);
    EXPECT_EQ(c.factors[3].factor, 9950.5);
    EXPECT_EQ(c.factors[3].fit, FactorFit::Kept);
    EXPECT_FALSE(c.AnyClamped());
    EXPECT_EQ(FactorPercent(c.factors[0].factor), "+2.1 %");
    EXPECT_EQ(FactorPercent(c.factors[1].factor), "-1.8 %");
    EXPECT_EQ(EtFromPowerTexts("400", "3200", c.Values())[0], "12.5 @ 108");
}

TEST(SlipCalibration, WorkedEighthMileSlipWithMoreDigitsThanShown) {
    // 500 HP, 3000 lb: E = 6^0.333333 * 6.125 = 11.12986 s, V = 121.0707 mph; the eighth mile
    // shows E f / 15600 and 0.8 V f / 10000. The slip's 7.0049 s is shown as 7.00 (figures are cut,
    // not rounded): 700 <= E f / 156 < 701 for f from 9811.4 to 9825.5: 9812..9825, middle 9818.
    // 95.47 mph is shown as 95.4: 954 <= 0.8 V f / 1000 < 955, f from 9849.6 to 9859.9:
    // 9850..9859, middle 9854.
    const SlipCalibration c = Calibrated({.hp = "500", .weight = "3000", .et8 = 7.0049, .mph8 = 95.47});
    EXPECT_EQ(c.factors[0].fit, FactorFit::Kept);
    EXPECT_EQ(c.factors[1].fit, FactorFit::Kept);
    EXPECT_EQ(c.factors[2].factor, 9818);
    EXPECT_EQ(c.factors[2].target, 7.0);
    EXPECT_EQ(c.factors[3].factor, 9854);
    EXPECT_EQ(c.factors[3].target, 95.4);
    EXPECT_EQ(EtFromPowerTexts("500", "3000", c.Values())[1], "7 @ 95.4");
}

TEST(SlipCalibration, FiguresOutsideTheBarsAreClamped) {
    // 400 HP, 3200 lb: even 15000 shows only 18.37 s, below a 20-second slip; even 5000 shows
    // 55 mph, above a 50 mph slip.
    const SlipCalibration c = Calibrated({.hp = "400", .weight = "3200", .et = 20.0, .mph = 50.0});
    EXPECT_EQ(c.factors[0].factor, 15000);
    EXPECT_EQ(c.factors[0].fit, FactorFit::ClampedHigh);
    EXPECT_EQ(c.factors[0].shown, 18.37);
    EXPECT_EQ(c.factors[1].factor, 5000);
    EXPECT_EQ(c.factors[1].fit, FactorFit::ClampedLow);
    EXPECT_EQ(c.factors[1].shown, 55.0);
    EXPECT_TRUE(c.AnyClamped());
}

TEST(SlipCalibration, AFigureBetweenTwoStepsTakesTheCloserSide) {
    // 1 HP pulling 100000 lb: E = 100000^0.333333 * 6.125 = 284.3 s, so one step of the factor moves
    // the shown time by 0.028 s and jumps over hundredths. The hundredth just above what 10000
    // shows is never shown: the fit takes the closer of 10000 and 10001.
    const std::string at10000 = EtFromPowerTexts("1", "100000", kDefaults)[0];
    const double a = ParseNumber(at10000.substr(0, at10000.find(" @ ")));
    const SlipCalibration c = Calibrated({.hp = "1", .weight = "100000", .et = a + 0.01});
    EXPECT_EQ(c.factors[0].fit, FactorFit::Nearest);
    EXPECT_EQ(c.factors[0].factor, 10000);
    EXPECT_EQ(c.factors[0].shown, a);
}

TEST(SlipCalibration, BadCarOrSlipIsTurnedAway) {
    struct Case {
        TimeSlip slip;
        std::string error;
    };
    const Case cases[] = {
        {{.hp = "0", .weight = "3000", .et = 11.0}, "The flywheel HP must be a number above 0."},
        {{.hp = "abc", .weight = "3000", .et = 11.0}, "The flywheel HP must be a number above 0."},
        {{.hp = "500", .weight = "-3000", .et = 11.0}, "The weight must be a number above 0."},
        {{.hp = "500", .weight = "3000", .mph = 0.0},
         "The quarter-mile MPH must be a number above 0 and below 1000."},
        {{.hp = "500", .weight = "3000", .et8 = -7.0},
         "The eighth-mile ET must be a number above 0 and below 1000."},
    };
    for (const Case& c : cases) {
        const auto r = CalibrateFromSlip(c.slip, kDefaults);
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.error;
        EXPECT_EQ(std::get<std::string>(r), c.error);
    }
}

TEST(SlipCalibration, FactorPercent) {
    EXPECT_EQ(FactorPercent(10340), "+3.4 %");
    EXPECT_EQ(FactorPercent(9870), "-1.3 %");
    EXPECT_EQ(FactorPercent(10000), "0.0 %");
    EXPECT_EQ(FactorPercent(15000), "+50.0 %");
    EXPECT_EQ(FactorPercent(5000), "-50.0 %");
    EXPECT_EQ(FactorPercent(10005), "0.0 %"); // half a tenth goes to the even neighbour
    EXPECT_EQ(FactorPercent(10015), "+0.2 %");
    // A factor edited into the settings file by hand, far outside the bars.
    EXPECT_EQ(FactorPercent(1e300), "+1E+298 %");
    EXPECT_EQ(FactorPercent(-1e300), "-1E+298 %");
}

// The calibration bars of the window model, moved to the factors with the car in the HP and
// weight boxes: what the racer sees after Apply, and what the settings file gets.
struct OnTheBars {
    std::string quarter, eighth;
    MemorySettingsStore store;
};

void MoveBars(OnTheBars& out, const std::string& hp, const std::string& weight, const CalibrationFactors& f) {
    WindowModel w(&out.store);
    w.StartUp();
    w.ClickCalibration();
    w.StartCalibration();
    w.TypeInput(2, hp);
    w.TypeInput(3, weight);
    for (int bar = 1; bar <= 4; ++bar)
        w.SetScrollPosition(bar, static_cast<std::int16_t>(f[bar - 1]));
    out.quarter = w.panel.txtOutput[1].text;
    out.eighth = w.panel.txtOutput[2].text;
}

double Figure(const std::string& text, int i) {
    const auto at = text.find(" @ ");
    return ParseNumber(i % 2 == 0 ? text.substr(0, at) : text.substr(at + 3));
}

TEST(SlipCalibration, BarsShowTheSlipWhereverTheRangeAllows) {
    std::mt19937 random(20261214);
    std::uniform_real_distribution<double> hpDist(60, 3000), weightDist(900, 6000), scale(0.45, 1.6);
    int exact = 0, clamped = 0;
    for (int run = 0; run < 400; ++run) {
        const std::string hp = FormatNumber(TruncDecimals(hpDist(random), 1));
        const std::string weight = FormatNumber(std::floor(weightDist(random)));
        // A slip near what the car should run, sometimes far enough off that the bars cannot reach it;
        // ETs with three decimals and speeds with two, as slips print them.
        const auto base = EtFromPowerTexts(hp, weight, kDefaults);
        TimeSlip slip{.hp = hp, .weight = weight};
        slip.et = std::round(Figure(base[0], 0) * scale(random) * 1000) / 1000;
        slip.mph = std::round(Figure(base[0], 1) * scale(random) * 100) / 100;
        slip.et8 = std::round(Figure(base[1], 0) * scale(random) * 1000) / 1000;
        slip.mph8 = std::round(Figure(base[1], 1) * scale(random) * 100) / 100;
        const SlipCalibration c = Calibrated(slip);

        OnTheBars bars;
        MoveBars(bars, hp, weight, c.Values());
        const std::string shown[] = {bars.quarter, bars.quarter, bars.eighth, bars.eighth};
        const std::optional<double> figures[] = {slip.et, slip.mph, slip.et8, slip.mph8};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(hp + " HP, " + weight + " lb, figure " + std::to_string(i) + " " +
                         FormatNumber(*figures[i]) + ", shown " + shown[i]);
            const FittedFactor& f = c.factors[i];
            const double onBars = Figure(shown[i], i);
            EXPECT_EQ(onBars, f.shown);
            EXPECT_EQ(f.factor, std::floor(f.factor));
            EXPECT_GE(f.factor, kFactorMin);
            EXPECT_LE(f.factor, kFactorMax);
            // The slip's figure cut to what the window shows: hundredths of a second, tenths of a mph.
            const double wanted = i % 2 == 0 ? std::floor(*figures[i] * 100 + 1e-6) / 100
                                             : std::floor(*figures[i] * 10 + 1e-6) / 10;
            switch (f.fit) {
            case FactorFit::Exact:
                ++exact;
                EXPECT_NEAR(onBars, wanted, 1e-9);
                break;
            case FactorFit::ClampedHigh:
                ++clamped;
                EXPECT_EQ(f.factor, kFactorMax);
                EXPECT_LT(onBars, wanted);
                break;
            case FactorFit::ClampedLow:
                ++clamped;
                EXPECT_EQ(f.factor, kFactorMin);
                EXPECT_GT(onBars, wanted);
                break;
            default:
                ADD_FAILURE() << "a figure inside the range was not shown exactly";
            }
            // The settings file holds the factor in the bars' own field.
            EXPECT_EQ(bars.store.Read("INI_FILE", CalibrationKey(i), "none"), FormatNumber(f.factor));
        }
    }
    // The cars and slips reached both sides of the property.
    EXPECT_GT(exact, 800);
    EXPECT_GT(clamped, 50);
}

} // namespace
} // namespace cs
