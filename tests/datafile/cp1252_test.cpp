/*
 * Checks that Windows-1252 bytes and UTF-8 text turn into each other without loss. All 256 bytes
 * go both ways, chosen ones are compared with their characters, and text that the code page cannot
 * hold must be refused with a description of the first character or byte at fault.
 */
#include "core/datafile/cp1252.h"

#include <gtest/gtest.h>

namespace cs {
namespace {

TEST(Cp1252, EveryByteDecodesAndEncodesBackToItself) {
    for (int value = 0; value < 256; ++value) {
        const std::string byte(1, static_cast<char>(value));
        const std::string utf8 = Cp1252ToUtf8(byte);
        EXPECT_EQ(Utf8ToCp1252(utf8), byte) << "byte " << value;
    }
}

struct DecodeCase {
    unsigned char byte;
    std::string utf8;
};

TEST(Cp1252, DecodesToTheCodePageCharacters) {
    // 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in the code page. They become the control
    // characters of the same number, which is what lets every byte come back.
    const DecodeCase cases[] = {
        {0x41, "A"},      {0x80, "\u20AC"}, {0x81, "\u0081"}, {0x8D, "\u008D"}, {0x8F, "\u008F"},
        {0x90, "\u0090"}, {0x9D, "\u009D"}, {0x8A, "\u0160"}, {0x92, "\u2019"}, {0x99, "\u2122"},
        {0x9F, "\u0178"}, {0xA0, "\u00A0"}, {0xE9, "\u00E9"}, {0xFF, "\u00FF"}, {0x00, std::string(1, '\0')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << "byte " << int(c.byte);
    }
}

TEST(Cp1252, EncodesMixedText) {
    // The literal is split after \x80, because a hex escape would take the following 5 as another
    // digit.
    EXPECT_EQ(Utf8ToCp1252("caf\u00E9 \u20AC5, \u201Cok\u201D"), "caf\xE9 \x80"
                                                                 "5, \x93ok\x94");
    EXPECT_EQ(Utf8ToCp1252(""), "");
}

struct RefusedCase {
    std::string utf8;
    std::string description;
};

TEST(Cp1252, RefusesWhatTheCodePageCannotHoldAndSaysWhich) {
    // U+0080 is refused although the byte 0x80 exists, since that byte stands for the euro sign.
    // The byte cases are, in order, a stray byte, a sequence cut short, an overlong form, a
    // surrogate and a value above U+10FFFF.
    const RefusedCase cases[] = {
        {"a\u03A9b", "\"\u03A9\" (U+03A9)"},
        {"\u0080", "\"\u0080\" (U+0080)"},
        {"x\U0001F600", "\"\U0001F600\" (U+1F600)"},
        {"\u2713\u03A9", "\"\u2713\" (U+2713)"},
        {"\xFF", "the byte 0xFF, which is not UTF-8"},
        {"ok\xC3", "the byte 0xC3, which is not UTF-8"},
        {"\xC0\xAF", "the byte 0xC0, which is not UTF-8"},
        {"\xED\xA0\x80", "the byte 0xED, which is not UTF-8"},
        {"\xF4\x90\x80\x80", "the byte 0xF4, which is not UTF-8"},
    };
    for (const auto& c : cases) {
        const Cp1252Encoding encoded = EncodeCp1252(c.utf8);
        EXPECT_FALSE(encoded.bytes.has_value()) << c.utf8;
        EXPECT_EQ(encoded.unencodable, c.description);
    }
}

} // namespace
} // namespace cs
