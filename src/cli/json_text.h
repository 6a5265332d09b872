#pragma once
// The pieces of JSON the command line prints.

#include <string>
#include <string_view>

namespace cs {

// text as a JSON string, quotes included. Valid UTF-8 passes through; quotes, backslashes and
// control characters are escaped; a byte that is not part of valid UTF-8 becomes \ufffd.
std::string JsonQuoted(std::string_view text);
// The same, appended to out.
void AppendJsonQuoted(std::string& out, std::string_view text);

// A double as a JSON number that reads back to the same double (shortest form); null when it is
// not finite.
std::string JsonNumber(double value);

} // namespace cs
