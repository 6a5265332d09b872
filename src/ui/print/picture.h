#pragma once

#include <QImage>
#include <QSize>

// A captured or loaded picture: one bitmap at the resolution it was taken at. A null picture stands
// for a capture that failed. The pixel size is what printing fits to the page and what a bitmap file
// holds; the size in hundredths of a millimetre follows from the bitmap's dots per metre.
class Picture {
public:
    Picture() = default;
    explicit Picture(QImage image);

    bool isNull() const { return image_.isNull(); }
    const QImage& image() const { return image_; }

    // Size in pixels of the bitmap.
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

    // Size in hundredths of a millimetre (1 m = 100000 of them), from the bitmap's resolution.
    QSize sizeHimetric() const;

private:
    QImage image_;
};
