// The panel's boxes and the controls of calibration and the tutorial are made when the window first
// shows them. Made late, they must be what they would have been made at start-up: in the keyboard
// focus order and the stacking order of the layout, and placed, sized and fitted for the window's
// size at that moment.
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "layout_table.h"
#include "main_window_fixture.h"

namespace cs::test {
namespace {

namespace l = main_window_layout;

// The controls of the layout in the order the layout lists them (the calculator buttons by number).
std::vector<QString> LayoutOrder() {
    std::vector<QString> names;
    const LayoutTable layout;
    for (const l::Place& p : layout.controls())
        names.push_back(QString::fromLatin1(p.name));
    return names;
}

bool IsPanelInput(const QString& name) {
    return std::any_of(std::begin(l::kPanelBoxes), std::end(l::kPanelBoxes), [&](const l::Place& p) {
        return p.shows == l::Shows::Input && name == QLatin1String(p.name);
    });
}

struct FirstShownCase {
    const char* name;
    // Brings the areas made late, in its own order, to the screen (or asks for them by name).
    std::function<void(MainWindowTest&, MainWindow&)> bring;
    friend void PrintTo(const FirstShownCase& c, std::ostream* os) { *os << c.name; }
};

class MadeWhenShownTest : public MainWindowTest, public ::testing::WithParamInterface<FirstShownCase> {
public:
    void SelectCalculator(int n) { Select(n); }
    void ClickControl(const char* name) { Click(QString::fromLatin1(name)); }
};

// Tab moves through the controls in the order of the layout, the late ones included, and every
// control of the layout that overlaps another stands in front of it when the layout lists it later
// (the panel's input boxes stand in front of the rest of the panel, and the banner in front of all
// of it).
TEST_P(MadeWhenShownTest, FocusAndStackingFollowTheLayoutWhicheverAreaCameFirst) {
    Open();
    EXPECT_EQ(w().findChild<QWidget*>(QStringLiteral("txtInput1")), nullptr)
        << "the panel's boxes at start-up";
    EXPECT_EQ(w().findChild<QWidget*>(QStringLiteral("btnNext1")), nullptr) << "the step buttons at start-up";
    GetParam().bring(*this, w());
    const std::vector<QString> order = LayoutOrder();
    // An area not shown by now is made on being asked for.
    for (const QString& name : order)
        ASSERT_NE(w().control(name), nullptr) << name.toStdString();
    std::map<QString, int> place;
    for (std::size_t i = 0; i < order.size(); ++i)
        place[order[i]] = int(i);

    // The focus chain, from the window round to it again.
    std::vector<QString> tabbed, expected;
    std::vector<QString> chain;
    for (QWidget* x = w().nextInFocusChain(); x != &w(); x = x->nextInFocusChain())
        chain.push_back(x->objectName());
    for (const QString& name : chain) {
        QWidget* c = w().control(name);
        if (place.count(name) && c && (c->focusPolicy() & Qt::TabFocus))
            tabbed.push_back(name);
    }
    for (const QString& name : order)
        if (QWidget* c = w().control(name); c && (c->focusPolicy() & Qt::TabFocus))
            expected.push_back(name);
    EXPECT_EQ(tabbed, expected);
    // The banner's own buttons come after the late areas, as they were made after them.
    const auto visitOnline = std::find(chain.begin(), chain.end(), QStringLiteral("btnVisitOnline"));
    ASSERT_NE(visitOnline, chain.end());
    for (const char* late : {"txtInput1", "txtOutput3", "Option1", "VScroll1", "btnNext7"})
        EXPECT_LT(std::find(chain.begin(), chain.end(), QString::fromLatin1(late)), visitOnline) << late;

    auto stackIndex = [](QWidget* c) { return c->parentWidget()->children().indexOf(c); };
    for (std::size_t i = 0; i < order.size(); ++i)
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            QWidget* a = w().control(order[i]);
            QWidget* b = w().control(order[j]);
            ASSERT_TRUE(a && b) << order[i].toStdString() << " " << order[j].toStdString();
            if (a->parentWidget() != b->parentWidget() || !a->geometry().intersects(b->geometry()))
                continue;
            const bool aInFront =
                a->parentWidget() == w().panelArea() && IsPanelInput(order[i]) && !IsPanelInput(order[j]);
            EXPECT_EQ(stackIndex(a) > stackIndex(b), aInFront)
                << order[i].toStdString() << " and " << order[j].toStdString();
        }
    QWidget* banner = w().findChild<QWidget*>(QStringLiteral("p1"));
    ASSERT_NE(banner, nullptr);
    for (QObject* o : w().panelArea()->children())
        if (o != banner && o->isWidgetType()) {
            EXPECT_GT(stackIndex(banner), stackIndex(static_cast<QWidget*>(o)))
                << o->objectName().toStdString();
        }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, MadeWhenShownTest,
    ::testing::Values(FirstShownCase{"CalculatorThenCalibration",
                                     [](MainWindowTest& t, MainWindow&) {
                                         static_cast<MadeWhenShownTest&>(t).SelectCalculator(6);
                                         static_cast<MadeWhenShownTest&>(t).ClickControl("Command2");
                                     }},
                      FirstShownCase{"CalibrationFirst",
                                     [](MainWindowTest& t, MainWindow&) {
                                         static_cast<MadeWhenShownTest&>(t).ClickControl("Command2");
                                     }},
                      FirstShownCase{"TutorialFirst",
                                     [](MainWindowTest& t, MainWindow&) {
                                         static_cast<MadeWhenShownTest&>(t).ClickControl("btnCalibration");
                                     }},
                      FirstShownCase{"StepButtonAskedForByNameBeforeTheBoxes",
                                     [](MainWindowTest&, MainWindow& w) {
                                         ASSERT_NE(w.control(QStringLiteral("btnNext3")), nullptr);
                                         EXPECT_FALSE(w.control(QStringLiteral("btnNext3"))->isVisible());
                                         ASSERT_NE(w.control(QStringLiteral("lblInput2")), nullptr);
                                         EXPECT_FALSE(w.control(QStringLiteral("lblInput2"))->isVisible());
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// Two windows, one resized before its late areas are first shown and one after: every control of
// the layout stands in the same place, in the same font, with the same text, and the windows look
// the same, pixel for pixel.
TEST(MadeWhenShown, AnAreaFirstShownAfterAResizeIsPlacedAndFittedForThatSize) {
    const struct {
        const char* what;
        std::vector<const char*> clicks;
    } cases[] = {
        {"a calculator in Metric", {"CalcSelet3", "Option3"}},
        {"calibration", {"CalcSelet14", "Command2", "btnNext5"}},
        {"the tutorial", {"btnCalibration", "btnNext1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemorySettingsStore storeEarly, storeLate;
        MainWindow early(&storeEarly), late(&storeLate);
        std::vector<QString> names = LayoutOrder();
        for (MainWindow* w : {&early, &late}) {
            w->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        }
        const QSize large = QSize(879, 778 + early.menuBar()->height());
        auto click = [](MainWindow& w, const char* name) {
            // As a user clicks: in the active window (focus moves only there).
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.isActiveWindow(); }));
            QWidget* b = w.control(QString::fromLatin1(name));
            ASSERT_NE(b, nullptr) << name;
            ASSERT_TRUE(b->isVisible()) << name;
            QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
        };
        // The early window makes its areas at the size it opened with, then grows; the late one
        // grows first.
        for (const char* name : c.clicks)
            click(early, name);
        for (MainWindow* w : {&early, &late}) {
            w->resize(large);
            ASSERT_TRUE(QTest::qWaitFor([&] { return w->size() == large; }));
        }
        for (const char* name : c.clicks)
            click(late, name);
        QApplication::processEvents();
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            QWidget* a = early.control(name);
            QWidget* b = late.control(name);
            ASSERT_TRUE(a && b);
            EXPECT_EQ(a->isVisible(), b->isVisible());
            EXPECT_EQ(a->geometry(), b->geometry());
            EXPECT_EQ(a->font().pixelSize(), b->font().pixelSize());
            EXPECT_EQ(a->font().bold(), b->font().bold());
            EXPECT_EQ(a->toolTip(), b->toolTip());
        }
        // Both active in turn, with the focus frame where the last click left it.
        QImage pictures[2];
        int i = 0;
        for (MainWindow* w : {&early, &late}) {
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }));
            pictures[i++] = w->grab().toImage();
        }
        EXPECT_EQ(pictures[0], pictures[1]);
    }
}

} // namespace
} // namespace cs::test
