// Behaviour of the gauge widget under a real X server: what the user's mouse and keys do, and
// that the program's own writes never come back as user events.
#include "ui/gauge/car_gauge.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace cs {
namespace {

// The gauge's user events in the order they arrived: "moved" or "up".
struct EventLog {
    // The lists grow separately: `events` gets an entry for both signals, `movedValues` just for
    // needleMoved and `buttons` just for mouseUp, so an index in one does not match the same index
    // in another.
    std::vector<QString> events;
    std::vector<double> movedValues;
    std::vector<Qt::MouseButton> buttons;

    // The lambdas keep a pointer to this log, so it has to stay at the same address while
    // connected. Writing `log = {}` empties the lists in place and leaves the connections working,
    // which the table-driven tests rely on.
    void attach(CarGauge& gauge) {
        QObject::connect(&gauge, &CarGauge::needleMoved, [this](double v) {
            events.push_back(QStringLiteral("moved"));
            movedValues.push_back(v);
        });
        QObject::connect(&gauge, &CarGauge::mouseUp, [this](Qt::MouseButton b) {
            events.push_back(QStringLiteral("up"));
            buttons.push_back(b);
        });
    }
    int count(const QString& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
};

class CarGaugeTest : public ::testing::Test {
protected:
    // Dragging stays off here, so a test that needs it calls setAllowDrag itself. The log is
    // attached last, after the setup's own writes. If the window is never exposed, the ASSERT
    // leaves SetUp early and the test body is not run.
    void SetUp() override {
        gauge = std::make_unique<CarGauge>(QStringLiteral("Power"), QStringLiteral("HP"));
        gauge->setScaleMin(200);
        gauge->setScaleMax(1200);
        gauge->setScaleStep(200);
        gauge->resize(202, 170); // even sides: the centre falls on a whole pixel
        gauge->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(gauge.get()));
        log.attach(*gauge);
    }

    // For the 202 by 170 window this is (101, 85) with nothing lost in the division, so a pointer
    // at (60, 0) from it is at exactly 90 degrees and values can be compared to within 1e-6.
    QPoint centre() const { return {gauge->width() / 2, gauge->height() / 2}; }

    // Press near the top of the dial, wander in a few steps to `target` (relative to the centre),
    // release there.
    void drag(QPoint target, Qt::MouseButton button = Qt::LeftButton) {
        // Straight above the centre is angle 0, the middle of the dial, which reads 700 on the
        // fixture's scale.
        const QPoint start = centre() + QPoint(0, -50);
        QTest::mousePress(gauge.get(), button, Qt::NoModifier, start);
        const QPoint end = centre() + target;
        // The fourth step lands exactly on `end`, so the release that follows brings no new
        // pointer position.
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(gauge.get(), start + (end - start) * i / 4);
        QTest::mouseRelease(gauge.get(), button, Qt::NoModifier, end);
    }

