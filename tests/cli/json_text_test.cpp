/*
 * Checks how text and numbers are turned into JSON, both against the exact text expected and by
 * reading the result back with a separate parser. One table covers escapes and malformed UTF-8;
 * the other test covers doubles, including the values for which JSON has no number.
 */
#include <charconv>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "cli/json_text.h"
#include "json_reader.h"

namespace cs::test {
namespace {

TEST(JsonText, QuotesAndEscapes) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "\"\""},
        {"471.2", "\"471.2\""},
        {"12.24 @ 110", "\"12.24 @ 110\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
        {std::string("\x01\x1f\0", 3), "\"\\u0001\\u001f\\u0000\""},
        {"/\x7f", "\"/\x7f\""},
        // Valid UTF-8 passes through: 2, 3 and 4 byte sequences.
        {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x94\xa7", "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x94\xa7\""},
        // Not UTF-8: stray bytes, overlong forms, surrogates, cut-off sequences, beyond U+10FFFF.
        {"\xff", "\"\\ufffd\""},
        {"a\x80z", "\"a\\ufffdz\""},
        {"\xc0\xaf", "\"\\ufffd\\ufffd\""},
        {"\xe0\x80\xaf", "\"\\ufffd\\ufffd\\ufffd\""},
        {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
        {"\xe2\x82", "\"\\ufffd\\ufffd\""},
        {"\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
        {"\xe9t\xe9", "\"\\ufffdt\\ufffd\""},
    };
    for (const auto& [text, json] : cases) {
        EXPECT_EQ(JsonQuoted(text), json);
        EXPECT_NO_THROW(Json::parse(JsonQuoted(text))) << json;
    }
}

TEST(JsonText, NumbersReadBackToTheSameDouble) {
    for (double v :
         {0.0, -0.0, 5.5, 471.2, 6.002, 110.000076246216, -25.4, 1e-7, 123456789012345678.0, 1e300,
          std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(), 0.1 + 0.2}) {
        const std::string text = JsonNumber(v);
        // Exact equality, with no tolerance: the text must carry enough digits to tell 0.1 + 0.2
        // from 0.3.
        EXPECT_EQ(Json::parse(text).get<double>(), v) << text;
    }
    EXPECT_EQ(JsonNumber(5.5), "5.5");
    EXPECT_EQ(JsonNumber(450), "450");
    EXPECT_EQ(JsonNumber(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(JsonNumber(std::nan("")), "null");
}

} // namespace
} // namespace cs::test
