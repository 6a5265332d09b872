// The five gauges of the main window: dragging an input gauge's needle with the mouse, grey gauges
// that ignore the mouse, and the scales of the two unit systems.
#include <cmath>

#include "core/dial/dial_geometry.h"
#include "core/numbers/numbers.h"
#include "main_window_fixture.h"

namespace cs::test {
namespace {

// The point at angle (degrees clockwise from 12 o'clock) on a circle of radius r around the
// gauge's centre, in the gauge's own pixels.
QPoint OnDial(CarGauge* g, double angle, double r) {
    const double a = angle * 3.14159265358979323846 / 180.0;
    return QPoint(int(std::lround(g->width() / 2.0 + r * std::sin(a))),
                  int(std::lround(g->height() / 2.0 - r * std::cos(a))));
}

// The value a pointer at p stands for, as the gauge reads it.
double ValueAt(CarGauge* g, QPoint p) {
    const auto angle = PointerAngle(p.x() - g->width() / 2.0, p.y() - g->height() / 2.0);
    return angle ? AngleToValue(*angle, g->scaleMin(), g->scaleMax()) : g->value();
}

// Presses on the dial, moves the pointer along the arc in a few steps and releases at the end.
QPoint Drag(CarGauge* g, double fromAngle, double toAngle) {
    const double r = std::min(g->width(), g->height()) * 0.3;
    const QPoint start = OnDial(g, fromAngle, r);
    QTest::mousePress(g, Qt::LeftButton, Qt::NoModifier, start);
    QPoint p = start;
    for (int i = 1; i <= 6; ++i) {
        p = OnDial(g, fromAngle + (toAngle - fromAngle) * i / 6.0, r);
        QTest::mouseMove(g, p);
    }
    QTest::mouseRelease(g, Qt::LeftButton, Qt::NoModifier, p);
    return p;
}

class GaugeTest : public MainWindowTest {
protected:
    void Horsepower(const QString& torque, const QString& rpm) {
        Select(8);
        Type(QStringLiteral("txtInput2"), torque);
        Type(QStringLiteral("txtInput3"), rpm);
        Click(QStringLiteral("btnCalculate"));
    }
};

struct DragCase {
    const char* name;
    double toAngle; // where the RPM needle is dragged to
};

class RpmDragTest : public GaugeTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(RpmDragTest, DraggingTheRpmNeedleWritesTheBoxAndRecalculates) {
    Open();
    Horsepower(QStringLiteral("450"), QStringLiteral("5500"));
    CarGauge* rpm = w().gauge(1);
    ASSERT_TRUE(rpm->isVisible());
    ASSERT_TRUE(rpm->allowDrag());
    ASSERT_DOUBLE_EQ(rpm->value(), 5.5);

    const QPoint end = Drag(rpm, 0.0, GetParam().toAngle);
    const double dropped = ValueAt(rpm, end);
    const double whole = std::floor(dropped * 1000);
    EXPECT_EQ(text(QStringLiteral("txtInput3")), QString::number(whole, 'f', 0));
    EXPECT_DOUBLE_EQ(rpm->value(), whole / 1000);
    const double hp = TruncDecimals(450 * whole / 5252, 1);
    EXPECT_EQ(text(QStringLiteral("txtOutput1")), Q(FormatNumber(hp)));
    EXPECT_DOUBLE_EQ(w().gauge(4)->value(), hp);
    EXPECT_EQ(text(QStringLiteral("txtInput2")), QStringLiteral("450"));
    EXPECT_DOUBLE_EQ(w().gauge(3)->value(), 450);
}

INSTANTIATE_TEST_SUITE_P(Angles, RpmDragTest,
                         ::testing::Values(DragCase{"Up", 61.3}, DragCase{"Down", -97.7},
                                           DragCase{"NearTheEnd", 131.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GaugeTest, AGreyGaugeIgnoresADrag) {
    Open();
    Horsepower(QStringLiteral("450"), QStringLiteral("5500"));
    CarGauge* flow = w().gauge(5);
    ASSERT_TRUE(flow->isVisible());
    EXPECT_EQ(flow->borderColor(), QColor(128, 128, 128));
    const double before = flow->value();
    const QStringList boxes = {QStringLiteral("txtInput2"), QStringLiteral("txtInput3"),
                               QStringLiteral("txtOutput1")};
    QStringList texts;
    for (const QString& b : boxes)
        texts << text(b);
    Drag(flow, -100.0, 90.0);
    EXPECT_DOUBLE_EQ(flow->value(), before);
    for (int i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(text(boxes[i]), texts[i]) << boxes[i].toStdString();
    // The output gauge ignores the mouse too.
    Drag(w().gauge(4), 0.0, 90.0);
    EXPECT_DOUBLE_EQ(w().gauge(4)->value(), 471.2);
    EXPECT_EQ(text(QStringLiteral("txtOutput1")), QStringLiteral("471.2"));
}

TEST_F(GaugeTest, GaugeBordersShowTheirRoles) {
    Open();
    Select(8);
    EXPECT_EQ(w().gauge(1)->borderColor(), QColor(255, 255, 192));
    EXPECT_EQ(w().gauge(3)->borderColor(), QColor(255, 255, 192));
    EXPECT_EQ(w().gauge(4)->borderColor(), QColor(192, 255, 255));
    EXPECT_EQ(w().gauge(2)->borderColor(), QColor(128, 128, 128));
    EXPECT_FALSE(w().gauge(4)->allowDrag());
}

struct Scale {
    int min, max, step;
};
struct UnitScales {
    const char* name;
    bool metric;
    Scale car4, car3, car5;
};

class UnitScaleTest : public GaugeTest, public ::testing::WithParamInterface<UnitScales> {};

TEST_P(UnitScaleTest, TheUnitOptionsSetTheScales) {
    const UnitScales& u = GetParam();
    Open();
    Horsepower(QStringLiteral("450"), QStringLiteral("5500"));
    Metric();
    if (!u.metric)
        English();
    const std::pair<int, Scale> expected[] = {{4, u.car4}, {3, u.car3}, {5, u.car5}};
    for (const auto& [g, s] : expected) {
        SCOPED_TRACE("Car" + std::to_string(g));
        EXPECT_EQ(w().gauge(g)->scaleMin(), s.min);
        EXPECT_EQ(w().gauge(g)->scaleMax(), s.max);
        EXPECT_EQ(w().gauge(g)->scaleStep(), s.step);
        EXPECT_DOUBLE_EQ(w().gauge(g)->value(), 0.0);
    }
    // The RPM and speed gauges keep their scales.
    EXPECT_EQ(w().gauge(1)->scaleMax(), 10);
    EXPECT_EQ(w().gauge(2)->scaleMax(), 180);
}

INSTANTIATE_TEST_SUITE_P(
    Units, UnitScaleTest,
    ::testing::Values(UnitScales{"Metric", true, {0, 500, 100}, {0, 500, 100}, {100, 600, 100}},
                      UnitScales{
                          "BackToEnglish", false, {200, 1200, 200}, {200, 1200, 200}, {200, 1200, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace cs::test
