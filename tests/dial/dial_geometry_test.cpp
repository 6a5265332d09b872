/*
 * Checks the arithmetic behind a round dial whose scale runs clockwise from -135 to 135 degrees,
 * with 0 straight up and a 90 degree gap at the bottom. Values are turned into angles and back,
 * pointer offsets into angles that feed the same conversion, and a scale into major and minor
 * marks. The tables also cover empty, reversed, infinite and NaN scales, which must give a defined
 * result.
 */
#include "core/dial/dial_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace cs {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct AngleCase {
    double value, min, max, angle;
};

// The angle is -135 + 270 * (value - min) / (max - min): 2.5 on 0..10 gives -135 + 67.5 = -67.5.
// Values off the scale, infinities included, stop at the nearer end, and NaN goes to the start.
TEST(ValueToAngle, PlacesValuesAlongTheArcAndClampsAtTheEnds) {
    const std::vector<AngleCase> cases = {
        {0, 0, 10, -135},    {10, 0, 10, 135},       {5, 0, 10, 0},          {2.5, 0, 10, -67.5},
        {700, 200, 1200, 0}, {200, 200, 1200, -135}, {1500, 200, 1200, 135}, {0, 200, 1200, -135},
        {-40, 0, 180, -135}, {90, 0, 180, 0},        {kInf, 0, 10, 135},     {-kInf, 0, 10, -135},
        {kNaN, 0, 10, -135}, {-5, -10, 0, 0},        {1e300, 0, 10, 135},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ValueToAngle(c.value, c.min, c.max), c.angle, 1e-9)
            << "value " << c.value << " on " << c.min << ".." << c.max;
}

// Equal ends, reversed ends, an infinite end and a NaN end all leave no usable length to divide
// by, so the value no longer matters.
TEST(ValueToAngle, ScaleWithoutLengthPutsEveryValueAtTheStart) {
    const std::vector<std::pair<double, double>> scales = {{5, 5}, {10, 0}, {0, kInf}, {kNaN, 10}};
    for (const auto& [min, max] : scales)
        for (double value : {-1.0, 0.0, 5.0, 100.0})
            EXPECT_EQ(ValueToAngle(value, min, max), kDialStartAngle) << min << ".." << max;
}

