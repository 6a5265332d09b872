#include "ui/chart/chart_axes.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

#include "core/numbers/numbers.h"

namespace cs::chart {

Axis RoundRangeAxis(double lo, double hi, int maxSteps, int decimals, std::string title) {
    Axis a;
    a.title = std::move(title);
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        lo = 0;
        hi = 1;
    }
    if (lo > hi)
        std::swap(lo, hi);
    if (hi - lo < 1e-9) {
        // One value: a little room either side of it.
        const double room = std::max(std::abs(lo) * 0.05, 1.0);
        lo -= room;
        hi += room;
    }
    maxSteps = std::max(1, maxSteps);
    double step = 0;
    double power = std::pow(10.0, std::floor(std::log10((hi - lo) / maxSteps)));
    for (int k = 0; k < 4 && step == 0; ++k, power *= 10)
        for (const double m : {1.0, 2.0, 5.0}) {
            const double s = m * power;
            if ((std::ceil(hi / s - 1e-9) - std::floor(lo / s + 1e-9)) <= maxSteps) {
                step = s;
                break;
            }
        }
    if (step == 0)
        step = (hi - lo) / maxSteps;
    const double first = std::floor(lo / step + 1e-9);
    const double last = std::ceil(hi / step - 1e-9);
    // Multiplying, not adding, and rounding to 15 digits keep 56 * 0.2 from drifting past 11.2.
    a.min = RoundTo15Digits(first * step);
    a.max = RoundTo15Digits(last * step);
    for (double i = first; i <= last + 1e-9; i += 1) {
        const double v = RoundTo15Digits(i * step);
        a.ticks.push_back({v, FixedDecimals(v, decimals)});
    }
    return a;
}

QFont ChartFont(const QRectF& area) {
    QFont f;
    f.setPixelSize(std::max(10, static_cast<int>(area.height() / 36)));
    return f;
}

double ChartThin(const QRectF& area) {
    return std::max(1.0, area.height() / 500);
}

void LabelAt(QPainter& p, const QPointF& baselineLeft, const QString& text, const QColor& colour,
             const QColor& background) {
    const QFontMetricsF fm(p.font());
    const QRectF box(baselineLeft.x() - 1, baselineLeft.y() - fm.ascent(), fm.horizontalAdvance(text) + 2,
                     fm.ascent() + fm.descent());
    p.fillRect(box, background);
    p.setPen(colour);
    p.drawText(baselineLeft, text);
}

QRectF PlotRect(const QRectF& area, const Axis& /*x*/, const Axis& y, double rightRoom) {
    const QFontMetricsF fm(ChartFont(area));
    double labelWidth = 0;
    for (const auto& t : y.ticks)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(QString::fromStdString(t.label)));
    const double gap = fm.height() / 2;
    // Left: the rotated axis title, a gap, the tick labels, a gap. Bottom: tick labels and title.
    const double left = fm.height() + gap + labelWidth + gap;
    const double bottom = 2 * fm.height() + 2 * gap;
    const double top = fm.height() * 1.5;
    return area.adjusted(left, top, -rightRoom, -bottom);
}

QPointF MapToPlot(const QRectF& plot, const Axis& x, const Axis& y, double xValue, double yValue) {
    return {plot.left() + (xValue - x.min) / (x.max - x.min) * plot.width(),
            plot.bottom() - (yValue - y.min) / (y.max - y.min) * plot.height()};
}

void PaintAxes(QPainter& p, const QRectF& area, const QRectF& plot, const Axis& x, const Axis& y,
               const Inks& inks) {
    p.save();
    const QFont font = ChartFont(area);
    p.setFont(font);
    const QFontMetricsF fm(font);
    const double thin = ChartThin(area);
    const double gap = fm.height() / 2;

    // Grid and tick labels.
    p.setPen(QPen(inks.grid, thin));
    for (const auto& t : x.ticks) {
        const double px = MapToPlot(plot, x, y, t.value, y.min).x();
        p.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
    }
    for (const auto& t : y.ticks) {
        const double py = MapToPlot(plot, x, y, x.min, t.value).y();
        p.drawLine(QPointF(plot.left(), py), QPointF(plot.right(), py));
    }
    p.setPen(inks.text);
    for (const auto& t : x.ticks) {
        const double px = MapToPlot(plot, x, y, t.value, y.min).x();
        const QString label = QString::fromStdString(t.label);
        const double w = fm.horizontalAdvance(label);
        p.drawText(QRectF(px - w / 2 - 1, plot.bottom() + gap / 2, w + 2, fm.height()), Qt::AlignCenter,
                   label);
    }
    for (const auto& t : y.ticks) {
        const double py = MapToPlot(plot, x, y, x.min, t.value).y();
        const QString label = QString::fromStdString(t.label);
        p.drawText(QRectF(area.left(), py - fm.height() / 2, plot.left() - gap - area.left(), fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, label);
    }
    // Axis titles: x under the labels, y turned up the left side.
    p.drawText(QRectF(plot.left(), plot.bottom() + gap + fm.height(), plot.width(), fm.height() + gap),
               Qt::AlignCenter, QString::fromStdString(x.title));
    p.save();
    p.translate(area.left(), plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2, 0, plot.height(), fm.height()), Qt::AlignCenter,
               QString::fromStdString(y.title));
    p.restore();

    // Axes.
    p.setPen(QPen(inks.axis, thin * 1.5));
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.restore();
}

} // namespace cs::chart