    std::unique_ptr<CarGauge> gauge;
    EventLog log;
};

TEST_F(CarGaugeTest, DragPutsTheNeedleAtThePointerAngle) {
    struct Case {
        QPoint target;
        // Expected reading: 200 + 1000 * (angle + 135) / 270, with the angle clockwise from
        // straight up. {50, -50} is 45 degrees, so 180/270 of the way, about 866.67. {8, 60} is
        // about 172 degrees, past the scale's end at 135 and nearer to it than to the start, so
        // 1200.
        double value;
    };
    // 200..1200 over 270 degrees from -135: right of the centre is 90 degrees, i.e. 225/270 of
    // the way; the bottom gap snaps to the nearer end.
    const std::vector<Case> cases = {
        {{60, 0}, 200 + 1000 * 225.0 / 270.0},
        {{-60, 0}, 200 + 1000 * 45.0 / 270.0},
        {{0, -60}, 700},
        {{50, -50}, 200 + 1000 * 180.0 / 270.0},
        {{8, 60}, 1200},
        {{-8, 60}, 200},
    };
    gauge->setAllowDrag(true);
    for (const auto& c : cases) {
        gauge->setValue(450); // away from every target, so each drag is a real move
        log = {};
        drag(c.target);
        EXPECT_NEAR(gauge->value(), c.value, 1e-6) << c.target.x() << "," << c.target.y();
        // The number of moves is left open, but at least one is required, because back() on an
        // empty list below would be undefined.
        ASSERT_GE(log.count("moved"), 1);
        EXPECT_EQ(log.count("up"), 1);
        EXPECT_EQ(log.events.back(), QStringLiteral("up")) << "mouseUp comes after the last needleMoved";
        EXPECT_EQ(log.movedValues.back(), gauge->value()) << "needleMoved reports the value already stored";
        EXPECT_EQ(log.buttons.back(), Qt::LeftButton);
    }
}

TEST_F(CarGaugeTest, NeedleFollowsThePointerDuringTheDrag) {
    gauge->setAllowDrag(true);
    gauge->setValue(450);
    const QPoint start = centre() + QPoint(0, -50);
    QTest::mousePress(gauge.get(), Qt::LeftButton, Qt::NoModifier, start);
    // From angle 0 to -90 degrees, so the needle goes to about 366.67 while the button is still
    // down. The counts below show that the move is reported at once and not saved up for the
    // release.
    QTest::mouseMove(gauge.get(), centre() + QPoint(-60, 0));
    EXPECT_NEAR(gauge->value(), 200 + 1000 * 45.0 / 270.0, 1e-6) << "moves before the release";
    EXPECT_EQ(log.count("moved"), 1);
    EXPECT_EQ(log.count("up"), 0);
    QTest::mouseMove(gauge.get(), centre() + QPoint(60, 0));
    EXPECT_NEAR(gauge->value(), 200 + 1000 * 225.0 / 270.0, 1e-6);
    QTest::mouseRelease(gauge.get(), Qt::LeftButton, Qt::NoModifier, centre() + QPoint(60, 0));
    EXPECT_EQ(log.count("moved"), 2) << "the release at the last move's spot adds no needleMoved";
    EXPECT_EQ(log.events.back(), QStringLiteral("up"));
}

TEST_F(CarGaugeTest, ValueWrittenInAnswerToAMoveSurvivesTheRelease) {
    // The program answers needleMoved by writing a whole number back, as the RPM box shows it.
    gauge->setAllowDrag(true);
    gauge->setValue(450);
    // Slots run in the order they were connected, so the log records the raw value first and this
    // handler then overwrites it, inside the same needleMoved emission.
    QObject::connect(gauge.get(), &CarGauge::needleMoved, gauge.get(),
                     [g = gauge.get()](double v) { g->setValue(std::floor(v / 10) * 10); });
    // Chosen so that the raw reading is no multiple of 10: the angle is about 83.35 degrees, which
    // gives about 1008.69, and the handler turns that into 1000. A release that worked the value
    // out from the pointer again would bring 1008.69 back and log a second "moved".
    const QPoint end = centre() + QPoint(60, -7);
    QTest::mousePress(gauge.get(), Qt::LeftButton, Qt::NoModifier, centre() + QPoint(0, -50));
    QTest::mouseMove(gauge.get(), end);
    const double snapped = gauge->value();
    EXPECT_EQ(snapped, std::floor(snapped / 10) * 10);
    QTest::mouseRelease(gauge.get(), Qt::LeftButton, Qt::NoModifier, end);
    EXPECT_EQ(gauge->value(), snapped);
    EXPECT_EQ(log.events, (std::vector<QString>{QStringLiteral("moved"), QStringLiteral("up")}));
}

TEST_F(CarGaugeTest, ClickWithoutDragLeavesTheNeedleAndStillReportsTheRelease) {
    gauge->setAllowDrag(true);
    gauge->setValue(450.5);
    // Press and release fall on the same spot with no move between them. Had the press alone set
    // the needle, it would read about 1033.33 here.
    QTest::mouseClick(gauge.get(), Qt::LeftButton, Qt::NoModifier, centre() + QPoint(60, 0));
    EXPECT_EQ(gauge->value(), 450.5);
    EXPECT_EQ(log.events, (std::vector<QString>{QStringLiteral("up")}));
}

TEST_F(CarGaugeTest, DragWithoutAllowDragChangesNothing) {
    gauge->setValue(450);
    drag({60, 0});
    EXPECT_EQ(gauge->value(), 450);
    EXPECT_EQ(log.count("moved"), 0);
    // Whether a release is reported while dragging is off is left open: none or one passes, more
    // does not.
    EXPECT_LE(log.count("up"), 1);
}

TEST_F(CarGaugeTest, OnlyTheLeftButtonDrags) {
    gauge->setAllowDrag(true);
    gauge->setValue(450);
    drag({60, 0}, Qt::RightButton);
    EXPECT_EQ(gauge->value(), 450);
    EXPECT_EQ(log.count("moved"), 0);
    // Stops the test before front() reads an empty list, and shows that the release is reported
    // although no needle drag took place.
    ASSERT_EQ(log.buttons.size(), 1u);
    EXPECT_EQ(log.buttons.front(), Qt::RightButton) << "any button's release is reported";
}

TEST_F(CarGaugeTest, TurningAllowDragOffEndsADragInProgress) {
    gauge->setAllowDrag(true);
    gauge->setValue(450);
    QTest::mousePress(gauge.get(), Qt::LeftButton, Qt::NoModifier, centre() + QPoint(0, -50));
    QTest::mouseMove(gauge.get(), centre() + QPoint(-60, 0));
    // About 366.67, from the move to the left. If the drag were still alive after
    // setAllowDrag(false), the next move would take the needle to about 1033.33 and log a second
    // "moved".
    const double during = gauge->value();
    gauge->setAllowDrag(false);
    QTest::mouseMove(gauge.get(), centre() + QPoint(60, 0));
    QTest::mouseRelease(gauge.get(), Qt::LeftButton, Qt::NoModifier, centre() + QPoint(60, 0));
    EXPECT_EQ(gauge->value(), during);
    EXPECT_EQ(log.count("moved"), 1);
}

TEST_F(CarGaugeTest, ProgramWritesRaiseNoUserEvents) {
    gauge->setAllowDrag(true);
    // The spy watches valueChanged, which the log does not record, so one run checks both sides:
    // program writes do raise valueChanged but neither of the user events.
    QSignalSpy changed(gauge.get(), &CarGauge::valueChanged);
    gauge->setValue(700);
    gauge->setValue(0);
    gauge->setBorderColor(QColor(255, 255, 192));
    gauge->setBorderColor(QColor(192, 255, 255));
    gauge->setAllowDrag(false);
    gauge->setAllowDrag(true);
    gauge->setScaleMin(0);
    gauge->setScaleMax(500);
    gauge->setScaleStep(100);
    gauge->setProperty("Value", 250.0);
    EXPECT_TRUE(log.events.empty());
    // The three are 700, 0 and the 250 written through the property. Colour, drag and scale writes
    // add none, even though the value 0 lies below the scale's minimum of 200 when it is written.
    EXPECT_EQ(changed.count(), 3) << "valueChanged follows every change of Value, whoever made it";
}

TEST_F(CarGaugeTest, ValueReadsBackExactlyAsWritten) {
    // The value is not held to the 200..1200 scale: 1500, -3 and 1e20 come back unchanged. The
    // last two numbers are the doubles next to 200 and 1200, so rounding or storing a float would
    // show up in the exact comparison.
    for (double v : {1500.0, -3.0, 5.4567, 1e20, 0.0, 199.99999999999997, 1200.0000000000002}) {
        gauge->setValue(v);
        EXPECT_EQ(gauge->value(), v);
        EXPECT_EQ(gauge->property("Value").toDouble(), v);
    }
    gauge->setProperty("Value", QVariant::fromValue<qint16>(200)); // a reset writes a 16-bit integer
    EXPECT_EQ(gauge->value(), 200.0);
}

TEST_F(CarGaugeTest, PropertiesAnswerToTheirNames) {
    // setProperty with an undeclared name quietly creates a dynamic property. Reading back through
    // the typed getters below proves that the names reach the gauge's own state.
    gauge->setProperty("BorderColor", QColor(255, 255, 192));
    gauge->setProperty("AllowDrag", true);
    gauge->setProperty("ScaleMin", QVariant::fromValue<qint16>(100));
    gauge->setProperty("ScaleMax", 600); // a plain int converts to the 16-bit property
    gauge->setProperty("ScaleStep", QVariant::fromValue<qint16>(100));
    EXPECT_EQ(gauge->borderColor(), QColor(255, 255, 192));
    EXPECT_TRUE(gauge->allowDrag());
    EXPECT_EQ(gauge->scaleMin(), 100);
    EXPECT_EQ(gauge->scaleMax(), 600);
    EXPECT_EQ(gauge->scaleStep(), 100);
    EXPECT_EQ(gauge->property("Title").toString(), QStringLiteral("Power"));
    EXPECT_EQ(gauge->property("Unit").toString(), QStringLiteral("HP"));
}

TEST(ColorFromBgr, ReadsTheProgramsRoleColours) {
    // Equal channels cannot show the byte order; the next cases do. In 0xC0FFFF the high byte 0xC0
    // is blue, giving (255, 255, 192), and in 0x0000FF the low byte is red.
    EXPECT_EQ(ColorFromBgr(0x808080), QColor(128, 128, 128));
    EXPECT_EQ(ColorFromBgr(0xC0FFFF), QColor(255, 255, 192));
    EXPECT_EQ(ColorFromBgr(0xFFFFC0), QColor(192, 255, 255));
    EXPECT_EQ(ColorFromBgr(0x0000FF), QColor(255, 0, 0));
}

struct KeyCase {
    Qt::Key key;
    double before;
    double after;
};

TEST_F(CarGaugeTest, ArrowKeysStepLikeADragWhenDraggingIsAllowed) {
    gauge->setAllowDrag(true);
    // Allowing the drag also makes the gauge reachable by Tab and by click; without it the policy
    // is NoFocus.
    EXPECT_EQ(gauge->focusPolicy(), Qt::StrongFocus);
    // Page keys move by the whole step without snapping, so 460 becomes 660 or 260, while Home and
    // End go to the ends of the scale. A value beyond the scale is brought back to it: Up from
    // 1500 gives 1200.
    const std::vector<KeyCase> cases = {
        // A tenth of the 200 step, to the next multiple of 20 on that side.
        {Qt::Key_Up, 450, 460},       {Qt::Key_Down, 450, 440}, {Qt::Key_Right, 460, 480},
        {Qt::Key_Down, 460, 440},     {Qt::Key_Left, 460, 440}, {Qt::Key_PageUp, 460, 660},
        {Qt::Key_PageDown, 460, 260}, {Qt::Key_End, 460, 1200}, {Qt::Key_Home, 460, 200},
        {Qt::Key_Down, 205, 200},     {Qt::Key_Up, 1500, 1200},
    };
    for (const auto& c : cases) {
        gauge->setValue(c.before);
        log = {};
        QTest::keyClick(gauge.get(), c.key);
        EXPECT_EQ(gauge->value(), c.after) << QTest::toString(c.key) << " from " << c.before;
        // One key press counts as a complete user action, so it sends the same pair as a finished
        // drag, in the same order.
        EXPECT_EQ(log.events, (std::vector<QString>{QStringLiteral("moved"), QStringLiteral("up")}))
            << QTest::toString(c.key) << " from " << c.before;
    }
}

TEST_F(CarGaugeTest, ArrowKeyAtTheEndOfTheScaleSendsNothing) {
    gauge->setAllowDrag(true);
    gauge->setValue(1200);
    QTest::keyClick(gauge.get(), Qt::Key_Up);
    EXPECT_EQ(gauge->value(), 1200);
    // With no change of value there is no "up" either, unlike a mouse click that leaves the needle
    // where it was.
    EXPECT_TRUE(log.events.empty());
}

TEST_F(CarGaugeTest, KeysDoNothingWithoutAllowDrag) {
    EXPECT_EQ(gauge->focusPolicy(), Qt::NoFocus);
    gauge->setValue(450);
    // keyClick hands the key to the gauge itself, whether or not it has the focus, so this checks
    // that the gauge refuses the key and not just that it cannot be focused.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_End})
        QTest::keyClick(gauge.get(), key);
    EXPECT_EQ(gauge->value(), 450);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(CarGaugeTest, KeyStepsOnAThousandsScaleGiveWholeNumbersOfRpm) {
    // The program writes Int(Value * 1000) into the RPM box: 0.7 + 0.1 must not become 799.
    gauge->setScaleMin(0);
    gauge->setScaleMax(10);
    gauge->setScaleStep(1);
    gauge->setAllowDrag(true);
    gauge->setValue(0);
    // A hundred steps of 0.1 run from 0 to the top at 10. Adding 0.1 again and again would reach
    // 0.7999999999999999 at the eighth step and floor to 799, so each step has to land on a
    // freshly computed multiple.
    for (int i = 1; i <= 100; ++i) {
        QTest::keyClick(gauge.get(), Qt::Key_Up);
        EXPECT_EQ(std::floor(gauge->value() * 1000), i * 100) << "after " << i << " steps";
    }
}

TEST_F(CarGaugeTest, TooltipAndAccessibilityNameTheGaugeAndItsValue) {
    gauge->setValue(450.5);
    EXPECT_TRUE(gauge->toolTip().contains(QStringLiteral("Power")));
    EXPECT_TRUE(gauge->toolTip().contains(QStringLiteral("450.5")));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(gauge.get());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Dial);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Power"));
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("450.5"));
    QAccessibleValueInterface* value = accessible->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toDouble(), 450.5);
    EXPECT_EQ(value->minimumValue().toDouble(), 200);
    EXPECT_EQ(value->maximumValue().toDouble(), 1200);

    // A write through the accessibility interface counts as the user's: it is refused while
    // dragging is off, and once allowed it sends "moved" and "up", which setValue does not.
    value->setCurrentValue(800.0);
    EXPECT_EQ(gauge->value(), 450.5) << "assistive tools cannot move a gauge the user may not drag";
    gauge->setAllowDrag(true);
    value->setCurrentValue(800.0);
    EXPECT_EQ(gauge->value(), 800);
    EXPECT_EQ(log.events, (std::vector<QString>{QStringLiteral("moved"), QStringLiteral("up")}));
}

