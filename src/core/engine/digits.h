#pragma once
// The two text round trips of the calculation, done on the stack: a value carried through its
// 15-digit text form, and a metric text turned into inches or cubic inches. Calculations run on
// every needle drag, so they build no strings but the box texts they show.

#include <optional>
#include <string_view>

namespace cs::engine {

// ParseNumber(FormatNumber(x)), bit for bit: x rounded to 15 significant digits; 0 for zero and
// for values that are not finite (their text has no leading number); infinity for the largest
// doubles, whose 15 digits round past the top.
double Through15Digits(double x);

// MetricToEnglish(text, d): ParseNumberStrict(text) / d through 15 digits; no value when the text
// is not wholly a number or the quotient is not finite.
std::optional<double> ToEnglish(std::string_view text, double d);

} // namespace cs::engine
