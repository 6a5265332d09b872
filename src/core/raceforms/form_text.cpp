#include "core/raceforms/form_text.h"

#include <cmath>

#include "core/numbers/numbers.h"

namespace cs::forms {

BoxNumber ReadBox(std::string_view text) {
    BoxNumber b;
    b.empty = text.find_first_not_of(" \t") == std::string_view::npos;
    if (!b.empty) {
        const auto v = ParseNumberStrict(text);
        if (v && std::isfinite(*v))
            b.value = v;
    }
    return b;
}

} // namespace cs::forms