// Whole turns are taken off first: 427.5 - 360 = 67.5, and (67.5 + 135) / 270 of 0..10 is 7.5.
TEST(AngleToValue, ReadsTheArcAndNormalisesTurns) {
    const std::vector<AngleCase> cases = {
        {0, 0, 10, -135},      {10, 0, 10, 135},     {5, 0, 10, 0},       {5, 0, 10, 360},
        {5, 0, 10, -720},      {7.5, 0, 10, 67.5},   {7.5, 0, 10, 427.5}, {450, 0, 500, 108},
        {100, 100, 600, -135}, {600, 100, 600, 135}, {-5, -10, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(AngleToValue(c.angle, c.min, c.max), c.value, 1e-9) << "angle " << c.angle;
}

// The gap is split at straight down: angles above 135 and below 180 give the maximum, those from
// 180 up to 225 the minimum. Exactly 180 counts as the minimum, however it is written: -180 and
// 540 are the same direction.
TEST(AngleToValue, AnglesInTheBottomGapSnapToTheNearerEnd) {
    const std::vector<std::pair<double, double>> cases = {
        {136, 1200},   {150, 1200}, {179.9, 1200}, {-136, 200}, {-150, 200},
        {-179.9, 200}, {180, 200},  {-180, 200},   {540, 200},  {225, 200}, // 225 is -135 + 360 + 0
        {-225, 1200},                                                       // -225 is 135
    };
    for (const auto& [angle, value] : cases)
        EXPECT_EQ(AngleToValue(angle, 200, 1200), value) << "angle " << angle;
}

TEST(AngleToValue, DegenerateInputsGiveTheScaleMinimum) {
    EXPECT_EQ(AngleToValue(45, 10, 10), 10);
    // On a reversed scale the result is the min argument, 10, not the smaller of the two ends.
    EXPECT_EQ(AngleToValue(45, 10, 0), 10);
    EXPECT_EQ(AngleToValue(kNaN, 0, 10), 0);
    EXPECT_EQ(AngleToValue(kInf, 0, 10), 0);
}

// Both directions must undo each other along the whole arc, ends included. The angles stay within
// -135..135 because those in the gap snap to an end and cannot be recovered. The tolerance for
// values grows with the length of the scale.
TEST(DialAngles, RoundTripThroughTheArc) {
    const std::vector<std::pair<double, double>> scales = {{0, 10}, {0, 180}, {200, 1200}, {-50, 50}};
    for (const auto& [min, max] : scales) {
        for (int i = 0; i <= 40; ++i) {
            const double value = min + (max - min) * i / 40.0;
            EXPECT_NEAR(AngleToValue(ValueToAngle(value, min, max), min, max), value, 1e-9 * (max - min));
        }
        for (int a = -135; a <= 135; a += 15)
            EXPECT_NEAR(ValueToAngle(AngleToValue(a, min, max), min, max), a, 1e-9);
    }
}

TEST(PointerAngle, MeasuresClockwiseFromUpInWidgetCoordinates) {
    struct Case {
        double dx, dy, angle;
    };
    // Widget y grows downwards, so a negative dy lies above the centre and {0, -10} points up.
    const std::vector<Case> cases = {
        {0, -10, 0},   {10, 0, 90},   {0, 10, 180}, {-10, 0, -90},
        {10, -10, 45}, {-3, -3, -45}, {5, 5, 135},  {-5, 5, -135},
    };
    for (const auto& c : cases) {
        const auto angle = PointerAngle(c.dx, c.dy);
        ASSERT_TRUE(angle.has_value()) << c.dx << "," << c.dy;
        // Straight down may come back as 180 or -180, which are the same direction, so both are
        // accepted.
        EXPECT_NEAR(std::abs(*angle) == 180 ? 180 : *angle, c.angle, 1e-9) << c.dx << "," << c.dy;
    }
    // The centre itself has no direction, so there is no angle rather than 0, which would mean
    // straight up.
    EXPECT_FALSE(PointerAngle(0, 0).has_value());
    EXPECT_FALSE(PointerAngle(kNaN, 1).has_value());
}

TEST(PointerAngle, FeedsAngleToValueForADrag) {
    // A pointer straight right of the centre on a 0..10 dial stands at 90 degrees: 2/3 of the way
    // round from -135, i.e. 8.333...; straight down is in the gap.
    EXPECT_NEAR(AngleToValue(*PointerAngle(40, 0), 0, 10), 25.0 / 3.0, 1e-9);
    EXPECT_NEAR(AngleToValue(*PointerAngle(-40, 0), 0, 10), 5.0 / 3.0, 1e-9);
    // One unit to the right of straight down is about 178.6 degrees and snaps to the maximum; one
    // unit to the left is about -178.6 and snaps to the minimum.
    EXPECT_EQ(AngleToValue(*PointerAngle(1, 40), 0, 10), 10);
    EXPECT_EQ(AngleToValue(*PointerAngle(-1, 40), 0, 10), 0);
}

TEST(MakeDialTicks, MajorAndMinorMarksOfTheProgramScales) {
    struct Case {
        double min, max, step;
        std::vector<double> major;
        std::size_t minorCount;
        double firstMinor;
    };
    // Minor marks leave out the places where major marks stand: 0..180 by 20 has 9 intervals of 4
    // divisions, so 9 * 3 = 27 minor marks, the first at 20 / 4 = 5.
    const std::vector<Case> cases = {
        {0, 10, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 40, 0.2},
        {0, 180, 20, {0, 20, 40, 60, 80, 100, 120, 140, 160, 180}, 27, 5},
        {200, 1200, 200, {200, 400, 600, 800, 1000, 1200}, 15, 250},
        {0, 500, 100, {0, 100, 200, 300, 400, 500}, 20, 20},
        {100, 600, 100, {100, 200, 300, 400, 500, 600}, 20, 120},
    };
    for (const auto& c : cases) {
        const DialTicks t = MakeDialTicks(c.min, c.max, c.step, MinorDivisionsFor(c.step));
        ASSERT_EQ(t.major.size(), c.major.size()) << c.min << ".." << c.max;
        for (std::size_t i = 0; i < c.major.size(); ++i)
            EXPECT_NEAR(t.major[i], c.major[i], 1e-9);
        EXPECT_EQ(t.minor.size(), c.minorCount) << c.min << ".." << c.max;
        ASSERT_FALSE(t.minor.empty());
        EXPECT_NEAR(t.minor.front(), c.firstMinor, 1e-9);
        EXPECT_LE(t.minor.back(), c.max);
        EXPECT_EQ(t.majorStep, c.step);
    }
}

TEST(MakeDialTicks, RangeThatIsNotAWholeNumberOfStepsStopsAtTheMaximum) {
    // Minor marks carry on past the last major mark at 200, and the maximum of 250 gets no mark of
    // its own.
    const DialTicks t = MakeDialTicks(0, 250, 100, 5);
    EXPECT_EQ(t.major, (std::vector<double>{0, 100, 200}));
    ASSERT_FALSE(t.minor.empty());
    EXPECT_NEAR(t.minor.back(), 240, 1e-9);
    EXPECT_EQ(t.minor.size(), 10u); // 20..80, 120..180, 220, 240
}

TEST(MakeDialTicks, FractionalStepsReachTheLastMarkDespiteRounding) {
    // 0.1 has no exact binary form, so the last mark is compared within a tolerance. The 11 major
    // marks leave 10 intervals with 4 minor marks in each.
    const DialTicks t = MakeDialTicks(0, 1, 0.1, 5);
    ASSERT_EQ(t.major.size(), 11u);
    EXPECT_NEAR(t.major.back(), 1.0, 1e-12);
    EXPECT_EQ(t.minor.size(), 40u);
}

TEST(MakeDialTicks, DegenerateScalesHaveNoMarks) {
    struct Case {
        double min, max, step;
        int divisions;
    };
    // Zero divisions in the last row removes the major marks too, although its range and step are
    // valid.
    const std::vector<Case> cases = {
        {0, 10, 0, 5},    {0, 10, -1, 5},  {10, 10, 1, 5},   {10, 0, 1, 5},
        {0, 10, kNaN, 5}, {0, kInf, 1, 5}, {kNaN, 10, 1, 5}, {0, 10, 1, 0},
    };
    for (const auto& c : cases) {
        const DialTicks t = MakeDialTicks(c.min, c.max, c.step, c.divisions);
        EXPECT_TRUE(t.major.empty()) << c.min << ".." << c.max << " step " << c.step;
        EXPECT_TRUE(t.minor.empty()) << c.min << ".." << c.max << " step " << c.step;
    }
}

TEST(MakeDialTicks, TinyStepsAreWidenedToAReadableNumberOfMarks) {
    // The widest 16-bit scale with a step of 1 would need 65536 marks.
    const DialTicks t = MakeDialTicks(-32768, 32767, 1, 5);
    ASSERT_FALSE(t.major.empty());
    EXPECT_LE(t.major.size(), static_cast<std::size_t>(kMaxMajorTicks));
    // The lower bound keeps the widening from overshooting and leaving a dial with only a few
    // marks.
    EXPECT_GE(t.major.size(), static_cast<std::size_t>(kMaxMajorTicks / 2));
    EXPECT_EQ(t.majorStep, std::round(t.majorStep)) << "widened to a whole multiple of the step";
    EXPECT_EQ(t.major[1] - t.major[0], t.majorStep);
    EXPECT_LE(t.minor.size(), t.major.size() * 5);

    // This step asks for about 1e300 marks, more than any integer type can count, so the limit has
    // to hold without counting them first.
    const DialTicks tiny = MakeDialTicks(0, 1, 1e-300, 5);
    EXPECT_LE(tiny.major.size(), static_cast<std::size_t>(kMaxMajorTicks));
    // Divisions are capped as well: 10 intervals with at most kMaxMinorDivisions each.
    EXPECT_LE(MakeDialTicks(0, 10, 1, 1000000).minor.size(), 10u * kMaxMinorDivisions);
}

TEST(MinorDivisionsFor, ChoosesRoundMinorSteps) {
    // The minor steps come out round: 20 / 4 = 5, 8 / 4 = 2, 100 / 5 = 20. A step of zero or less
    // gives 0 divisions, for which MakeDialTicks makes no marks.
    const std::vector<std::pair<double, int>> cases = {
        {1, 5}, {20, 4}, {200, 4}, {100, 5}, {5, 5}, {0.2, 4}, {40, 4}, {8, 4}, {1000, 5}, {0, 0}, {-2, 0},
    };
    for (const auto& [step, divisions] : cases)
        EXPECT_EQ(MinorDivisionsFor(step), divisions) << "step " << step;
}

} // namespace
} // namespace cs
