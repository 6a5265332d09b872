/*
 * Builds full web addresses from the host and path constants, all through Url.
 */
#include "core/promo/promo_links.h"

namespace cs::promo {
namespace {

// Host and path are joined as they stand, so a path must bring its own leading slash; an empty one
// gives the bare host.
std::string Url(std::string_view host, std::string_view path) {
    std::string url = "https://";
    url += host;
    url += path;
    return url;
}

} // namespace

std::string MakerHomeUrl() {
    return Url(kMakerHost, kMakerHomePath);
}
std::string MakerPurchaseUrl() {
    return Url(kMakerHost, kMakerPurchasePath);
}
std::string MakerOrderUrl() {
    return Url(kMakerHost, kMakerOrderPath);
}
std::string PartnerDownloadUrl() {
    return Url(kPartnerDownloadHost, "");
}
std::string PartnerDirectoryUrl() {
    return Url(kPartnerDirectoryHost, "");
}

} // namespace cs::promo
