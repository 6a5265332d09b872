/*
 * Puts together the banner's scrolling text from fixed wording and the host names in
 * promo_links.h. BannerText takes the paragraphs from BannerParagraphs and adds each one's CR LF
 * pairs; the fourth paragraph gets its list of sites from PartnerSites through PartnerList.
 * Nothing is cached, so each call builds the text anew.
 */
#include "core/promo/banner_text.h"

#include "core/promo/promo_links.h"

namespace cs::promo {
namespace {

std::string Join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts)
        out += part;
    return out;
}

std::string PartnerList() {
    std::string out;
    const auto& sites = PartnerSites();
    for (std::size_t i = 0; i < sites.size(); ++i) {
        // The separator goes before each site but the first, so the list ends without one and the
        // sentence can run on with ", and 100 other sites".
        if (i > 0)
            out += ", ";
        out += sites[i];
    }
    return out;
}

} // namespace

// The array is static, so the returned reference stays valid. Its size is fixed by
// kPartnerSiteCount: with fewer names than that, the rest would be empty and show up as stray
// commas in PartnerList.
const std::array<std::string_view, kPartnerSiteCount>& PartnerSites() {
    static constexpr std::array<std::string_view, kPartnerSiteCount> sites = {
        "downloads.example", "dragnews.example",         "gearfiles.example", "qtrmile.example",
        "engines.example",   "motorsoft.example",        "hotrods.example",   "bracket.example",
        "pitlane.example",   "speedshop.example",        "racelinks.example", "carclubs.example",
        "timeslip.example",  "dynotalk.example",         "torque.example",    "tuners.example",
        "raceapps.example",  "racing-directory.example",
    };
    return sites;
}

// The number after each text is its line_breaks; 4 after the first leaves 3 blank lines. Changing
// a count moves all the text below it.
std::array<BannerParagraph, kBannerParagraphCount> BannerParagraphs() {
    return {{
        {Join({"Welcome to Cranksmith Calculator, the racing calculator from ", kMakerHost}), 4},
        {Join({"Want this calculator with your company's name on it? We brand it for shops, clubs and "
               "parts sellers. Ask at ",
               kMakerHost, ", used by thousands of racers."}),
         2},
        {Join({"Downloaded over 10,000 times at ", kPartnerDownloadHost, ", rated 4 stars out of 5."}), 2},
        {Join({"Find this calculator at ", PartnerList(), ", and 100 other sites and boards."}), 5},
        {Join({"Try ", kDynoProduct,
               ", our engine simulation program: build an engine from its parts and see its power on the "
               "dyno. Click the links below for more, and buy it online at ",
               kMakerHost, "."}),
         5},
        {Join({"Looking for a racing company on the web? ", kPartnerDirectoryHost,
               " lists the sites of engine builders, speed shops, chassis builders, parts makers, tracks, "
               "racing schools and car clubs, sorted by what they do and where they are. Every listing "
               "links straight to the company's own site. Need heads ported or a cage certified before "
               "Saturday? Start at ",
               kPartnerDirectoryHost, "."}),
         5},
        {Join({"Visit ", kPartnerDownloadHost, " for links to all of ", kMakerHost,
               "'s programs and to more racing software."}),
         3},
    }};
}

std::string BannerText() {
    std::string text;
    for (const BannerParagraph& paragraph : BannerParagraphs()) {
        text += paragraph.text;
        // The last paragraph gets its run too, so the text ends in three CR LF pairs.
        for (int i = 0; i < paragraph.line_breaks; ++i)
            text += "\r\n";
    }
    return text;
}

} // namespace cs::promo
