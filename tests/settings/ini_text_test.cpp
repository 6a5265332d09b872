// Reading and editing the text of the settings file, without touching the disk.

#include "core/settings/ini_settings_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cs {
namespace {

using namespace std::string_literals;

// A std::string and not a bare literal, so that the cases can join it to their text with +.
const std::string kBom = "\xEF\xBB\xBF";

// One lookup and its result. nullopt means that the key was not found, which is not the same as an
// empty value: "mphfactor=" has to give "". bytes is a std::string so that a text can contain NUL.
struct FindCase {
    const char* what;
    std::string bytes;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
};

TEST(FindIniValue, FindsTheValueLikeThePrivateProfileFunctions) {
    // The cases fix these rules: \r\n, \n and a lone \r each end a line, even mixed in one file;
    // names match without regard to case and outer blanks; the value begins after the first equals
    // sign, so "mphfactor=a=b" gives "a=b"; the first section of a name is the only one searched,
    // even if just a later one has the key.
    const std::vector<FindCase> cases = {
        {"empty file", "", "INI_FILE", "mphfactor", std::nullopt},
        {"crlf file", "[INI_FILE]\r\nmphfactor=10350\r\n", "INI_FILE", "mphfactor", "10350"},
        {"lf file", "[INI_FILE]\nmphfactor=10350\n", "INI_FILE", "mphfactor", "10350"},
        {"lone cr file", "[INI_FILE]\rmphfactor=10350\r", "INI_FILE", "mphfactor", "10350"},
        {"mixed line ends", "[A]\r\nx=1\n[INI_FILE]\retfactor=7\r\nmphfactor=8", "INI_FILE", "mphfactor",
         "8"},
        {"no line end at the end", "[INI_FILE]\nmphfactor=10350", "INI_FILE", "mphfactor", "10350"},
        {"other key missing", "[INI_FILE]\nmphfactor=10350\n", "INI_FILE", "etfactor", std::nullopt},
        {"section missing", "[Other]\nmphfactor=10350\n", "INI_FILE", "mphfactor", std::nullopt},
        {"key in the next section", "[INI_FILE]\n[Other]\nmphfactor=1\n", "INI_FILE", "mphfactor",
         std::nullopt},
        {"key before any section", "mphfactor=1\n[INI_FILE]\n", "INI_FILE", "mphfactor", std::nullopt},
        {"case of names", "[ini_File]\nMPHFactor=5\n", "INI_FILE", "mphfactor", "5"},
        {"blanks and tabs", "  [ INI_FILE ]\t\n \t mphfactor \t=  10350 \t \n", "INI_FILE", "mphfactor",
         "10350"},
        {"padded names from the caller", "[INI_FILE]\nmphfactor=1\n", " INI_FILE ", "mphfactor           ",
         "1"},
        {"the program's 20-character field", "[INI_FILE]\r\nmphfactor= 10500              \r\n", "INI_FILE",
         "mphfactor", "10500"},
        {"empty value", "[INI_FILE]\nmphfactor=\n", "INI_FILE", "mphfactor", ""},
        {"equals sign in the value", "[INI_FILE]\nmphfactor=a=b\n", "INI_FILE", "mphfactor", "a=b"},
        {"first of duplicate keys", "[INI_FILE]\nmphfactor=1\nMPHFACTOR=2\n", "INI_FILE", "mphfactor", "1"},
        {"first of duplicate sections", "[INI_FILE]\nmphfactor=1\n[INI_FILE]\nmphfactor=2\n", "INI_FILE",
         "mphfactor", "1"},
        {"key only in a later duplicate section", "[INI_FILE]\nx=1\n[INI_FILE]\nmphfactor=2\n", "INI_FILE",
         "mphfactor", std::nullopt},
        {"commented-out key", "[INI_FILE]\n;mphfactor=1\n  ; mphfactor=2\n", "INI_FILE", "mphfactor",
         std::nullopt},
        {"line without equals sign", "[INI_FILE]\nmphfactor 10350\n", "INI_FILE", "mphfactor", std::nullopt},
        {"comment after a header", "[INI_FILE] ; factors\nmphfactor=3\n", "INI_FILE", "mphfactor", "3"},
        {"header without closing bracket", "[INI_FILE\nmphfactor=3\n", "INI_FILE", "mphfactor", std::nullopt},
        {"byte-order mark", kBom + "[INI_FILE]\r\nmphfactor=10350\r\n", "INI_FILE", "mphfactor", "10350"},
        {"byte-order mark not at the start", "[A]\n" + kBom + "[INI_FILE]\nmphfactor=4\n", "INI_FILE",
         "mphfactor", std::nullopt},
        {"NUL bytes in other lines", "[INI_FILE]\nx\0y=1\n\0\0\0\nmphfactor=6\n"s, "INI_FILE", "mphfactor",
         "6"},
        {"NUL bytes in the value", "[INI_FILE]\nmphfactor=12\0 34\n"s, "INI_FILE", "mphfactor", "12\0 34"s},
        {"high bytes", "[INI_FILE]\n\xFF\xFE\x80=\x81\nmphfactor=9\n", "INI_FILE", "mphfactor", "9"},
        {"not INI at all", "Dear user,\nthis is a letter = not settings.\n", "INI_FILE", "mphfactor",
         std::nullopt},
        {"empty key asked", "[INI_FILE]\n=1\n", "INI_FILE", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto found = FindIniValue(c.bytes, c.section, c.key);
        // Both sides become an optional string, so a missing key and an empty value stay apart in
        // the comparison, and NUL bytes inside a value count as well.
        EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, c.expected);
    }
}

TEST(FindIniValue, ReadsALongFileInOnePass) {
    // No time is measured here: a search whose cost grew with the square of the length would show
    // as a very slow run. The two lookups have to pass all 200000 lines, one to reach the last
    // section and one to reach the last key of [Other].
    std::string bytes = "[Other]\r\n";
    for (int i = 0; i < 200000; ++i)
        bytes += "key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    bytes += "[INI_FILE]\r\nmphfactor=10350\r\n";
    EXPECT_EQ(FindIniValue(bytes, "INI_FILE", "mphfactor"), "10350");
    EXPECT_EQ(FindIniValue(bytes, "Other", "key199999"), "199999");
}

// One edit, with the whole text before and after it. The section is INI_FILE and the value V in
// all cases, so only the key is listed.
struct SetCase {
    const char* what;
    std::string before;
    std::string key;
    std::string after;
};

TEST(SetIniValue, ChangesOnlyTheOneLine) {
    const std::string v = "V";
    // New lines take \r\n if the file has it anywhere or has no line end at all, otherwise the \n
    // or lone \r it uses. A replaced line keeps its own end. A new key goes after the last line of
    // the first matching section that is not blank: with "; end" and two blank lines before
    // [Other], it lands right after "; end". A last line without an end gets one before anything
    // is added behind it.
    const std::vector<SetCase> cases = {
        {"new file", "", "etfactor", "[INI_FILE]\r\netfactor=V\r\n"},
        {"lf file without the section", "[Other]\nx=1\n", "etfactor",
         "[Other]\nx=1\n[INI_FILE]\netfactor=V\n"},
        {"crlf file without a last line end", "[Other]\r\nx=1", "etfactor",
         "[Other]\r\nx=1\r\n[INI_FILE]\r\netfactor=V\r\n"},
        {"lone cr file", "[Other]\rx=1\r", "etfactor", "[Other]\rx=1\r[INI_FILE]\retfactor=V\r"},
        {"any crlf makes new lines crlf", "; a\n; b\r\n", "etfactor",
         "; a\n; b\r\n[INI_FILE]\r\netfactor=V\r\n"},
        {"one line without a line end", "; only a comment", "etfactor",
         "; only a comment\r\n[INI_FILE]\r\netfactor=V\r\n"},
        {"existing key keeps its place, spelling and line end",
         "[INI_FILE]\r\n; note\r\n  EtFactor = 1 \nmphfactor=2\r\n", "etfactor",
         "[INI_FILE]\r\n; note\r\nEtFactor=V\nmphfactor=2\r\n"},
        {"existing key on the last line without a line end", "[INI_FILE]\netfactor=1", "etfactor",
         "[INI_FILE]\netfactor=V"},
        {"new key after the section's last line, before blank lines",
         "[INI_FILE]\nmphfactor=2\n; end\n\n\n[Other]\nx=1\n", "etfactor",
         "[INI_FILE]\nmphfactor=2\n; end\netfactor=V\n\n\n[Other]\nx=1\n"},
        {"new key in an empty section", "[INI_FILE]\n\n[Other]\n", "etfactor",
         "[INI_FILE]\netfactor=V\n\n[Other]\n"},
        {"new key in the last section without a line end", "[INI_FILE]\nmphfactor=2", "etfactor",
         "[INI_FILE]\nmphfactor=2\netfactor=V\n"},
        {"section named in another case", "[ini_file]\n", "etfactor", "[ini_file]\netfactor=V\n"},
        {"first of duplicate sections", "[INI_FILE]\na=1\n[INI_FILE]\netfactor=2\n", "etfactor",
         "[INI_FILE]\na=1\netfactor=V\n[INI_FILE]\netfactor=2\n"},
        {"first of duplicate keys", "[INI_FILE]\netfactor=1\netfactor=2\n", "etfactor",
         "[INI_FILE]\netfactor=V\netfactor=2\n"},
        {"commented-out key stays", "[INI_FILE]\n;etfactor=1\n", "etfactor",
         "[INI_FILE]\n;etfactor=1\netfactor=V\n"},
        {"same key in another section stays", "[Other]\netfactor=1\n", "etfactor",
         "[Other]\netfactor=1\n[INI_FILE]\netfactor=V\n"},
        {"padded key from the caller", "", "etfactor            ", "[INI_FILE]\r\netfactor=V\r\n"},
        {"byte-order mark kept", kBom + "[INI_FILE]\netfactor=1\n", "etfactor",
         kBom + "[INI_FILE]\netfactor=V\n"},
        {"only a byte-order mark", kBom, "etfactor", kBom + "[INI_FILE]\r\netfactor=V\r\n"},
        {"NUL bytes kept", "\0[x\0]\n\xFF=\0\n"s, "etfactor", "\0[x\0]\n\xFF=\0\n[INI_FILE]\netfactor=V\n"s},
        {"not INI at all", "Dear user,\nhello.", "etfactor", "Dear user,\nhello.\n[INI_FILE]\netfactor=V\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto after = SetIniValue(c.before, "INI_FILE", c.key, v);
        // The lines below dereference the result, so a refusal must stop the test here.
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(*after, c.after);
        // Reading back with the caller's own key, padded or not, proves that writer and reader
        // trim names alike and choose the same one of several duplicates.
        EXPECT_EQ(FindIniValue(*after, "INI_FILE", c.key), v);
    }
}

TEST(SetIniValue, WritesTheValueFieldAsGiven) {
    // SetIniValue writes the blanks as they come and FindIniValue strips them, so the 20
    // characters stay in the file while the value reads as 10500.
    const std::string field = " 10500              ";
    ASSERT_EQ(field.size(), 20u);
    const auto after =
        SetIniValue("[INI_FILE]\r\netfactor= 10000              \r\n", "INI_FILE", "etfactor", field);
    EXPECT_EQ(after, "[INI_FILE]\r\netfactor= 10500              \r\n");
    EXPECT_EQ(FindIniValue(*after, "INI_FILE", "etfactor"), "10500");
}

TEST(SetIniValue, RefusesWhatWouldNotReadBack) {
    // Each of these would turn into something else when read back. Key "a=b" with value 1 makes
    // the line "a=b=1", which reads as key a with value "b=1"; ";a" makes a comment; a value of
    // "1\r2" breaks into two lines, since a lone \r ends a line too.
    struct Bad {
        const char* what;
        std::string section, key, value;
    };
    const std::vector<Bad> cases = {
        {"empty key", "INI_FILE", "  ", "1"},
        {"equals sign in the key", "INI_FILE", "a=b", "1"},
        {"key that reads as a comment", "INI_FILE", ";a", "1"},
        {"key that reads as a header", "INI_FILE", "[a]", "1"},
        {"line end in the key", "INI_FILE", "a\nb", "1"},
        {"line end in the value", "INI_FILE", "a", "1\r2"},
        {"line end in the section", "INI\n_FILE", "a", "1"},
        {"closing bracket in the section", "INI]FILE", "a", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The text itself is valid and already has the section, so only the names or the value can
        // cause the refusal. nullopt, and not the unchanged text, lets a caller tell a refusal
        // from an edit.
        EXPECT_EQ(SetIniValue("[INI_FILE]\n", c.section, c.key, c.value), std::nullopt);
    }
}

} // namespace
} // namespace cs
