// The string-free round trip through 15 digits gives exactly what the texts give.
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/numbers/numbers.h"

namespace cs {
namespace {

// Starts with chosen edge cases (both zeros, the limits of the range, subnormals, infinities, NaN)
// and adds 22,000 random values.
std::vector<double> Samples() {
    std::vector<double> v{0.0,
                          -0.0,
                          1.0,
                          -1.0,
                          0.1,
                          1e15,
                          123456789012345.6,
                          1e16,
                          1e-5,
                          3.48031496062992,
                          88.4 / 25.4,
                          2000 / 16.39,
                          1347.5 / 12.24999150894998,
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::min(),
                          std::numeric_limits<double>::denorm_min(),
                          -std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
    // The fixed seed makes the engine give the same sequence on every run, so a failure can be
    // repeated.
    std::mt19937_64 random(20240607);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    // A mantissa below 10 in size times 1e306 stays under 1e307, so this group never overflows.
    // The low end, around 1e-320, reaches into the subnormals.
    std::uniform_int_distribution<int> exponent(-320, 306);
    for (int i = 0; i < 20000; ++i)
        v.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    // Raw 64-bit patterns cover the whole range of exponents and can also produce NaNs and
    // infinities.
    for (int i = 0; i < 2000; ++i)
        v.push_back(std::bit_cast<double>(random()));
    return v;
}

TEST(RoundTo15Digits, IsTheTextRoundTrip) {
    for (double x : Samples()) {
        const double expected = ParseNumber(FormatNumber(x));
        const double got = RoundTo15Digits(x);
        // Compared bit by bit, because == treats 0.0 and -0.0 as equal and a NaN as unequal to
        // itself. For -0.0 the text is "0", so the result has to be positive zero.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected))
            << FormatNumber(x) << ": " << got << " vs " << expected;
    }
}

TEST(MetricToEnglish, IsTheQuotientThroughItsText) {
    for (const char* text : {"88.4", " 86 ", "2000", "1.2", "0", "-3.3", "1e-300", "1e308", "88.4x", "",
                             "abc", "0.5mm", "1e400", "7.", ".5"}) {
        for (double d : {25.4, 16.39}) {
            const auto strict = ParseNumberStrict(text);
            const auto got = MetricToEnglish(text, d);
            // Strict is tested first, so an empty one is not dereferenced. "1e400" is refused by
            // the strict reader already, while 1e308 / 25.4 is finite and has to give a value.
            const bool expectValue = strict && std::isfinite(*strict / d);
            // Fatal, because the comparison below dereferences strict, which is sure to hold a
            // value only when this check has passed and got is set.
            ASSERT_EQ(got.has_value(), expectValue) << '"' << text << "\" / " << d;
            if (got) {
                EXPECT_EQ(*got, ParseNumber(FormatNumber(*strict / d))) << '"' << text << "\" / " << d;
            }
        }
    }
}

} // namespace
} // namespace cs
