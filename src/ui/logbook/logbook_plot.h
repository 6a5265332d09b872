#pragma once
// The logbook's chart: a car's ET against density altitude, a dot per run (hollow for a run left out
// of predictions), the line the prediction fits through the runs that count, and today's prediction
// as a diamond at today's density altitude. The quarter mile's ETs, or the eighth's for a car with
// no quarter-mile ET. Drawn with QPainter on the shared chart axes, for the window and the race-day
// sheet alike.

#include <QRectF>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "core/logbook/prediction.h"
#include "core/logbook/run.h"
#include "ui/chart/chart_axes.h"

class QPainter;

namespace cs::logbook {

struct PlotPoint {
    double densityAltitudeFt = 0, et = 0;
    bool leftOut = false;
};

struct PlotData {
    std::string distance; // "1/4 mile", "1/8 mile", or empty without a run to show
    std::vector<PlotPoint> points;
    std::optional<DaLine> line;
    std::optional<PlotPoint> today; // the prediction
    chart::Axis x, y;
};

// The chart of these runs (one car's) and, when there is one, today's prediction.
PlotData MakePlotData(const std::vector<Run>& runs, const std::optional<Prediction>& prediction);

// The plot rectangle inside area, and where a density altitude and an ET land in it.
QRectF LogbookPlotRect(const QRectF& area, const PlotData& data);
QPointF LogbookPlotPosition(const QRectF& area, const PlotData& data, double densityAltitudeFt, double et);

struct LogbookPlotColours {
    static QColor Run();   // a run that counts: filled
    static QColor Line();  // the fitted line
    static QColor Today(); // the prediction
};

void PaintLogbookPlot(QPainter& painter, const QRectF& area, const PlotData& data);

// The chart in the window.
class LogbookPlotView : public QWidget {
public:
    explicit LogbookPlotView(QWidget* parent = nullptr);
    void setData(PlotData data);
    const PlotData& data() const { return data_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    PlotData data_;
};

} // namespace cs::logbook
