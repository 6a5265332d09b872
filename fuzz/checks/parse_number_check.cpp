/*
 * Checks the number reading, formatting and rounding helpers against one another, with no table of
 * expected results. The input is read as text by the lenient and the strict parser, whose answers
 * must agree, and the lenient value then goes through the formatting and rounding checks. The
 * first eight bytes, taken directly as a double, go through the same checks.
 */
#include "check_util.h"
#include "fuzz_checks.h"

#include "core/numbers/numbers.h"

#include <cmath>
#include <cstring>
#include <sstream>

namespace cs::fuzz {
namespace {

// 17 significant digits tell any two doubles apart, so two values that differ never look equal in
// a message.
std::string Show(double x) {
    std::ostringstream s;
    s.precision(17);
    s << x;
    return s.str();
}

// FormatNumber of a finite x reads back (leniently and strictly) within 1e-14 of x.
std::string CheckFormatReadsBack(double x) {
    const std::string text = FormatNumber(x);
    const double back = ParseNumber(text);
    // Written as a negated <= so that a NaN fails as well. For x = 0 the tolerance is 0 and the
    // text must read back as exactly zero.
    if (!(std::fabs(back - x) <= 1e-14 * std::fabs(x)))
        return "FormatNumber(" + Show(x) + ") = " + text + " reads back as " + Show(back);
    const auto strict = ParseNumberStrict(text);
    if (!strict || *strict != back)
        return "FormatNumber(" + Show(x) + ") = " + text + " is not a strict number with the same value";
    return {};
}

// The raw double may be infinite or NaN, so the checks that need a finite x test for it
// themselves.
std::string CheckRounding(double x) {
    if (const auto r = RoundToInt16(x)) {
        // Either neighbour passes for a tie: 2.5 may give 2 or 3.
        if (!(std::fabs(*r - x) <= 0.5))
            return "RoundToInt16(" + Show(x) + ") = " + std::to_string(*r);
    } else if (std::isfinite(x) && x > -32768.0 && x < 32767.0) {
        return "RoundToInt16(" + Show(x) + ") has no value";
    }
    for (int n : {0, 1, 2}) {
        const double t = TruncDecimals(x, n);
        // The product is rounded before the whole part is taken, so t may lie a rounding step above x.
        const double step = n == 0 ? 1.0 : n == 1 ? 0.1 : 0.01;
        if (std::isfinite(x) && std::fabs(x) < 1e12 && !(std::fabs(t - x) <= step + 1e-12 * std::fabs(x)))
            return "TruncDecimals(" + Show(x) + ", " + std::to_string(n) + ") = " + Show(t);
        // Rounding may move x by half a step at most, where truncation may move it by a whole one:
        // 0.005 against 0.01 for two decimals.
        const double h = RoundHalfEven(x, n);
        if (std::isfinite(x) && std::fabs(x) < 1e12 && !(std::fabs(h - x) <= step / 2 + 1e-12 * std::fabs(x)))
            return "RoundHalfEven(" + Show(x) + ", " + std::to_string(n) + ") = " + Show(h);
    }
    // For negative numbers this rules out cutting towards zero: Int(-2.5) may not be -2.
    if (std::isfinite(x) && Int(x) > x)
        return "Int(" + Show(x) + ") = " + Show(Int(x));
    return {};
}

} // namespace

std::string CheckParseNumber(std::string_view data) {
    const double lenient = ParseNumber(data);
    if (std::isnan(lenient))
        return "ParseNumber(" + Quote(data) + ") is NaN";
    const auto strict = ParseNumberStrict(data);
    if (strict) {
        if (!std::isfinite(*strict))
            return "ParseNumberStrict(" + Quote(data) + ") = " + Show(*strict);
        // -0.0 == 0.0 is true, so the signs are compared separately.
        if (*strict != lenient || std::signbit(*strict) != std::signbit(lenient))
            return "ParseNumberStrict(" + Quote(data) + ") = " + Show(*strict) + " but ParseNumber gives " +
                   Show(lenient);
    }
    if (const auto i = TextToInt16(data); i && !strict)
        return "TextToInt16(" + Quote(data) + ") has a value but the text is not a strict number";
    // A converted value needs a strict number behind it: "254" must give 10, within 1e-13.
    if (const auto m = MetricToEnglish(data, 25.4);
        m && (!strict || !(std::fabs(*m - *strict / 25.4) <= 1e-14 * std::fabs(*strict / 25.4))))
        return "MetricToEnglish(" + Quote(data) + ", 25.4) = " + Show(*m);

    std::string failure;
    // The lenient parser may return an infinity, which is no failure but has no text to read back.
    if (std::isfinite(lenient)) {
        if (!(failure = CheckFormatReadsBack(lenient)).empty())
            return failure;
        if (!(failure = CheckRounding(lenient)).empty())
            return failure;
    }
    // The first eight bytes as a double reach values no short text spells.
    if (data.size() >= sizeof(double)) {
        double raw;
        std::memcpy(&raw, data.data(), sizeof raw);
        if (std::isfinite(raw) && !(failure = CheckFormatReadsBack(raw)).empty())
            return failure;
        if (!(failure = CheckRounding(raw)).empty())
            return failure;
    }
    return {};
}

} // namespace cs::fuzz
