/*
 * Writes strings and doubles as JSON text. Strings are walked byte by byte: the characters JSON
 * reserves are escaped, and other bytes pass only as whole, valid UTF-8 sequences, so the output
 * stays valid UTF-8 whatever the input holds.
 */
#include "cli/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace cs {
namespace {

// The length of the valid UTF-8 sequence that starts text[i], or 0 when it is not one (stray
// continuation bytes, overlong forms, surrogates, code points above U+10FFFF, cut-off sequences).
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t b0 = byte(i);
    std::size_t len;
    std::uint32_t cp;
    if (b0 < 0x80)
        return 1;
    // C0 and C1 could only begin overlong forms, and F5 upwards would exceed U+10FFFF, so neither
    // starts a sequence.
    if (b0 >= 0xC2 && b0 <= 0xDF)
        len = 2, cp = b0 & 0x1F;
    else if (b0 >= 0xE0 && b0 <= 0xEF)
        len = 3, cp = b0 & 0x0F;
    else if (b0 >= 0xF0 && b0 <= 0xF4)
        len = 4, cp = b0 & 0x07;
    else
        return 0;
    // Checked before the following bytes are read, so a cut-off sequence never reads past the end.
    if (i + len > text.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 0xE9.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 decodes to 0 and ED A0 80 to the
    // surrogate D800.
    const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    if (overlong || surrogate || cp > 0x10FFFF)
        return 0;
    return len;
}

} // namespace

std::string JsonQuoted(std::string_view text) {
    std::string out;
    AppendJsonQuoted(out, text);
    return out;
}

void AppendJsonQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 0xF]);
            } else if (const std::size_t len = Utf8Length(text, i)) {
                out.append(text.substr(i, len));
                // i already stands after the whole sequence, so the increment below must be
                // skipped.
                i += len;
                continue;
            } else {
                // One byte is consumed, so a cut-off E2 82 gives two replacement characters.
                out += "\\ufffd";
            }
        }
        ++i;
    }
    out.push_back('"');
}

std::string JsonNumber(double value) {
    if (!std::isfinite(value))
        return "null";
    // The shortest form of a double takes at most 24 characters, so the buffer suffices. to_chars
    // writes no terminating null, hence the length from r.ptr.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

} // namespace cs
