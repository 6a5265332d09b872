#include "ui/skin/skin.h"

#include <QWidget>

namespace cs {

QString SkinStyleSheet() {
    // Brushed-steel buttons with a dark outline over the navy windows; boxes with a thin inset
    // frame. Colours that carry meaning (input, output, editing) are set per box by the window.
    return QStringLiteral(R"(
QPushButton {
    color: #10141c;
    border: 1px solid #1b2233;
    border-radius: 4px;
    padding: 0px 2px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f6f9, stop:0.45 #d9dee6, stop:0.55 #c8ced8, stop:1 #b3bbc7);
}
QPushButton:hover {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:0.45 #e6ebf2, stop:0.55 #d6dde8, stop:1 #c2cad6);
    border-color: #3a5a9a;
}
QPushButton:pressed {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #aab3c0, stop:1 #d5dbe4);
}
QPushButton:disabled { color: #7d8593; background: #c9ced6; border-color: #6c7486; }
QPushButton:focus { border: 1px solid #f0c040; }
QPushButton:default { border: 2px solid #1b2233; }
QLineEdit {
    border: 1px solid #49506a;
    border-top-color: #2a2f40;
    border-radius: 2px;
    padding: 0px 3px;
    color: #000000;
    selection-background-color: #3a6ea5;
}
QLineEdit:disabled { color: #505050; }
QRadioButton { color: #ffffff; spacing: 4px; }
QRadioButton::indicator { width: 12px; height: 12px; }
QToolTip { color: #000000; background: #ffffe1; border: 1px solid #767676; }
QScrollBar:vertical {
    background: #2e2e2e;
    border: 1px solid #1b2233;
    width: 16px;
    margin: 16px 0px 16px 0px;
}
QScrollBar::handle:vertical {
    min-height: 10px;
    border: 1px solid #1b2233;
    border-radius: 3px;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #f4f6f9, stop:0.5 #d9dee6, stop:1 #b3bbc7);
}
QScrollBar::sub-line:vertical, QScrollBar::add-line:vertical {
    height: 15px;
    border: 1px solid #1b2233;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #f4f6f9, stop:1 #b3bbc7);
    subcontrol-origin: margin;
}
QScrollBar::sub-line:vertical { subcontrol-position: top; }
QScrollBar::add-line:vertical { subcontrol-position: bottom; }
QScrollBar::sub-line:vertical:pressed, QScrollBar::add-line:vertical:pressed { background: #aab3c0; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }
QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical { width: 10px; height: 10px; }
QScrollBar::up-arrow:vertical { image: url(:/qt-project.org/styles/commonstyle/images/up-16.png); }
QScrollBar::down-arrow:vertical { image: url(:/qt-project.org/styles/commonstyle/images/down-16.png); }
QComboBox { background: #ffffff; color: #000000; }
)");
}

void ApplySkin(QWidget* window) {
    if (window)
        window->setStyleSheet(SkinStyleSheet());
}

} // namespace cs
