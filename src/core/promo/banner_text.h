#pragma once
// The text that scrolls in the banner: seven paragraphs, each one line that the banner label
// wraps, followed by runs of CR LF pairs. The runs after paragraphs 1, 5 and 6 leave blank lines
// where the web address button, the dyno information button and the partner picture ride.
#include <array>
#include <string>
#include <string_view>

namespace cs::promo {

struct BannerParagraph {
    std::string text;
    int line_breaks; // CR LF pairs after the paragraph (n pairs leave n - 1 blank lines)
};

inline constexpr int kBannerParagraphCount = 7;
inline constexpr int kPartnerSiteCount = 18;

// The partner and directory sites named in the fourth paragraph, by host name.
const std::array<std::string_view, kPartnerSiteCount>& PartnerSites();

std::array<BannerParagraph, kBannerParagraphCount> BannerParagraphs();

// The paragraphs joined by their CR LF pairs: the text of lblScroll.
std::string BannerText();

} // namespace cs::promo
