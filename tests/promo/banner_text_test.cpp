/*
 * Takes the banner text apart again and checks it against the paragraph list and the host names it
 * has to mention. Parse() turns the flat text into paragraphs with a count of the CR LF pairs
 * after each, which is compared with fixed counts and with BannerParagraphs(). The role tests then
 * look for names inside single paragraphs, and the last test searches the whole text for common
 * top-level domains.
 */
#include "core/promo/banner_text.h"
#include "core/promo/promo_links.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace cs::promo {
namespace {

struct ParsedParagraph {
    std::string text;
    // CR LF pairs after the text: the first ends the line and each further one adds a blank line,
    // so 4 pairs leave three blank lines.
    int pairs;
};

// Splits the banner text at its runs of CR LF pairs. A CR or LF outside a pair fails the test.
std::vector<ParsedParagraph> Parse(const std::string& text) {
    std::vector<ParsedParagraph> out;
    std::size_t i = 0;
    while (i < text.size()) {
        ParsedParagraph paragraph{"", 0};
        while (i < text.size() && text[i] != '\r' && text[i] != '\n')
            paragraph.text += text[i++];
        while (i < text.size() && (text[i] == '\r' || text[i] == '\n')) {
            // An EXPECT, since an ASSERT needs a function that returns void. The loop steps on by
            // 2 even past a lone character, so it ends for any input.
            EXPECT_EQ(text.compare(i, 2, "\r\n"), 0) << "lone line-break character at " << i;
            i += 2;
            ++paragraph.pairs;
        }
        out.push_back(paragraph);
    }
    return out;
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

TEST(BannerText, SevenParagraphsWithTheirLineBreaks) {
    const auto paragraphs = Parse(BannerText());
    ASSERT_EQ(paragraphs.size(), 7u);
    const int expected_pairs[] = {4, 2, 2, 5, 5, 5, 3};
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        // A text that opened with a line break would give an empty first paragraph and fail here.
        EXPECT_FALSE(paragraphs[i].text.empty()) << "paragraph " << i + 1;
        EXPECT_EQ(paragraphs[i].pairs, expected_pairs[i]) << "paragraph " << i + 1;
    }
}

TEST(BannerText, TextIsTheParagraphsJoined) {
    const auto parsed = Parse(BannerText());
    const auto paragraphs = BannerParagraphs();
    ASSERT_EQ(parsed.size(), paragraphs.size());
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        EXPECT_EQ(parsed[i].text, paragraphs[i].text);
        EXPECT_EQ(parsed[i].pairs, paragraphs[i].line_breaks);
    }
}

TEST(BannerText, EndsWithTwoBlankLines) {
    const std::string text = BannerText();
    ASSERT_GE(text.size(), 6u);
    EXPECT_EQ(text.substr(text.size() - 6), "\r\n\r\n\r\n");
    // Together with the three pairs above, this makes the run exactly three, not just at least
    // three.
    EXPECT_NE(text[text.size() - 7], '\n');
}

struct RoleCase {
    int paragraph; // 1-based
    std::vector<std::string_view> names;
    friend void PrintTo(const RoleCase& c, std::ostream* os) { *os << "paragraph " << c.paragraph; }
};

class BannerTextRoles : public ::testing::TestWithParam<RoleCase> {};

TEST_P(BannerTextRoles, ParagraphNamesWhatItsRoleNeeds) {
    const auto paragraphs = BannerParagraphs();
    // The case counts paragraphs from 1, the list from 0.
    const std::string& text = paragraphs[GetParam().paragraph - 1].text;
    for (std::string_view name : GetParam().names)
        EXPECT_TRUE(Contains(text, name)) << "paragraph " << GetParam().paragraph << " lacks " << name;
}

// Paragraph 4 has no case here; the test of the partner sites below covers it.
INSTANTIATE_TEST_SUITE_P(Paragraphs, BannerTextRoles,
                         ::testing::Values(RoleCase{1, {"Cranksmith Calculator", kMakerHost}},
                                           RoleCase{2, {kMakerHost}}, RoleCase{3, {kPartnerDownloadHost}},
                                           RoleCase{5, {kDynoProduct, kMakerHost}},
                                           RoleCase{6, {kPartnerDirectoryHost}},
                                           RoleCase{7, {kPartnerDownloadHost, kMakerHost}}));

TEST(BannerText, FourthParagraphListsEighteenDistinctPartnerSites) {
    const auto& sites = PartnerSites();
    // The set drops repeats, so its size counts the different names.
    const std::set<std::string_view> distinct(sites.begin(), sites.end());
    EXPECT_EQ(distinct.size(), 18u);
    const std::string& fourth = BannerParagraphs()[3].text;
    for (std::string_view site : sites) {
        EXPECT_TRUE(Contains(fourth, site)) << site;
        EXPECT_TRUE(site.ends_with(".example")) << site;
    }
    EXPECT_TRUE(distinct.contains(kPartnerDownloadHost));
    EXPECT_TRUE(distinct.contains(kPartnerDirectoryHost));
}

// The text names no real web site: every host is under the reserved ".example" name.
TEST(BannerText, NamesNoRealSite) {
    const std::string text = BannerText();
    for (std::string_view tld : {".com", ".net", ".org", ".co."})
        EXPECT_FALSE(Contains(text, tld)) << tld;
}

} // namespace
} // namespace cs::promo
