#pragma once
// Windows-1252, the single-byte code page in which data files keep their texts. The program holds
// its texts as UTF-8; these turn one into the other.
//
// Reading: every one of the 256 byte values decodes. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+0081, U+008D, U+008F, U+0090 and U+009D, as Windows
// itself decodes them, so any file's bytes survive a load and a save unchanged.
// Writing: a character outside the code page, and text that is not valid UTF-8, cannot be encoded.

#include <optional>
#include <string>
#include <string_view>

namespace cs {

std::string Cp1252ToUtf8(std::string_view bytes);

// Either the encoded bytes, or a description of the first character that cannot be encoded, e.g.
// "\"Ω\" (U+03A9)" or "the byte 0xFF, which is not UTF-8".
struct Cp1252Encoding {
    std::optional<std::string> bytes;
    std::string unencodable;
};

Cp1252Encoding EncodeCp1252(std::string_view utf8);

// Appends one code point to out as UTF-8 (1 to 4 bytes).
void AppendUtf8(std::string& out, char32_t cp);

// EncodeCp1252 without the description.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

} // namespace cs
