#pragma once
// Fitting texts to the controls that show them. A control keeps the place its window gives it; a
// text too wide for that place gets a smaller font, so no text is ever cut or covered.

#include <QRect>
#include <QString>

class QFont;
class QWidget;

namespace cs {

// The rectangle a control draws its text in, in its own coordinates, as its style lays it out:
// inside a button's border and padding, a box's frame and margins, right of an option's indicator.
// An empty rectangle for a control that shows no single line of text.
QRect TextArea(const QWidget* w);

// The width the text of w may take: its text area, less what visible controls stacked above it
// (its later siblings) cover of that area from the side the text does not start at.
int TextRoom(const QWidget* w);

// The width in pixels of the widest line of text (lines end at LF) in font, as QFontMetrics gives
// it. Each font and text is measured once and remembered until the font database changes: the
// windows fit the same few captions again on every change of state and every resize.
int TextWidth(const QFont& font, const QString& text);

// The height in pixels of text laid out in font within width by QFontMetrics::boundingRect with
// flags (Qt::TextWordWrap and an alignment), remembered as TextWidth is.
int TextHeight(const QFont& font, int width, int flags, const QString& text);

// Gives w the largest font of at most designPixels pixels (never less than minPixels) in which
// text is no wider than room. The font's other properties stay as they are.
void FitFontToRoom(QWidget* w, const QString& text, int designPixels, int room, int minPixels = 7);

// Fits the font of every button, option and one-line label inside window to its place, from the
// font each has now. For windows that place their controls by fixed rectangles.
void FitTextsToPlaces(QWidget* window);

} // namespace cs
