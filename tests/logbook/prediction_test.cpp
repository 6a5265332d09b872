// The dial-in prediction: a season generated from a known line is read back within the noise and
// beats repeating the last run; the one-run, same-air, left-out and no-run cases; the backtest's
// definition on a worked example; and the correction of a slip to standard air.
#include <gtest/gtest.h>

#include <cmath>

#include "core/logbook/logbook.h"
#include "core/logbook/prediction.h"
#include "logbook_fixture.h"

namespace cs::test {
namespace {

using logbook::ErrorKind;
using logbook::Logbook;
using logbook::LogbookError;
using logbook::OpenMode;
using logbook::RunInput;

double DensityAltitude(const weather::TrackAir& air) {
    return weather::ComputeTrackWeather(air).report.value().densityAltitudeFt;
}

// Runs at given density altitudes with given ETs: only the figures the fit reads.
logbook::Run RunAt(double da, std::optional<double> et, std::optional<double> mph = {},
                   std::optional<double> et8 = {}) {
    logbook::Run r;
    r.densityAltitudeFt = da;
    r.times.et = et;
    r.times.mph = mph;
    r.times.et8 = et8;
    return r;
}

TEST(FitLine, ExactLinesAreRecovered) {
    const struct {
        const char* what;
        std::vector<double> da, y;
        double slope;
    } cases[] = {
        {"two points", {0, 2000}, {10.0, 10.2}, 0.1},
        {"several, unordered, below sea level", {-1200, 3400, 800, 2500}, {9.88, 10.34, 10.08, 10.25}, 0.1},
        {"falling", {1000, 3000, 5000}, {120.0, 117.6, 115.2}, -1.2},
        {"high and close together", {8000, 8010, 8020}, {12.0, 12.002, 12.004}, 0.2},
    };
    for (const auto& c : cases) {
        const auto line = logbook::FitLine(c.da, c.y, 0.01);
        ASSERT_TRUE(line) << c.what;
        EXPECT_NEAR(line->slopePer1000Ft, c.slope, 1e-9) << c.what;
        EXPECT_FALSE(line->defaultSlope) << c.what;
        for (std::size_t i = 0; i < c.da.size(); ++i)
            EXPECT_NEAR(line->At(c.da[i]), c.y[i], 1e-9) << c.what;
    }
    EXPECT_FALSE(logbook::FitLine({}, {}, 0.01));
}

TEST(FitLine, OneRunOrOneAirTakesTheRuleOfThumb) {
    // One run of 11.50 s: 1 % of it per 1,000 ft, 0.115 s; at 1,500 ft more, 11.6725 s.
    const auto one = logbook::FitLine({2000}, {11.5}, logbook::kDefaultEtFractionPer1000Ft).value();
    EXPECT_TRUE(one.defaultSlope);
    EXPECT_DOUBLE_EQ(one.slopePer1000Ft, 0.115);
    EXPECT_NEAR(one.At(3500), 11.6725, 1e-12);
    // Three runs in the same air (within a fraction of a foot): their mean, 11.5, moved the same way.
    const auto same =
        logbook::FitLine({2000, 2000.2, 1999.9}, {11.4, 11.5, 11.6}, logbook::kDefaultEtFractionPer1000Ft)
            .value();
    EXPECT_TRUE(same.defaultSlope);
    EXPECT_NEAR(same.At(3000.0333333333), 11.615, 1e-9);
    // MPH falls 1 % per 1,000 ft: 120 mph at 0 ft is 118.8 at 1,000 ft.
    const auto mph = logbook::FitLine({0}, {120.0}, logbook::kDefaultMphFractionPer1000Ft).value();
    EXPECT_DOUBLE_EQ(mph.At(1000), 118.8);
}

// Worked backtest. Runs in date order at 0, 1000 and 2000 ft ran 10.0, 10.1 and 10.3 s.
// Run 2 from runs 1 and 3: the line through (0, 10.0) and (2000, 10.3) reads 10.15 at 1000 ft, 0.05
// off; run 3 from runs 1 and 2: 10.2 at 2000 ft, 0.1 off: mean 0.075. Repeating the run before:
// 0.1 and 0.2 off, mean 0.15. Run 1 has no run before it and is not counted.
TEST(Backtest, LeaveOneOutAgainstRepeatingTheRunBefore) {
    const auto p =
        logbook::PredictFromRuns("Nova", {RunAt(0, 10.0), RunAt(1000, 10.1), RunAt(2000, 10.3)}, 500).value();
    EXPECT_EQ(p.backtest.runs, 2);
    EXPECT_STREQ(p.backtest.distance, "1/4 mile");
    EXPECT_NEAR(p.backtest.maeS.value(), 0.075, 1e-12);
    EXPECT_NEAR(p.backtest.baselineMaeS.value(), 0.15, 1e-12);
    // Two runs: each leave-one-out fit has one run and takes the rule of thumb: run 2 from run 1 is
    // 10.0 * (1 + 0.01) = 10.1, no error; the baseline misses by 0.1.
    const auto two = logbook::PredictFromRuns("Nova", {RunAt(0, 10.0), RunAt(1000, 10.1)}, 0).value();
    EXPECT_EQ(two.backtest.runs, 1);
    EXPECT_NEAR(two.backtest.maeS.value(), 0.0, 1e-12);
    EXPECT_NEAR(two.backtest.baselineMaeS.value(), 0.1, 1e-12);
    // One run: nothing to backtest.
    const auto one = logbook::PredictFromRuns("Nova", {RunAt(0, 10.0)}, 0).value();
    EXPECT_EQ(one.backtest.runs, 0);
    EXPECT_FALSE(one.backtest.maeS);
    EXPECT_FALSE(one.backtest.baselineMaeS);
}

TEST(Prediction, EachDistanceFromItsOwnRuns) {
    // An eighth-mile-only car: no quarter prediction, the eighth's slope and backtest.
    const auto eighth =
        logbook::PredictFromRuns(
            "Dart", {RunAt(0, {}, {}, 7.0), RunAt(1000, {}, {}, 7.07), RunAt(2000, {}, {}, 7.14)}, 3000)
            .value();
    EXPECT_FALSE(eighth.quarter);
    ASSERT_TRUE(eighth.eighth);
    EXPECT_NEAR(eighth.eighth->et, 7.21, 1e-9);
    EXPECT_FALSE(eighth.eighth->mph); // no run has an eighth-mile MPH
    EXPECT_NEAR(eighth.slopeSPer1000Ft, 0.07, 1e-9);
    EXPECT_STREQ(eighth.backtest.distance, "1/8 mile");
    // MPH from the runs that have one: a line through the two, not the third's missing figure.
    const auto mixed = logbook::PredictFromRuns(
                           "Nova", {RunAt(0, 10.0, 130.0), RunAt(1000, 10.1), RunAt(2000, 10.2, 127.0)}, 1000)
                           .value();
    EXPECT_NEAR(mixed.quarter->mph.value(), 128.5, 1e-9);
    EXPECT_EQ(mixed.quarter->mphLine->runs, 2);
    EXPECT_EQ(mixed.quarter->etLine.runs, 3);
    EXPECT_FALSE(logbook::PredictFromRuns("Nova", {}, 0));
}

class PredictionBook : public ::testing::Test {
protected:
    LogbookFolder folder_;
    Logbook book_{folder_.File(), OpenMode::Create};
    SeasonLine line_;
    weather::TrackAir today_{.temperature = 92.0, .pressure = 29.10, .humidity = 60.0};
};

// A season from a known line: the fit finds the slopes within what 40 noisy runs allow, the
// prediction lands on the line, and it beats repeating the last run by far.
TEST_F(PredictionBook, ASeasonFromAKnownLine) {
    book_.AddCar({.name = "Nova"});
    book_.AddRuns(Season("Nova", 40, line_));
    const auto p = book_.Predict("Nova", today_);
    const double da = DensityAltitude(today_);
    EXPECT_DOUBLE_EQ(p.densityAltitudeFt, da);
    EXPECT_EQ(p.runsUsed, 40);
    ASSERT_TRUE(p.quarter && p.eighth);
    EXPECT_FALSE(p.quarter->etLine.defaultSlope);
    EXPECT_NEAR(p.slopeSPer1000Ft, line_.etSlope, 0.015);
    EXPECT_NEAR(p.quarter->mphLine->slopePer1000Ft, line_.mphSlope, 0.15);
    EXPECT_NEAR(p.eighth->etLine.slopePer1000Ft, line_.et8Slope, 0.015);
    EXPECT_NEAR(p.quarter->et, line_.Et(da), 0.03);
    EXPECT_NEAR(p.quarter->mph.value(), line_.Mph(da), 0.3);
    EXPECT_NEAR(p.eighth->et, line_.Et8(da), 0.03);
    EXPECT_EQ(p.backtest.runs, 39);
    EXPECT_LT(p.backtest.maeS.value(), 1.5 * line_.etNoise);
    EXPECT_LT(p.backtest.maeS.value(), p.backtest.baselineMaeS.value() / 2);
}

TEST_F(PredictionBook, LeftOutRunsDoNotMoveIt) {
    book_.AddCar({.name = "Nova"});
    book_.AddRuns(Season("Nova", 20, line_));
    const auto before = book_.Predict("Nova", today_);
    RunInput broke = Season("Nova", 1, line_, 7)[0];
    broke.times.et = 14.9; // a pass where the car broke
    const auto added = book_.AddRun(broke);
    const auto with = book_.Predict("Nova", today_);
    EXPECT_GT(std::abs(with.quarter->et - before.quarter->et), 0.01);
    book_.SetLeftOut(added.id, true);
    const auto after = book_.Predict("Nova", today_);
    EXPECT_EQ(after.runsUsed, 20);
    EXPECT_DOUBLE_EQ(after.quarter->et, before.quarter->et);
    EXPECT_DOUBLE_EQ(after.backtest.maeS.value(), before.backtest.maeS.value());
}

TEST_F(PredictionBook, OneRunMovesAlongTheRuleOfThumb) {
    book_.AddCar({.name = "Nova"});
    const auto run = book_.AddRun(SoundRun());
    const auto p = book_.Predict("Nova", today_);
    const double change = (DensityAltitude(today_) - run.densityAltitudeFt) / 1000.0;
    EXPECT_TRUE(p.quarter->etLine.defaultSlope);
    EXPECT_NEAR(p.quarter->et, 11.52 * (1 + 0.01 * change), 1e-9);
    EXPECT_NEAR(p.quarter->mph.value(), 118.3 * (1 - 0.01 * change), 1e-9);
    EXPECT_NEAR(p.eighth->et, 7.41 * (1 + 0.01 * change), 1e-9);
    EXPECT_DOUBLE_EQ(p.slopeSPer1000Ft, 0.1152);
    EXPECT_GT(p.quarter->et, 11.52); // today is thinner air
}

TEST_F(PredictionBook, RunsAllInOneAirTakeTheRuleOfThumbFromTheirMean) {
    book_.AddCar({.name = "Nova"});
    for (double et : {11.45, 11.50, 11.55}) {
        RunInput r = SoundRun();
        r.times.et = et;
        book_.AddRun(r);
    }
    const auto p = book_.Predict("Nova", today_);
    const double change = (DensityAltitude(today_) - DensityAltitude(SoundRun().air)) / 1000.0;
    EXPECT_TRUE(p.quarter->etLine.defaultSlope);
    EXPECT_NEAR(p.quarter->et, 11.50 * (1 + 0.01 * change), 1e-9);
    EXPECT_TRUE(std::isfinite(p.backtest.maeS.value()));
}

TEST_F(PredictionBook, RefusesWithoutRunsOrWithBadAir) {
    book_.AddCar({.name = "Nova"});
    struct Case {
        const char* what;
        std::function<void()> act;
        ErrorKind kind;
    };
    weather::TrackAir wet = today_;
    wet.humidity = 120.0;
    const Case cases[] = {
        {"no runs", [&] { book_.Predict("Nova", today_); }, ErrorKind::NoRuns},
        {"unknown car", [&] { book_.Predict("Vega", today_); }, ErrorKind::UnknownCar},
        {"humidity over 100", [&] { book_.Predict("Nova", wet); }, ErrorKind::Invalid},
    };
    for (const Case& c : cases) {
        try {
            c.act();
            ADD_FAILURE() << c.what;
        } catch (const LogbookError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.what << ": " << e.what();
            if (c.kind == ErrorKind::Invalid) {
                ASSERT_EQ(e.problems().size(), 1u);
                EXPECT_EQ(e.problems()[0].field, logbook::RunField::Humidity);
            }
        }
    }
    // Only left-out runs: still nothing to go on.
    const auto run = book_.AddRun(SoundRun());
    book_.SetLeftOut(run.id, true);
    EXPECT_THROW(book_.Predict("Nova", today_), LogbookError);
}

TEST(StandardAir, CorrectionFollowsTheCubeRoot) {
    // A hot, high day: the standard factor is above 1, so in standard air the car is quicker and
    // faster, by the cube root of the power it lost.
    const weather::TrackAir hot{.temperature = 95.0, .pressure = 28.9, .humidity = 55.0};
    const double f = weather::ComputeTrackWeather(hot).report.value().stdCorrection;
    ASSERT_GT(f, 1.05);
    const auto c = logbook::CorrectToStandardAir(12.0, 110.0, f);
    EXPECT_LT(*c.et, 12.0);
    EXPECT_GT(*c.mph, 110.0);
    EXPECT_NEAR(std::pow(12.0 / *c.et, 3), f, 1e-12); // power in standard air over power today
    EXPECT_NEAR(std::pow(*c.mph / 110.0, 3), f, 1e-12);
    // Factor 1 leaves the slip; a missing figure stays missing; the way back is the inverse.
    const auto same = logbook::CorrectToStandardAir(12.0, {}, 1.0);
    EXPECT_DOUBLE_EQ(*same.et, 12.0);
    EXPECT_FALSE(same.mph);
    const auto back = logbook::CorrectToStandardAir(c.et, c.mph, 1.0 / f);
    EXPECT_NEAR(*back.et, 12.0, 1e-12);
    EXPECT_NEAR(*back.mph, 110.0, 1e-12);
}

TEST(PredictionMethod, TheManualsTextNamesWhatIsDone) {
    const std::string text = logbook::kPredictionMethod;
    for (const char* words : {"least squares", "left out", "1 %", "1,000 ft", "backtest", "repeating"})
        EXPECT_NE(text.find(words), std::string::npos) << words;
}

} // namespace
} // namespace cs::test
