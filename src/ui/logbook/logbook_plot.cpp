/*
 * Turns a car's runs and an optional prediction into points, a line and two rounded axes, and
 * paints them. MakePlotData settles everything that depends on the figures; LogbookPlotRect then
 * derives the plot rectangle from the area and the axes' labels. Painting and LogbookPlotPosition
 * both use that rectangle and the same mapping, so a position asked for is where the mark is
 * drawn. The view keeps only the data and works out the geometry at each paint.
 */
#include "ui/logbook/logbook_plot.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace cs::logbook {
namespace {

const chart::Inks kInks{{255, 255, 255}, {214, 220, 230}, {0, 0, 0}, {16, 20, 28}};

// The dot's radius: grows with the chart as its lines do.
double DotRadius(const QRectF& area) {
    // 3.5 is the floor: a chart 270 high would give 3 and gets 3.5, one 900 high gets 10.
    return std::max(3.5, area.height() / 90);
}

// s is the distance from the centre to each corner, so the diamond is 2s wide and high.
QPainterPath Diamond(const QPointF& c, double s) {
    QPainterPath diamond;
    diamond.moveTo(c.x(), c.y() - s);
    diamond.lineTo(c.x() + s, c.y());
    diamond.lineTo(c.x(), c.y() + s);
    diamond.lineTo(c.x() - s, c.y());
    diamond.closeSubpath();
    return diamond;
}

} // namespace

QColor LogbookPlotColours::Run() {
    return {0, 0, 128};
}
QColor LogbookPlotColours::Line() {
    return {0, 130, 200};
}
QColor LogbookPlotColours::Today() {
    return {200, 0, 0};
}

PlotData MakePlotData(const std::vector<Run>& runs, const std::optional<Prediction>& prediction) {
    PlotData d;
    // One run with a quarter-mile ET, even a left-out one, makes this a quarter-mile chart, and
    // runs that have only an eighth-mile ET are then skipped. ETs of the two distances are never
    // mixed on one axis.
    bool quarter = std::any_of(runs.begin(), runs.end(), [](const Run& r) { return r.times.et.has_value(); });
    const bool eighth =
        std::any_of(runs.begin(), runs.end(), [](const Run& r) { return r.times.et8.has_value(); });
    if (quarter || eighth) {
        d.distance = quarter ? "1/4 mile" : "1/8 mile";
        std::vector<double> das, ets;
        for (const Run& r : runs) {
            const std::optional<double> et = quarter ? r.times.et : r.times.et8;
            if (!et)
                continue;
            d.points.push_back({r.densityAltitudeFt, *et, r.leftOut});
            // A left-out run still gets its dot but has no say in the line fitted below.
            if (!r.leftOut) {
                das.push_back(r.densityAltitudeFt);
                ets.push_back(*et);
            }
        }
        const std::optional<DistancePrediction>* part = nullptr;
        if (prediction)
            part = quarter ? &prediction->quarter : &prediction->eighth;
        // A prediction for this distance brings the line it was made with; only without one is a
        // line fitted here from the runs that count.
        if (part && part->has_value()) {
            d.line = (*part)->etLine;
            d.today = PlotPoint{prediction->densityAltitudeFt, (*part)->et, false};
        } else {
            d.line = FitLine(das, ets, kDefaultEtFractionPer1000Ft);
        }
    }
    double xlo = INFINITY, xhi = -INFINITY, ylo = INFINITY, yhi = -INFINITY;
    auto take = [&](const PlotPoint& p) {
        xlo = std::min(xlo, p.densityAltitudeFt);
        xhi = std::max(xhi, p.densityAltitudeFt);
        ylo = std::min(ylo, p.et);
        yhi = std::max(yhi, p.et);
    };
    for (const PlotPoint& p : d.points)
        take(p);
    if (d.today)
        take(*d.today);
    // today is set only when some run has an ET, so without points nothing has been taken and the
    // bounds are still infinite. Fixed ranges give the empty chart its axes.
    if (d.points.empty()) {
        xlo = 0;
        xhi = 3000;
        ylo = 10;
        yhi = 12;
    }
    // This axis is settled before the ET axis because the line is measured at its rounded ends,
    // which can lie beyond the outermost runs and so widen the ET range.
    d.x = chart::RoundRangeAxis(xlo, xhi, 6, 0, "Density altitude (ft)");
    // The line across the whole axis stays inside the plot.
    if (d.line) {
        for (const double da : {d.x.min, d.x.max}) {
            ylo = std::min(ylo, d.line->At(da));
            yhi = std::max(yhi, d.line->At(da));
        }
    }
    const std::string title = d.distance.empty() ? std::string("ET (s)") : d.distance + " ET (s)";
    d.y = chart::RoundRangeAxis(ylo, yhi, 6, 2, title);
    return d;
}

