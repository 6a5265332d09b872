#pragma once
// The program's skin: one style sheet that every window applies to itself when it loads.

#include <QString>

class QWidget;

namespace cs {

QString SkinStyleSheet();
// Applies the skin to a window (its children inherit it).
void ApplySkin(QWidget* window);

} // namespace cs
