#pragma once
// File names and arguments as messages show them: a name may hold any byte but "/" and NUL, so
// newlines, escape sequences and other control characters are shown as visible escapes rather than
// acted on by the terminal or the message box.

#include <string>
#include <string_view>

namespace cs {

// The text with every control character (below U+0020, U+007F, and the C1 controls U+0080..U+009F)
// written as an escape: "\n", "\r", "\t", or "\xHH" / "\u0085"; a byte that is not UTF-8 as "\xHH".
// Everything else, the backslash included, is kept as it is.
std::string EscapeControls(std::string_view text);

// The reason an errno value stands for, as strerror gives it ("Permission denied").
std::string ErrnoText(int error);

} // namespace cs
