#pragma once
// What the information windows share: a fixed-size modal dialog, centred on the screen, in the
// main window's skin with the dyno program's dark look, and the pieces they are made of.
#include "ui/promo/promo_art.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace cs::ui {

class PaintedPicture;

class InfoWindow : public QDialog {
    Q_OBJECT
public:
    InfoWindow(const QString& objectName, const QString& title, QWidget* parent);

    // Fixes the window at its layout's size and centres it on the screen; called once the
    // contents are in place.
    void finish();

protected:
    QVBoxLayout* body() const { return body_; }

    QLabel* addTitle(QLayout* layout, const QString& text);
    QLabel* addText(QLayout* layout, const QString& text, const char* role);
    QPushButton* addButton(QLayout* layout, const QString& text, const QString& objectName);
    PaintedPicture* addPicture(QLayout* layout, PaintedPicture* picture, const QSize& size,
                               const QString& objectName);
    void addCloseButton();

private:
    QVBoxLayout* body_;
};

// Centres a window on the screen its parent is on (or the primary screen).
void CentreOnScreen(QWidget* window);

PaintedPicture* ChartPicture(DynoEngine engine);
PaintedPicture* ShotPicture(DynoShot shot);

} // namespace cs::ui
