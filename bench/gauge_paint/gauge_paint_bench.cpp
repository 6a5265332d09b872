// Time to draw the five gauges of the main window once, at a device pixel ratio of 2: the cost of
// one frame while the user drags a needle (every gauge the calculation feeds repaints).
#include "core/window/window_model.h"
#include "ui/gauge/car_gauge.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct GaugeSpec {
    const char* title;
    const char* unit;
    qint16 min, max, step;
};

const GaugeSpec kGauges[] = {
    {"Power", "HP", 200, 1200, 200}, {"Torque", "TQ", 200, 1200, 200}, {"RPM", "x 1000", 0, 10, 1},
    {"Speed", "MPH", 0, 180, 20},    {"Flow", "CFM", 200, 1200, 200},
};

void BM_FiveGaugesFrame(benchmark::State& state) {
    const double ratio = 2.0;
    const int scale = static_cast<int>(state.range(0)); // widget size in percent of the placed size
    std::vector<std::unique_ptr<cs::CarGauge>> gauges;
    for (const auto& g : kGauges) {
        auto gauge =
            std::make_unique<cs::CarGauge>(QString::fromLatin1(g.title), QString::fromLatin1(g.unit));
        gauge->setScaleMin(g.min);
        gauge->setScaleMax(g.max);
        gauge->setScaleStep(g.step);
        gauge->setBorderColor(QColor(255, 255, 192));
        gauge->resize(gauge->sizeHint() * scale / 100);
        gauges.push_back(std::move(gauge));
    }
    const QSize one = gauges.front()->size();
    QImage image(QSize(one.width() * 5, one.height()) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    int frame = 0;
    for (auto _ : state) {
        // A new value each frame, as during a drag.
        ++frame;
        image.fill(Qt::white);
        QPainter painter(&image);
        for (std::size_t i = 0; i < gauges.size(); ++i) {
            auto& gauge = *gauges[i];
            gauge.setValue(gauge.scaleMin() + (frame % 100) * (gauge.scaleMax() - gauge.scaleMin()) / 100.0);
            gauge.render(&painter, QPoint(static_cast<int>(i) * one.width(), 0));
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel("5 gauges, device pixel ratio 2");
}
BENCHMARK(BM_FiveGaugesFrame)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// One NeedleMoved end to end, as while the user drags the RPM needle in Horsepower: the model's
// handler writes the RPM box and recalculates, the five gauges take the model's state, and all
// five are repainted into an image at device pixel ratio 2.
void BM_NeedleMovedEndToEnd(benchmark::State& state) {
    const double ratio = 2.0;
    cs::WindowModel model;
    model.SelectCalculator(8);
    model.TypeInput(2, "450");
    model.TypeInput(3, "5500");
    model.ClickCalculate();
    // Gauges in the window's order Car4, Car3, Car1, Car2, Car5.
    const int order[] = {4, 3, 1, 2, 5};
    std::vector<std::unique_ptr<cs::CarGauge>> gauges;
    for (const auto& g : kGauges)
        gauges.push_back(
            std::make_unique<cs::CarGauge>(QString::fromLatin1(g.title), QString::fromLatin1(g.unit)));
    const QSize one = gauges.front()->sizeHint();
    for (auto& g : gauges)
        g->resize(one);
    QImage image(QSize(one.width() * 5, one.height()) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        model.GaugeNeedleMoved(1, 3.0 + (frame % 400) / 100.0);
        image.fill(Qt::white);
        QPainter painter(&image);
        for (std::size_t i = 0; i < gauges.size(); ++i) {
            const cs::Gauge& m = model.panel.Car[order[i]];
            cs::CarGauge& w = *gauges[i];
            w.setScaleMin(m.scaleMin);
            w.setScaleMax(m.scaleMax);
            w.setScaleStep(m.scaleStep);
            w.setBorderColor(QColor(m.border.r, m.border.g, m.border.b));
            w.setAllowDrag(m.allowDrag);
            w.setValue(m.value);
            w.render(&painter, QPoint(static_cast<int>(i) * one.width(), 0));
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel("handler + Calculate + 5 gauges at device pixel ratio 2");
}
BENCHMARK(BM_NeedleMovedEndToEnd)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
