#include "ui/gearchart/gear_chart_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

#include "ui/chart/chart_axes.h"

namespace cs {
namespace {

chart::Axis ToChartAxis(const gears::Axis& a) {
    chart::Axis c;
    c.title = a.title;
    c.min = 0;
    c.max = a.max;
    for (const auto& t : a.ticks)
        c.ticks.push_back({t.value, t.label});
    return c;
}

chart::Inks GearChartInks() {
    return {GearChartColours::Background(), GearChartColours::Grid(), GearChartColours::Axis(),
            GearChartColours::Text()};
}

void LabelAt(QPainter& p, const QPointF& baselineLeft, const QString& text, const QColor& colour) {
    chart::LabelAt(p, baselineLeft, text, colour, GearChartColours::Background());
}

QPointF Map(const QRectF& plot, const gears::ChartModel& m, const gears::ChartPoint& p) {
    return {plot.left() + p.speed / m.speedAxis.max * plot.width(),
            plot.bottom() - p.rpm / m.rpmAxis.max * plot.height()};
}

} // namespace

QColor GearChartColours::Background() {
    return {255, 255, 255};
}
QColor GearChartColours::Grid() {
    return {214, 220, 230};
}
QColor GearChartColours::Axis() {
    return {0, 0, 0};
}
QColor GearChartColours::Text() {
    return {16, 20, 28};
}
QColor GearChartColours::Sawtooth() {
    return {0, 0, 128}; // the window's navy
}
QColor GearChartColours::Redline() {
    return {220, 0, 0};
}
QColor GearChartColours::Gear(int gear) {
    static const QColor colours[] = {{0, 130, 200}, {60, 160, 60},  {230, 120, 0},  {150, 60, 180},
                                     {0, 160, 160}, {200, 60, 120}, {120, 100, 40}, {90, 90, 90}};
    return colours[std::clamp(gear, 1, 8) - 1];
}

QRectF GearChartPlotRect(const QRectF& area, const gears::ChartModel& m) {
    const QFontMetricsF fm(chart::ChartFont(area));
    const double gap = fm.height() / 2;
    // Right: room for the last tick label's second half and the gear names at the lines' ends.
    const double right =
        std::max(fm.horizontalAdvance(QStringLiteral("8th")) + gap,
                 fm.horizontalAdvance(QString::fromStdString(m.speedAxis.ticks.back().label)));
    return chart::PlotRect(area, ToChartAxis(m.speedAxis), ToChartAxis(m.rpmAxis), right);
}

void PaintGearChart(QPainter& p, const QRectF& area, const gears::ChartModel& m) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(area, GearChartColours::Background());
    const QFont font = chart::ChartFont(area);
    p.setFont(font);
    const QFontMetricsF fm(font);
    const QRectF plot = GearChartPlotRect(area, m);
    const double thin = chart::ChartThin(area);
    const double gap = fm.height() / 2;

    chart::PaintAxes(p, area, plot, ToChartAxis(m.speedAxis), ToChartAxis(m.rpmAxis), GearChartInks());

    // One line per gear, its name at the redline end.
    for (const auto& g : m.gears) {
        p.setPen(QPen(GearChartColours::Gear(g.gear), thin * 1.5));
        const QPointF end = Map(plot, m, g.to);
        p.drawLine(Map(plot, m, g.from), end);
    }

    // The redline, dashed across the plot, named at its right end.
    const double redY = Map(plot, m, {0, m.redline}).y();
    QPen red(GearChartColours::Redline(), thin * 2, Qt::DashLine);
    p.setPen(red);
    p.drawLine(QPointF(plot.left(), redY), QPointF(plot.right(), redY));
    LabelAt(p, QPointF(plot.left() + gap, redY - fm.descent() - thin * 2),
            QString::fromStdString(m.redlineLabel), GearChartColours::Redline());
    // Gear names over the redline, at their lines' ends.
    for (const auto& g : m.gears) {
        const QPointF end = Map(plot, m, g.to);
        LabelAt(p, QPointF(end.x() + thin, end.y() - fm.descent() - thin * 2),
                QString::fromStdString(g.label), GearChartColours::Gear(g.gear));
    }

    // The sawtooth, thick, over the gear lines; each drop's size beside it.
    QPainterPath path;
    for (std::size_t i = 0; i < m.sawtooth.size(); ++i) {
        const QPointF pt = Map(plot, m, m.sawtooth[i]);
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    p.setPen(QPen(GearChartColours::Sawtooth(), thin * 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    for (const auto& s : m.shifts) {
        // Right of the drop, just under the shift point: the gear that ends there goes on up and to
        // the right, the next gear starts at the bottom, so that corner is clear.
        const QPointF top = Map(plot, m, s.top);
        LabelAt(p, QPointF(top.x() + gap / 2, top.y() + thin * 2 + fm.ascent()),
                QString::fromStdString(s.label), GearChartColours::Sawtooth());
    }
    p.restore();
}

QImage RenderGearChart(const gears::ChartModel& model, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(GearChartColours::Background());
    QPainter p(&image);
    PaintGearChart(p, QRectF(QPointF(0, 0), QSizeF(size)), model);
    p.end();
    return image;
}

} // namespace cs
