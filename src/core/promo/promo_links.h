#pragma once
// Every web address the program opens, and the names of the maker's products it advertises.
// The hosts are kept here and nowhere else, so a change of web site is a change of this one file.
#include <string>
#include <string_view>

namespace cs::promo {

// Host names, as the banner text and the captions show them.
inline constexpr std::string_view kMakerHost = "www.cranksmith.example";
inline constexpr std::string_view kPartnerDownloadHost = "downloads.example";
inline constexpr std::string_view kPartnerDirectoryHost = "racing-directory.example";

// The maker's pages.
inline constexpr std::string_view kMakerHomePath = "/index.htm";
inline constexpr std::string_view kMakerPurchasePath = "/OnlinePurchase.htm";
inline constexpr std::string_view kMakerOrderPath = "/Order.htm";

// Full addresses (https, host, path).
std::string MakerHomeUrl();        // the banner's web address button
std::string MakerPurchaseUrl();    // "Online Purchase and Download"
std::string MakerOrderUrl();       // every "Order Online" button
std::string PartnerDownloadUrl();  // the partner picture in the banner (home page, no path)
std::string PartnerDirectoryUrl(); // named in the banner text only

// The maker's engine simulation product and its three editions.
inline constexpr std::string_view kDynoProduct = "Cranksmith Dyno";
inline constexpr std::string_view kDynoStandard = "Cranksmith Dyno Standard";
inline constexpr std::string_view kDynoPro = "Cranksmith Dyno Pro";
inline constexpr std::string_view kDynoLite = "Cranksmith Dyno Lite";

// Captions of the main window's promotion buttons. btnDynoInfo2 opens the window that shows the
// Standard and Pro editions, Command4 the one that shows the Lite edition.
inline constexpr std::string_view kDynoInfo2Caption = "Dyno Standard and Pro";
inline constexpr std::string_view kCommand4Caption = "Dyno Lite Edition";
inline constexpr std::string_view kCommand1Caption = "Online Purchase and Download";
inline constexpr std::string_view kDynoInfo1Caption = "Engine Dyno Information";

} // namespace cs::promo
