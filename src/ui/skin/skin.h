#pragma once
// The program's skin: one style sheet that every window applies to itself when it loads, built
// from the colours below, and the fitting of texts to the controls that show them.

#include <QColor>
#include <QString>

class QWidget;

namespace cs {

// Colours of the skin. Every text colour stands at 4.5 : 1 or more against the background it is
// drawn on (the WCAG AA figure), whatever the desktop's own palette is.
namespace skin {
inline const QColor kInk(0x10, 0x14, 0x1c);         // captions of buttons and options
inline const QColor kInkDisabled(0x4d, 0x55, 0x63); // captions of disabled buttons
inline const QColor kButtonDisabled(0xd0, 0xd4, 0xdb);
inline const QColor kNavy(0, 0, 128);             // the windows' client areas
inline const QColor kStripBlue(68, 152, 208);     // the strip of file buttons, the blank-panel message
inline const QColor kPanelBlue(147, 192, 230);    // the calculator panel and the banner
inline const QColor kTitleRed(204, 0, 0);         // the title box of calibration and the tutorial
inline const QColor kMessageGrey(64, 64, 64);     // the calibration message box
inline const QColor kSelection(0x1f, 0x5f, 0x99); // behind selected text, which is white
inline const QColor kMenuBack(0xe6, 0xe9, 0xee);  // the menu bar and its menus; the chosen item is
                                                  // white on kSelection
} // namespace skin

QString SkinStyleSheet();
// Applies the skin to a window (its children inherit it), followed by the window's own rules for
// its controls: one style sheet for the whole window, set before its controls are made, costs one
// parse and one polish of each control where a sheet for each control costs one of each per sheet.
void ApplySkin(QWidget* window, const QString& windowRules = {});
// The style sheet colour of c: "rgb(r, g, b)".
QString CssColour(const QColor& c);

// The contrast ratio of two colours by their relative luminance (WCAG 2): 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

} // namespace cs
