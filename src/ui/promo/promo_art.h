#pragma once
// The promotion pictures, drawn with QPainter into any rectangle: the partner banner riding in the
// scrolling text, the dyno advertisement under the gauges and the dyno windows' charts and
// screen shots (mock-ups of the dyno program's screens).
#include <QRect>
#include <QString>

class QPainter;

namespace cs::ui {

void PaintPartnerBanner(QPainter& painter, const QRect& area);
void PaintDynoAdvert(QPainter& painter, const QRect& area);

// A dyno sheet: power and torque over engine speed. Editions differ in their peak figures.
enum class DynoEngine { SmallBlock, BigBlock, FourCylinder };
void PaintDynoChart(QPainter& painter, const QRect& area, DynoEngine engine);

// The four screens of the dyno program shown as screen shots.
enum class DynoShot { PowerCurves, EngineParts, CamTiming, RunResults };
inline constexpr DynoShot kAllDynoShots[] = {DynoShot::PowerCurves, DynoShot::EngineParts,
                                             DynoShot::CamTiming, DynoShot::RunResults};
QString DynoShotTitle(DynoShot shot);
void PaintDynoShot(QPainter& painter, const QRect& area, DynoShot shot);

} // namespace cs::ui
