#pragma once
// What the race tools' windows share: reading a box's text as a number, with the reason when it
// is not one. The windows show every result as text made here, so the window code only copies
// texts into widgets.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace cs::forms {

// A box: empty (nothing entered yet), a number, or a text that is not a number.
struct BoxNumber {
    bool empty = true;
    std::optional<double> value; // when the whole text is a number
};

// Reads a box: blanks around the text do not count; the whole text must be a decimal number.
BoxNumber ReadBox(std::string_view text);

inline constexpr std::string_view kNotANumber = "Enter a number.";

} // namespace cs::forms
