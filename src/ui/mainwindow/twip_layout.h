#pragma once
// Places widgets by the twip rectangles of the window's layout (1/1440 inch; 15 twips make a pixel
// at 96 dpi) and keeps them fitted when the window is resized: every rectangle and every font is
// scaled by the ratio of the window's client size to its designed size.

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

namespace cs {

inline constexpr int kTwipsPerPixel = 15;

// A twip rectangle (left, top, width, height) relative to the widget's container.
struct TwipRect {
    int left, top, width, height;
    QRect toPixels(double sx, double sy) const;
};

class TwipLayout {
public:
    // designTwips: the client area the rectangles were laid out for.
    explicit TwipLayout(QSize designTwips) : design_(designTwips) {}

    // Places w at r (in its parent) at the window's present scale and remembers its designed font.
    void place(QWidget* w, TwipRect r);
    // Fits every placed widget to the window's client size.
    void apply(QSize clientPixels);
    QSize designPixels() const {
        return {design_.width() / kTwipsPerPixel, design_.height() / kTwipsPerPixel};
    }
    // The designed client area starts top pixels below the top of window (under its menu bar):
    // widgets placed directly in window move down by that much; those inside containers move
    // with their containers.
    void setTopOffset(const QWidget* window, int top) {
        window_ = window;
        top_ = top;
    }
    double scaleX() const { return sx_; }
    double scaleY() const { return sy_; }

private:
    struct Item {
        QPointer<QWidget> widget;
        TwipRect rect;
        QFont font;
    };
    QRect geometryOf(const QWidget* w, TwipRect r) const;
    // The item's designed font scaled with the window.
    QFont fontOf(const Item& item) const;

    QSize design_;
    std::vector<Item> items_;
    const QWidget* window_ = nullptr;
    int top_ = 0;
    double sx_ = 1.0, sy_ = 1.0;
};

} // namespace cs
