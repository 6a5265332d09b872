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
        if (i > 0)
            out += (i + 1 == sites.size()) ? ", and " : ", ";
        out += sites[i];
    }
    return out;
}

} // namespace

const std::array<std::string_view, kPartnerSiteCount>& PartnerSites() {
    static constexpr std::array<std::string_view, kPartnerSiteCount> sites = {
        "downloads.example",       "racing-directory.example", "dragstrip-news.example",
        "gearhead-files.example",  "quarter-mile.example",     "engine-builders.example",
        "motorsport-soft.example", "hotrod-tools.example",     "bracket-racer.example",
        "pit-lane.example",        "speed-shop-list.example",  "racing-links.example",
        "car-club-hub.example",    "timeslip.example",         "dyno-talk.example",
        "torque-town.example",     "strip-tuner.example",      "race-apps.example",
    };
    return sites;
}

std::array<BannerParagraph, kBannerParagraphCount> BannerParagraphs() {
    return {{
        {Join({"Welcome to Cranksmith Calculator, the racing calculator from ", kMakerHost}), 4},
        {Join({"Want this calculator with your own company name on it? Cranksmith Calculator can be "
               "branded for your shop, club or parts business and given to your customers. Ask us at ",
               kMakerHost, ", home of racing software used by thousands of racers and engine builders."}),
         2},
        {Join({"Downloaded over 10,000 times at ", kPartnerDownloadHost,
               ", where its users rate it 4 stars out of 5."}),
         2},
        {Join({"You will find Cranksmith Calculator at ", PartnerList(),
               ", and on more than 100 other racing web sites and message boards."}),
         5},
        {Join({"Try ", kDynoProduct,
               ", our engine simulation program: build an engine from its parts and watch its power "
               "and torque curves on the dyno. Click the links below for more information, and buy it "
               "online at ",
               kMakerHost, "."}),
         5},
        {Join({"Looking for a racing company on the web? ", kPartnerDirectoryHost,
               " lists the web sites of engine builders, speed shops, chassis builders, parts makers, "
               "tracks, sanctioning bodies, racing schools, car clubs and racing teams, sorted by what "
               "they do and where they are. Every listing links straight to the company's own site, "
               "and new companies are added every week. Whether you need a cylinder head ported, a "
               "roll cage certified or a set of slicks before Saturday, start your search at ",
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
        for (int i = 0; i < paragraph.line_breaks; ++i)
            text += "\r\n";
    }
    return text;
}

} // namespace cs::promo
