#include "ui/mainwindow/twip_layout.h"

#include <algorithm>
#include <cmath>

namespace cs {

QRect TwipRect::toPixels(double sx, double sy) const {
    const double px = 1.0 / kTwipsPerPixel;
    const int x = static_cast<int>(std::lround(left * px * sx));
    const int y = static_cast<int>(std::lround(top * px * sy));
    const int r = static_cast<int>(std::lround((left + width) * px * sx));
    const int b = static_cast<int>(std::lround((top + height) * px * sy));
    return {x, y, std::max(1, r - x), std::max(1, b - y)};
}

QRect TwipLayout::geometryOf(const QWidget* w, TwipRect r) const {
    QRect g = r.toPixels(sx_, sy_);
    if (window_ && w->parentWidget() == window_)
        g.translate(0, top_);
    return g;
}

QFont TwipLayout::fontOf(const Item& item) const {
    QFont f = item.font;
    const double fontScale = std::min(sx_, sy_);
    if (f.pixelSize() > 0)
        f.setPixelSize(std::max(6, int(std::lround(f.pixelSize() * fontScale))));
    else if (f.pointSizeF() > 0)
        f.setPointSizeF(std::max(5.0, f.pointSizeF() * fontScale));
    return f;
}

void TwipLayout::place(QWidget* w, TwipRect r) {
    items_.push_back({w, r, w->font()});
    w->setGeometry(geometryOf(w, r));
    // A control placed after the window was resized (one made when first shown) takes the
    // window's scale at once, as if it had been there at the resize.
    if (sx_ != 1.0 || sy_ != 1.0)
        w->setFont(fontOf(items_.back()));
}

void TwipLayout::apply(QSize client) {
    const QSize d = designPixels();
    sx_ = d.width() > 0 ? double(client.width()) / d.width() : 1.0;
    sy_ = d.height() > 0 ? double(client.height()) / d.height() : 1.0;
    for (Item& item : items_) {
        if (!item.widget)
            continue;
        item.widget->setGeometry(geometryOf(item.widget, item.rect));
        item.widget->setFont(fontOf(item));
    }
}

} // namespace cs
