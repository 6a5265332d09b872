#include "core/engine/digits.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/numbers/numbers.h"

namespace cs::engine {

double Through15Digits(double x) {
    if (x == 0 || !std::isfinite(x))
        return 0.0;
    char buf[32];
    const auto written = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    double v = 0.0;
    const auto read = std::from_chars(buf, written.ptr, v, std::chars_format::general);
    // Fifteen digits fall out of range only at the ends: the largest doubles round up past the
    // top (infinity, as the text reads), the smallest subnormals down to nothing.
    if (read.ec != std::errc()) {
        const double magnitude = std::fabs(x) > 1 ? std::numeric_limits<double>::infinity() : 0.0;
        return x < 0 ? -magnitude : magnitude;
    }
    return v;
}

std::optional<double> ToEnglish(std::string_view text, double d) {
    const auto v = ParseNumberStrict(text);
    if (!v)
        return std::nullopt;
    const double q = *v / d;
    if (!std::isfinite(q))
        return std::nullopt;
    return Through15Digits(q);
}

} // namespace cs::engine
