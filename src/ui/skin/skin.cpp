/*
 * Builds the text of the program's Qt style sheet and offers two small colour helpers. ApplySkin()
 * joins SkinStyleSheet() and a window's own rules and sets the result on the window, from where Qt
 * carries it to the child widgets. CssColour() writes a colour in a form such rules can use, and
 * ContrastRatio() measures how well two colours stand apart. Nothing is cached or shared between
 * calls: the sheet is put together anew from the skin colours each time.
 */
#include "ui/skin/skin.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace cs {

// Channels are written as whole numbers from 0 to 255, so QColor(27, 34, 51) becomes "rgb(27, 34,
// 51)". Alpha is dropped: a translucent colour comes out opaque.
QString CssColour(const QColor& c) {
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The WCAG contrast ratio, from 1 for equal colours to 21 for black on white. The order of the
// arguments does not matter, and alpha is ignored.
double ContrastRatio(const QColor& a, const QColor& b) {
    // Undoes the sRGB curve, as luminance has to be summed from linear light. Very dark values
    // take the straight part: 10 gives 10 / 255 = 0.039, below the limit, and so 0.039 / 12.92 =
    // 0.003.
    auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white has luminance 1 and black 0; green counts most because the
    // eye is most sensitive to it.
    auto luminance = [&](const QColor& c) {
        const QColor rgb = c.toRgb();
        return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) + 0.0722 * channel(rgb.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    // Putting the lighter colour on top keeps the ratio at 1 or more, and the 0.05 keeps the
    // divisor above zero. For white and black it is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// %1 to %5 are filled, in the order of the arg() list, with the ink, disabled ink, disabled
// button, selection and menu background colours. One arg() call replaces them all, repeats
// included; a new colour needs the next number and a place at the end of the list. Some sizes
// depend on each other: the option ring is 10 px plus two 2 px borders, 14 px across, so its 7 px
// radius makes a circle. The scroll bar's 16 px margins are the room for its step buttons.
QString SkinStyleSheet() {
    // Brushed-steel buttons with a dark outline over the navy windows; boxes with a thin inset
    // frame. Colours that carry meaning (input, output, editing) are set per box by the window.
    // Options draw their own ring, white with a dark outline, and a dark dot when chosen, so the
    // choice reads the same on every desktop palette.
    return QStringLiteral(R"(
QPushButton {
    color: %1;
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
QPushButton:disabled { color: %2; background: %3; border-color: #6c7486; }
QPushButton:focus { border: 1px solid #f0c040; }
QPushButton:default { border: 2px solid #1b2233; }
QLineEdit {
    border: 1px solid #49506a;
    border-top-color: #2a2f40;
    border-radius: 2px;
    padding: 0px 3px;
    color: #000000;
    selection-background-color: %4;
    selection-color: #ffffff;
}
QAbstractItemView, QTextEdit { selection-background-color: %4; selection-color: #ffffff; }
QLineEdit:disabled { color: #505050; }
QRadioButton { color: %1; spacing: 5px; }
QRadioButton::indicator {
    width: 10px;
    height: 10px;
    border: 2px solid %1;
    border-radius: 7px;
    background: #ffffff;
}
QRadioButton::indicator:hover { border-color: #3a5a9a; }
QRadioButton::indicator:checked {
    background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 %1, stop:0.55 %1, stop:0.62 #ffffff, stop:1 #ffffff);
}
QRadioButton::indicator:disabled { border-color: #6c7486; }
QToolTip { color: #000000; background: #ffffe1; border: 1px solid #767676; }
QToolBar { background: #e6e9ee; border: none; border-bottom: 1px solid #b3bbc7; spacing: 2px; }
QToolButton { color: %1; padding: 2px 6px; border: 1px solid transparent; border-radius: 3px; }
QToolButton:hover { background: #d6dde8; border-color: #3a5a9a; }
QToolButton:pressed { background: #aab3c0; }
QToolButton:disabled { color: %2; }
QScrollBar:vertical {
    background: #2e2e2e;
    border: 1px solid #1b2233;
    width: 16px;
    margin: 16px 0px 16px 0px;
}
/* A bar with the keyboard focus (its arrow keys move it) shows it as a focused button does. */
QScrollBar:vertical:focus { border: 2px solid #f0c040; }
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
QMenuBar { background: %5; color: %1; border-bottom: 1px solid #b3bbc7; }
QMenuBar::item { background: transparent; color: %1; padding: 3px 8px; }
QMenuBar::item:selected, QMenuBar::item:pressed { background: %4; color: #ffffff; }
QMenuBar::item:disabled { color: %2; }
QMenu { background: %5; color: %1; border: 1px solid #6c7486; }
QMenu::item { padding: 4px 24px 4px 20px; }
QMenu::item:selected { background: %4; color: #ffffff; }
QMenu::item:disabled { color: %2; }
QMenu::separator { height: 1px; background: #b3bbc7; margin: 3px 6px; }
)")
        .arg(skin::kInk.name(), skin::kInkDisabled.name(), skin::kButtonDisabled.name(),
             skin::kSelection.name(), skin::kMenuBack.name());
}

// The window's rules go after the skin's, because Qt lets the later of two equally specific rules
// win. Setting the sheet replaces the one before, so repeated calls do not pile up, but rules set
// on the window by other means are lost. A null window is ignored.
void ApplySkin(QWidget* window, const QString& windowRules) {
    if (window)
        window->setStyleSheet(windowRules.isEmpty() ? SkinStyleSheet()
                                                    : SkinStyleSheet() + QLatin1Char('\n') + windowRules);
}

} // namespace cs
