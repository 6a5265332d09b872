/*
 * Calls each address function and compares its whole result with the expected text, one case per
 * function, so a changed scheme, host or path shows up under that case's name.
 */
#include "core/promo/promo_links.h"

#include <gtest/gtest.h>

#include <functional>

namespace cs::promo {
namespace {

struct LinkCase {
    const char* name;
    // Holds the function itself, so the address is built when the test runs and not when the cases
    // are listed.
    std::function<std::string()> url;
    const char* expected;
    friend void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }
};

class PromoLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(PromoLinks, AddressIsTheHostAndPath) {
    EXPECT_EQ(GetParam().url(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, PromoLinks,
    ::testing::Values(LinkCase{"MakerHome", MakerHomeUrl, "https://www.cranksmith.example/index.htm"},
                      LinkCase{"Purchase", MakerPurchaseUrl,
                               "https://www.cranksmith.example/OnlinePurchase.htm"},
                      LinkCase{"Order", MakerOrderUrl, "https://www.cranksmith.example/Order.htm"},
                      LinkCase{"PartnerDownload", PartnerDownloadUrl, "https://downloads.example"},
                      LinkCase{"PartnerDirectory", PartnerDirectoryUrl, "https://racing-directory.example"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace cs::promo
