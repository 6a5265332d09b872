/*
 * Supplies the window frame and building blocks for the information windows. The constructor sets
 * flags, style and an empty vertical body; a derived constructor adds its content through the
 * helpers and calls finish() last, which fixes the size and centres the window. A label's look is
 * chosen by the role passed to addText(), which the style sheet matches as a property.
 */
#include "ui/promo/info_window.h"

#include "ui/promo/painted_picture.h"
#include "ui/skin/skin.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace cs::ui {
namespace {

// Green features and yellow titles and prices on the dark screen of the dyno program.
QString DarkLook(const QString& objectName) {
    // arg() puts the object name into each %1, which ties the rules to that dialog; the name must
    // therefore work as a style sheet id.
    return QStringLiteral("QDialog#%1 { background-color: rgb(12, 20, 32); }"
                          "QDialog#%1 QLabel[role=\"title\"] { color: rgb(255, 214, 64); font-size: 16pt;"
                          " font-weight: bold; }"
                          "QDialog#%1 QLabel[role=\"price\"] { color: rgb(255, 214, 64); font-size: 13pt;"
                          " font-weight: bold; }"
                          "QDialog#%1 QLabel[role=\"feature\"] { color: rgb(80, 224, 96); font-size: 10pt; }"
                          "QDialog#%1 QLabel[role=\"caption\"] { color: rgb(255, 214, 64); font-size: 10pt;"
                          " font-weight: bold; }")
        .arg(objectName);
}

} // namespace

// Centres on the parent's screen, not on the parent itself. A 400 x 300 window on an available
// area of 1920 x 1040 at the origin moves to (760, 370). Without a screen the window stays put.
void CentreOnScreen(QWidget* window) {
    const QWidget* anchor = window->parentWidget();
    QScreen* screen = anchor != nullptr ? anchor->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect frame(QPoint(0, 0), window->size());
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

InfoWindow::InfoWindow(const QString& objectName, const QString& title, QWidget* parent) : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(title);
    setModal(true);
    // CustomizeWindowHint drops the default title bar hints, leaving just the title and the close
    // button listed here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The program's skin first, then the window's own look.
    setStyleSheet(SkinStyleSheet() + QLatin1Char('\n') + DarkLook(objectName));
    body_ = new QVBoxLayout(this);
    body_->setContentsMargins(16, 12, 16, 12);
    body_->setSpacing(8);
}

// The size comes from the content present now, so this must follow the last widget. Sizing comes
// before centring, which reads the window's size.
void InfoWindow::finish() {
    body_->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    setFixedSize(sizeHint());
    CentreOnScreen(this);
}

QLabel* InfoWindow::addTitle(QLayout* layout, const QString& text) {
    QLabel* label = addText(layout, text, "title");
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* InfoWindow::addText(QLayout* layout, const QString& text, const char* role) {
    auto* label = new QLabel(text, this);
    // Set before the label is first styled; a later change of role would need the label polished
    // again to show.
    label->setProperty("role", QString::fromLatin1(role));
    label->setWordWrap(true);
    layout->addWidget(label);
    return label;
}

QPushButton* InfoWindow::addButton(QLayout* layout, const QString& text, const QString& objectName) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(objectName);
    // Push buttons in a QDialog are auto-default, so Enter could otherwise press one unasked.
    button->setAutoDefault(false);
    layout->addWidget(button);
    return button;
}

PaintedPicture* InfoWindow::addPicture(QLayout* layout, PaintedPicture* picture, const QSize& size,
                                       const QString& objectName) {
    // Pictures from ChartPicture() and ShotPicture() arrive without a parent; from here on the
    // window owns them.
    picture->setParent(this);
    picture->setObjectName(objectName);
    picture->setFixedSize(size);
    picture->setFramed(true);
    layout->addWidget(picture);
    layout->setAlignment(picture, Qt::AlignHCenter);
    return picture;
}

void InfoWindow::addCloseButton() {
    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* close = addButton(row, tr("Close"), QStringLiteral("btnClose"));
    // Ends exec() with the same result as Esc or the title bar's close button.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    body_->addLayout(row);
}

// The caller must give the picture a parent or delete it. The engine is captured by value because
// painting happens later.
PaintedPicture* ChartPicture(DynoEngine engine) {
    return new PaintedPicture(
        [engine](QPainter& painter, const QRect& area) { PaintDynoChart(painter, area, engine); });
}

PaintedPicture* ShotPicture(DynoShot shot) {
    return new PaintedPicture(
        [shot](QPainter& painter, const QRect& area) { PaintDynoShot(painter, area, shot); });
}

} // namespace cs::ui
