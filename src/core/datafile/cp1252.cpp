/*
 * Converts text between single-byte Windows-1252 and UTF-8, with Unicode code points as the middle
 * step. Towards UTF-8, each byte maps to a code point that is appended to the result, which has no
 * failing case. Towards the code page, one sequence at a time is decoded, looked up as a byte and
 * removed from the front, and the first one that fails ends the conversion with a description
 * instead of partial output.
 */
#include "core/datafile/cp1252.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace cs {
namespace {

// Code points of the bytes 0x80..0x9F; the rest of the code page equals Latin-1. The five
// undefined bytes map to the C1 control of the same value.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t ByteToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

// Inverse of ByteToCodePoint. Code points U+0080 to U+009F go through the table too, so U+0081
// gives 0x81, but U+0080 gives nothing because byte 0x80 stands for U+20AC.
std::optional<unsigned char> CodePointToByte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<unsigned char>(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

// One UTF-8 sequence decoded from the front of a text: its code point and length, or no code point
// when the sequence is malformed (bad lead byte, missing continuation, overlong form, surrogate, or
// beyond U+10FFFF).
struct Decoded {
    std::optional<char32_t> cp;
    std::size_t length;
};

// The text must not be empty, as its first byte is read unchecked. The lead byte gives the length,
// its own payload bits and the smallest code point that length may carry.
Decoded DecodeUtf8(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return {std::nullopt, 1};
    }
    if (text.size() < length)
        return {std::nullopt, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return {std::nullopt, 1};
        // Each continuation byte adds six bits: E2 82 AC starts at 0x2, becomes 0x82 and ends as
        // 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80, and is refused.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return {std::nullopt, 1};
    return {cp, length};
}

std::string Describe(std::string_view sequence, char32_t cp) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    return "\"" + std::string(sequence) + "\" (" + code + ")";
}

std::string DescribeBadByte(unsigned char byte) {
    char text[64];
    std::snprintf(text, sizeof text, "the byte 0x%02X, which is not UTF-8", byte);
    return text;
}

} // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    // This is a starting size, not a limit: byte 0x80 alone becomes three bytes of UTF-8, and the
    // string then grows as needed.
    out.reserve(bytes.size());
    for (const char c : bytes)
        AppendUtf8(out, ByteToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

Cp1252Encoding EncodeCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const Decoded d = DecodeUtf8(utf8);
        // A malformed sequence is reported by its first byte, even when a later byte is the wrong
        // one.
        if (!d.cp)
            return {std::nullopt, DescribeBadByte(static_cast<unsigned char>(utf8[0]))};
        const auto byte = CodePointToByte(*d.cp);
        if (!byte)
            return {std::nullopt, Describe(utf8.substr(0, d.length), *d.cp)};
        out += static_cast<char>(*byte);
        utf8.remove_prefix(d.length);
    }
    return {std::move(out), {}};
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8) {
    return EncodeCp1252(utf8).bytes;
}

} // namespace cs
