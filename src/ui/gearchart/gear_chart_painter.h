#pragma once
// Draws the gear chart's model with QPainter: a white plot with round-number grid lines, one thin
// line per gear up to the redline, the shift sawtooth drawn thick over them with each drop's size,
// and the redline dashed in red. Black on white and thick enough to stay readable when printed.
// The same drawing serves the window, the PNG file and the printed page.

#include <QImage>
#include <QRectF>
#include <QSize>

#include "core/gearchart/chart_model.h"

class QPainter;

namespace cs {

// The chart's colours, named so the painter holds no literals.
struct GearChartColours {
    static QColor Background();
    static QColor Grid();
    static QColor Axis();
    static QColor Text();
    static QColor Sawtooth();
    static QColor Redline();
    static QColor Gear(int gear); // 1..8, a distinct colour each
};

// Draws the chart into area (in the painter's logical units). Text sizes follow the area's size.
void PaintGearChart(QPainter& painter, const QRectF& area, const gears::ChartModel& model);

// The plot rectangle inside area that PaintGearChart maps the axes onto (for tests and hit tests).
QRectF GearChartPlotRect(const QRectF& area, const gears::ChartModel& model);

// The chart as an image of the given size in pixels, on the chart's background.
QImage RenderGearChart(const gears::ChartModel& model, QSize size);

} // namespace cs
