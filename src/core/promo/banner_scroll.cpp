#include "core/promo/banner_scroll.h"

namespace cs::promo {

void BannerScroll::Tick() {
    if (!running_)
        return;
    --top_;
    if (top_ <= BannerGeometry::kWrapTop)
        top_ = BannerGeometry::kReenterTop;
}

void BannerScroll::PointerOverRider() {
    running_ = false;
}

void BannerScroll::PointerOverText() {
    // Once hidden, the text can no longer be under the pointer.
    if (visible_)
        running_ = true;
}

void BannerScroll::Hide() {
    visible_ = false;
    running_ = false;
}

} // namespace cs::promo
