#pragma once
// Small helpers shared by the fuzz checks.

#include <string>
#include <string_view>

namespace cs::fuzz {

// The bytes as a readable C-style literal, cut after limit bytes.
inline std::string Quote(std::string_view s, std::size_t limit = 200) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size() && i < limit; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (s.size() > limit)
        out += "...";
    return out + "\"";
}

} // namespace cs::fuzz
