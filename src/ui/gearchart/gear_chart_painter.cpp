#include "ui/gearchart/gear_chart_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace cs {
namespace {

// Text height in logical units: a 36th of the area's height, never below 10.
QFont ChartFont(const QRectF& area) {
    QFont f;
    f.setPixelSize(std::max(10, static_cast<int>(area.height() / 36)));
    return f;
}

// Line widths grow with the chart so a printed page keeps them visible.
double Thin(const QRectF& area) {
    return std::max(1.0, area.height() / 500);
}

// Text on a patch of the background, so lines under it do not cut through the letters.
void LabelAt(QPainter& p, const QPointF& baselineLeft, const QString& text, const QColor& colour) {
    const QFontMetricsF fm(p.font());
    const QRectF box(baselineLeft.x() - 1, baselineLeft.y() - fm.ascent(), fm.horizontalAdvance(text) + 2,
                     fm.ascent() + fm.descent());
    p.fillRect(box, GearChartColours::Background());
    p.setPen(colour);
    p.drawText(baselineLeft, text);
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
    const QFontMetricsF fm(ChartFont(area));
    double labelWidth = 0;
    for (const auto& t : m.rpmAxis.ticks)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(QString::fromStdString(t.label)));
    const double gap = fm.height() / 2;
    // Left: the rotated axis title, a gap, the tick labels, a gap. Bottom: tick labels and title.
    const double left = fm.height() + gap + labelWidth + gap;
    const double bottom = 2 * fm.height() + 2 * gap;
    const double top = fm.height() * 1.5;
    // Right: room for the last tick label's second half and the gear names at the lines' ends.
    const double right =
        std::max(fm.horizontalAdvance(QStringLiteral("8th")) + gap,
                 fm.horizontalAdvance(QString::fromStdString(m.speedAxis.ticks.back().label)));
    return area.adjusted(left, top, -right, -bottom);
}

void PaintGearChart(QPainter& p, const QRectF& area, const gears::ChartModel& m) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(area, GearChartColours::Background());
    const QFont font = ChartFont(area);
    p.setFont(font);
    const QFontMetricsF fm(font);
    const QRectF plot = GearChartPlotRect(area, m);
    const double thin = Thin(area);
    const double gap = fm.height() / 2;

    // Grid and tick labels.
    p.setPen(QPen(GearChartColours::Grid(), thin));
    for (const auto& t : m.speedAxis.ticks) {
        const double x = Map(plot, m, {t.value, 0}).x();
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    for (const auto& t : m.rpmAxis.ticks) {
        const double y = Map(plot, m, {0, t.value}).y();
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    p.setPen(GearChartColours::Text());
    for (const auto& t : m.speedAxis.ticks) {
        const double x = Map(plot, m, {t.value, 0}).x();
        const QString label = QString::fromStdString(t.label);
        const double w = fm.horizontalAdvance(label);
        p.drawText(QRectF(x - w / 2 - 1, plot.bottom() + gap / 2, w + 2, fm.height()), Qt::AlignCenter,
                   label);
    }
    for (const auto& t : m.rpmAxis.ticks) {
        const double y = Map(plot, m, {0, t.value}).y();
        const QString label = QString::fromStdString(t.label);
        p.drawText(QRectF(area.left(), y - fm.height() / 2, plot.left() - gap - area.left(), fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, label);
    }
    // Axis titles: speed under the labels, RPM turned up the left side.
    p.drawText(QRectF(plot.left(), plot.bottom() + gap + fm.height(), plot.width(), fm.height() + gap),
               Qt::AlignCenter, QString::fromStdString(m.speedAxis.title));
    p.save();
    p.translate(area.left(), plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2, 0, plot.height(), fm.height()), Qt::AlignCenter,
               QString::fromStdString(m.rpmAxis.title));
    p.restore();

    // Axes.
    p.setPen(QPen(GearChartColours::Axis(), thin * 1.5));
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());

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
