#pragma once
// The look of a CarGauge: bezel, border ring, dial face, scale, texts and needle, drawn in fixed
// logical units (the dial is 200 units across, centre at 0,0) scaled to the target rectangle.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace cs {

// Everything the drawing depends on, so it can be drawn without a widget.
struct GaugeFace {
    QString title;
    QString unit;
    double value = 0.0;
    QColor borderColor;
    double scaleMin = 0.0;
    double scaleMax = 10.0;
    double scaleStep = 1.0;
    QFont font; // family for the texts; sizes are set by the painter
};

// Radii of the rings in dial units: the border colour fills kGaugeBorderOuter..kGaugeBorderInner.
inline constexpr double kGaugeBorderOuter = 92.0;
inline constexpr double kGaugeBorderInner = 83.0;

// Draws the gauge as a circle centred in `area`, its diameter the smaller side.
void PaintGauge(QPainter& painter, const GaugeFace& face, const QRectF& area);

// The same in two layers, for a widget that keeps the first in a cache: the dial (bezel, border
// ring, face, scale, texts), which does not depend on the value, and the needle with its hub and
// the glass over it.
void PaintGaugeDial(QPainter& painter, const GaugeFace& face, const QRectF& area);
void PaintGaugeNeedle(QPainter& painter, const GaugeFace& face, const QRectF& area);

} // namespace cs