TEST_F(CarGaugeTest, FocusedGaugeShowsAFocusFrame) {
    gauge->setAllowDrag(true);
    // A widget has the keyboard focus only in the active window, so without this the hasFocus()
    // check further down could not hold.
    gauge->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(gauge.get()));
    // The gauge may already have the focus after activation; dropping it makes `plain` a picture
    // without the frame.
    gauge->clearFocus();
    const QImage plain = gauge->grab().toImage();
    // Styles draw the frame once the user moves around with the keyboard, as Tab does.
    gauge->setAttribute(Qt::WA_KeyboardFocusChange);
    gauge->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(gauge->hasFocus());
    const QImage focused = gauge->grab().toImage();
    EXPECT_NE(plain, focused);
    // Optional: saves the focused picture for viewing when the variable names a file. The test's
    // result does not depend on it.
    if (const QByteArray path = qgetenv("CS_GAUGE_FOCUS_SAMPLE"); !path.isEmpty()) {
        focused.save(QString::fromLocal8Bit(path));
    }
    gauge->setAllowDrag(false);
    EXPECT_FALSE(gauge->hasFocus()) << "a gauge the user may not drag gives the focus up";
}

TEST_F(CarGaugeTest, SizeHintIsThePlacedSize) {
    // The fixture made the gauge 202 by 170, so the hint is a fixed size and does not follow the
    // current one.
    EXPECT_EQ(gauge->sizeHint(), QSize(101, 85));
    EXPECT_LT(gauge->minimumSizeHint().width(), 50);
    EXPECT_LT(gauge->minimumSizeHint().height(), 50);
}

} // namespace
} // namespace cs
