#pragma once
// A picture drawn by a painting function when it is shown, instead of an image file: nothing is
// drawn before the picture first appears on screen. Clicking it emits clicked().
#include <QWidget>

#include <functional>

namespace cs::ui {

class PaintedPicture : public QWidget {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter&, const QRect&)>;

    PaintedPicture(Painter painter, QWidget* parent = nullptr);

    // A thin border around the picture.
    void setFramed(bool framed);
    bool framed() const { return framed_; }
    // Shows the pointing hand over the picture, for pictures that act on a click.
    void setClickable(bool clickable);

    // The picture as a pixmap of the given size (the border not included).
    QPixmap render(const QSize& size) const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Painter painter_;
    bool framed_ = false;
    bool pressed_ = false;
};

} // namespace cs::ui
