/*
 * Runs a stored painting function both for the screen and for pixmaps, and turns a press and
 * release inside the widget into clicked().
 */
#include "ui/promo/painted_picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace cs::ui {
namespace {

const QColor kFrameColour(64, 64, 64);

} // namespace

PaintedPicture::PaintedPicture(Painter painter, QWidget* parent)
    : QWidget(parent), painter_(std::move(painter)) {}

void PaintedPicture::setFramed(bool framed) {
    framed_ = framed;
    update();
}

void PaintedPicture::setClickable(bool clickable) {
    if (clickable)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

QPixmap PaintedPicture::render(const QSize& size) const {
    QPixmap pixmap(size);
    // A new QPixmap starts with undefined contents, so whatever the painting function leaves alone
    // comes out black.
    pixmap.fill(Qt::black);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter_(painter, QRect(QPoint(0, 0), size));
    return pixmap;
}

void PaintedPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // With a border the picture gives up one pixel on each side and is clipped there, so it cannot
    // cover the frame.
    const QRect inner = framed_ ? rect().adjusted(1, 1, -1, -1) : rect();
    painter.save();
    painter.setClipRect(inner);
    painter_(painter, inner);
    painter.restore();
    if (framed_) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(kFrameColour);
        painter.setBrush(Qt::NoBrush);
        // drawRect with a one-pixel pen reaches one pixel past the given width and height, hence
        // the -1.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PaintedPicture::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    event->accept();
}

void PaintedPicture::mouseReleaseEvent(QMouseEvent* event) {
    const bool inside = rect().contains(event->position().toPoint());
    if (pressed_ && inside) {
        // Cleared before the signal, as a slot may run a modal window before emit returns.
        pressed_ = false;
        emit clicked();
        return;
    }
    pressed_ = false;
}

} // namespace cs::ui
