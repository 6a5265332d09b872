#pragma once
// What the main window shows of the promotion besides the banner: the dyno advertisement Image4
// and the captions of its promotion buttons.
#include <QPixmap>
#include <QSize>
#include <QString>

class QWidget;

namespace cs::ui {

class PaintedPicture;

// Image4: 6420 x 705 twips, 428 x 47 px at 96 dpi.
inline constexpr QSize kDynoAdvertSize(428, 47);

// The advertisement as a clickable picture named "Image4"; connect its clicked() to ShowDynoMain.
PaintedPicture* CreateDynoAdvert(QWidget* parent);
QPixmap DynoAdvertPixmap(const QSize& size = kDynoAdvertSize);

QString DynoInfo2Caption(); // btnDynoInfo2: the editions frmDynoMain presents
QString Command4Caption();  // Command4: the edition frmDynoMain2 presents
QString Command1Caption();  // Command1: "Online Purchase and Download"

} // namespace cs::ui
