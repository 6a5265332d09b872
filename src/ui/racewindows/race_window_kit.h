#pragma once
// What the race tools' windows share: the skin of a navy tool window, a box with its caption and
// the label beside it that says why the box cannot be used, and the chart's Save and Print.

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QString>

#include <memory>
#include <string>

class CommandDialogs;
class QPrinter;
class QWidget;

namespace cs::race {

// The reason beside a box, on the navy client area: 13 : 1 against it.
inline const QColor kProblemInk(0xff, 0xd8, 0x66);
// Captions and results on the navy client area.
inline const QColor kCaptionInk(0xff, 0xff, 0xff);

// The skin plus the tool windows' own rules, for a window of the given objectName.
QString RaceWindowStyleSheet(const QString& windowName);

// A one-line box named name, with its tooltip.
QLineEdit* MakeBox(QWidget* parent, const QString& name, const QString& tip);

// A caption (white on navy) for buddy, named name; an & in text gives it its Alt key.
QLabel* MakeCaption(QWidget* parent, const QString& name, const QString& text, QWidget* buddy);

// The label that shows why a box cannot be used: word-wrapped so a long reason stays whole,
// hidden while there is none.
QLabel* MakeProblemLabel(QWidget* parent, const QString& name);

// Shows the reason (or hides the label for an empty one) and marks the box's frame.
void ShowProblem(QLineEdit* box, QLabel* label, const std::string& reason);

// Shows a label's text in the colour of a problem, or as an ordinary result.
void MarkAsProblem(QLabel* label, bool problem);

// Makes the window tall enough for its word-wrapped texts at its present width (a reason that
// wraps onto another line needs it: a window does not grow for that by itself).
void GrowToFit(QWidget* window);

// A result line: selectable white text on navy.
QLabel* MakeResultLabel(QWidget* parent, const QString& name);

} // namespace cs::race
