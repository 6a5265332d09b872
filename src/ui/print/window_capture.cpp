#include "ui/print/window_printing.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

// Platforms where QScreen::grabWindow(0, ...) reads what is really on the screen, window manager
// frame included. Wayland gives no access to the screen, and the offscreen platform draws a fake
// border of its own.
bool screenCanBeRead() {
    const QString platform = QGuiApplication::platformName();
    return platform == u"xcb" || platform == u"windows" || platform == u"cocoa";
}

// Where the source of a capture lies on the screen, in Qt's device-independent pixels.
QRect sourceOnScreen(const QWidget* window, bool clientOnly) {
    if (clientOnly || !window->isWindow())
        return {window->mapToGlobal(QPoint(0, 0)), window->size()};
    return window->frameGeometry();
}

// The dots per metre of a bitmap taken from the screen, so the picture reports its size in
// hundredths of a millimetre as it appeared there.
QImage withScreenResolution(QImage image, const QScreen* screen) {
    if (!screen || image.isNull())
        return image;
    const double dotsPerInch = screen->logicalDotsPerInch() * image.devicePixelRatio();
    const int dotsPerMeter = static_cast<int>(std::lround(dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

} // namespace

namespace cs::print {

Picture BitmapToPicture(const QImage& bitmap) {
    QImage image = bitmap;
    image.setDevicePixelRatio(1.0);
    return Picture(std::move(image));
}

Picture BitmapToPicture(const QPixmap& bitmap) {
    return BitmapToPicture(bitmap.toImage());
}

Picture GrabWindowArea(QWidget* window, bool clientOnly, int left, int top, int width, int height) {
    if (!window || width <= 0 || height <= 0)
        return {};
    const QRect area(left, top, width, height);
    QScreen* screen = window->screen();
    if (screen && window->isVisible() && screenCanBeRead()) {
        // Bring pending updates to the screen so the picture shows the window as it is now.
        window->repaint();
        const QRect onScreen = area.translated(sourceOnScreen(window, clientOnly).topLeft());
        const QPixmap shot = screen->grabWindow(0, onScreen.x(), onScreen.y(), width, height);
        if (!shot.isNull())
            return BitmapToPicture(withScreenResolution(shot.toImage(), screen));
    }
    // Without the screen only the client area can be drawn; the rectangle is moved from frame
    // coordinates into client coordinates.
    QRect clientArea = area;
    if (!clientOnly && window->isWindow())
        clientArea.translate(window->frameGeometry().topLeft() - window->geometry().topLeft());
    const QPixmap drawn = window->grab(clientArea);
    if (drawn.isNull())
        return {};
    return BitmapToPicture(withScreenResolution(drawn.toImage(), screen));
}

Picture GrabWindow(QWidget* window) {
    if (!window)
        return {};
    QWidget* topLevel = window->window();
    if (topLevel->isVisible() && screenCanBeRead()) {
        const QRect frame = topLevel->frameGeometry();
        const Picture whole = GrabWindowArea(topLevel, false, 0, 0, frame.width(), frame.height());
        if (!whole.isNull())
            return whole;
    }
    return GrabWindowArea(topLevel, true, 0, 0, topLevel->width(), topLevel->height());
}

} // namespace cs::print