QRectF LogbookPlotRect(const QRectF& area, const PlotData& data) {
    const QFontMetricsF fm(chart::ChartFont(area));
    // Leaves room for half of the last label, which would otherwise run past the edge, plus half a
    // line: a label 40 wide in a font 12 high needs 20 + 6 = 26.
    const double right =
        data.x.ticks.empty()
            ? fm.height()
            : fm.horizontalAdvance(QString::fromStdString(data.x.ticks.back().label)) / 2 + fm.height() / 2;
    return chart::PlotRect(area, data.x, data.y, right);
}

QPointF LogbookPlotPosition(const QRectF& area, const PlotData& data, double densityAltitudeFt, double et) {
    return chart::MapToPlot(LogbookPlotRect(area, data), data.x, data.y, densityAltitudeFt, et);
}

void PaintLogbookPlot(QPainter& p, const QRectF& area, const PlotData& d) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(area, kInks.background);
    const QRectF plot = LogbookPlotRect(area, d);
    chart::PaintAxes(p, area, plot, d.x, d.y, kInks);
    const QFont font = chart::ChartFont(area);
    p.setFont(font);
    const QFontMetricsF fm(font);
    const double thin = chart::ChartThin(area);
    const double r = DotRadius(area);
    auto at = [&](double da, double et) { return chart::MapToPlot(plot, d.x, d.y, da, et); };

    if (d.points.empty()) {
        p.setPen(kInks.text);
        p.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("No runs with an ET yet: add the car's runs to see them here."));
    }
    // The clip keeps line and marks inside the axes. It has its own save and restore because the
    // key is drawn outside the plot, along the top.
    p.save();
    p.setClipRect(plot);
    if (d.line) {
        p.setPen(
            QPen(LogbookPlotColours::Line(), thin * 2, d.line->defaultSlope ? Qt::DashLine : Qt::SolidLine));
        p.drawLine(at(d.x.min, d.line->At(d.x.min)), at(d.x.max, d.line->At(d.x.max)));
    }
    for (const PlotPoint& pt : d.points) {
        p.setPen(QPen(LogbookPlotColours::Run(), thin * 1.5));
        p.setBrush(pt.leftOut ? QBrush(kInks.background) : QBrush(LogbookPlotColours::Run()));
        p.drawEllipse(at(pt.densityAltitudeFt, pt.et), r, r);
    }
    // Drawn after the runs, so that the diamond stays visible where it meets a dot.
    if (d.today) {
        p.setPen(QPen(LogbookPlotColours::Today(), thin));
        p.setBrush(LogbookPlotColours::Today());
        p.drawPath(Diamond(at(d.today->densityAltitudeFt, d.today->et), r * 1.6));
    }
    p.restore();

    // The key, along the top: what each mark means.
    double x = plot.left();
    const double y = area.top() + fm.height() * 0.75;
    // x moves along the row with each entry. With r = 4 and a font 15 high, the text starts 8 + 5
    // = 13 after the entry's start, and the next entry begins 15 after the text ends. The baseline
    // offset centres the text on the mark.
    auto key = [&](const QString& text, auto drawMark) {
        drawMark(QPointF(x + r, y));
        x += 2 * r + fm.height() / 3;
        p.setPen(kInks.text);
        p.drawText(QPointF(x, y + (fm.ascent() - fm.descent()) / 2), text);
        x += fm.horizontalAdvance(text) + fm.height();
    };
    key(QStringLiteral("run"), [&](QPointF c) {
        p.setPen(QPen(LogbookPlotColours::Run(), thin * 1.5));
        p.setBrush(LogbookPlotColours::Run());
        p.drawEllipse(c, r, r);
    });
    key(QStringLiteral("left out"), [&](QPointF c) {
        p.setPen(QPen(LogbookPlotColours::Run(), thin * 1.5));
        p.setBrush(kInks.background);
        p.drawEllipse(c, r, r);
    });
    // Listed only when the diamond is on the chart.
    if (d.today)
        key(QStringLiteral("today's prediction"), [&](QPointF c) {
            p.setPen(QPen(LogbookPlotColours::Today(), thin));
            p.setBrush(LogbookPlotColours::Today());
            p.drawPath(Diamond(c, r * 1.6));
        });
    p.restore();
}

LogbookPlotView::LogbookPlotView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(360, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("ET against density altitude"));
}

void LogbookPlotView::setData(PlotData data) {
    data_ = std::move(data);
    update();
}

void LogbookPlotView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintLogbookPlot(p, QRectF(rect()), data_);
}

} // namespace cs::logbook
