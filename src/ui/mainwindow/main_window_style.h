#pragma once
// The main window's style sheet: the window's own rules that follow the skin's (the colours of its
// areas, of the labels the model colours and of the input and result boxes), and the colour of a
// box as the model gives it.

#include <QString>
#include <utility>
#include <vector>

#include "core/panel/panel.h"

class QLineEdit;

namespace cs {

class WindowModel;

// The inner margin of the tutorial and calibration message boxes, in pixels.
inline constexpr int kMessagePadding = 6;

// A CSS colour from one of the model's colour constants: the backgrounds in the window's style
// sheets come from those constants or from the skin's.
QString Rgba(const Rgb& c);

// The labels drawn in the background the model gives them, and the rest of each one's look.
std::vector<std::pair<const char*, QString>> LabelLooks();

// The window's own rules after the skin's: the colours of its areas, labels and boxes, the labels'
// backgrounds as the model has them. One sheet for the window instead of one for each control.
QString WindowRules(const WindowModel& model);

// Draws an input or result box in colour: a colour the model gives boxes is a rule of the window's
// style sheet, picked by a property of the box; any other colour is a sheet of the box's own.
void SetBoxColour(QLineEdit* e, const Rgb& colour);

} // namespace cs
