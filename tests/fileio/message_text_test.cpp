/*
 * Feeds strings to EscapeControls and compares the shown text: control characters and bytes that
 * are not valid UTF-8 become visible escapes, while printable characters, multi-byte ones
 * included, pass unchanged.
 */
#include "core/fileio/message_text.h"

#include <gtest/gtest.h>

namespace cs {
namespace {

TEST(EscapeControls, ShowsControlCharactersAndBrokenBytesAndKeepsTheRest) {
    // The string with a zero byte states its length of 5, since a plain literal would end at that
    // byte.
    const std::pair<std::string, std::string> cases[] = {
        {"run 1.dat", "run 1.dat"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {"\x1B[31mred\x1B[0m", "\\x1B[31mred\\x1B[0m"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"del\x7F", "del\\x7F"},
        {"c1 \xC2\x85 \xC2\x9B", "c1 \\u0085 \\u009B"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\x81 \xC2\xA0",
         "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\x81 \xC2\xA0"},
        {"bad \xFF \xC3 \xE2\x82", "bad \\xFF \\xC3 \\xE2\\x82"},
        {"over\xC0\xAF long", "over\\xC0\\xAF long"},
        {"back\\slash", "back\\slash"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(EscapeControls(text), shown);
}

} // namespace
} // namespace cs
