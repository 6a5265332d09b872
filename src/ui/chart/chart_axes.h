#pragma once
// What the program's charts share: the font and line widths that grow with the chart, text on a
// patch of the background, the plot rectangle inside an area with room for the tick labels and the
// axis titles, and the grid, tick labels, titles and axes drawn around it. The gear chart and the
// logbook's ET against density altitude are drawn with it.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <string>
#include <vector>

class QPainter;

namespace cs::chart {

struct Tick {
    double value = 0;
    std::string label;
};

// An axis from min to max with a grid line and a label at every tick.
struct Axis {
    std::string title;
    double min = 0, max = 1;
    std::vector<Tick> ticks;
};

// The axis over lo..hi (widened to hold both) in round steps of 1, 2 or 5 times a power of ten, at
// most maxSteps of them, starting and ending on a step; labels with the given number of decimals.
Axis RoundRangeAxis(double lo, double hi, int maxSteps, int decimals, std::string title);

struct Inks {
    QColor background, grid, axis, text;
};

// Text height in logical units: a 36th of the area's height, never below 10.
QFont ChartFont(const QRectF& area);
// Line widths grow with the chart so a printed page keeps them visible.
double ChartThin(const QRectF& area);

// Text on a patch of the background, so lines under it do not cut through the letters.
void LabelAt(QPainter& p, const QPointF& baselineLeft, const QString& text, const QColor& colour,
             const QColor& background);

// The plot rectangle inside area: on the left the rotated title of y and its tick labels, under it
// the tick labels and title of x, a line and a half of room at the top and rightRoom on the right.
QRectF PlotRect(const QRectF& area, const Axis& x, const Axis& y, double rightRoom);

// Where a value of the axes lands in the plot.
QPointF MapToPlot(const QRectF& plot, const Axis& x, const Axis& y, double xValue, double yValue);

// The grid at every tick, the tick labels, the axis titles (y turned up the left side) and the two
// axes along the plot's left and bottom edges. Leaves the painter's pen and font as it found them.
void PaintAxes(QPainter& p, const QRectF& area, const QRectF& plot, const Axis& x, const Axis& y,
               const Inks& inks);

} // namespace cs::chart
