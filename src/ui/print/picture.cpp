#include "ui/print/picture.h"

#include <cmath>

Picture::Picture(QImage image) : image_(std::move(image)) {}

QSize Picture::sizeHimetric() const {
    if (isNull())
        return {};
    const auto himetric = [](int pixels, int dotsPerMeter) {
        return dotsPerMeter > 0 ? static_cast<int>(std::lround(pixels * 100000.0 / dotsPerMeter)) : 0;
    };
    return {himetric(width(), image_.dotsPerMeterX()), himetric(height(), image_.dotsPerMeterY())};
}
