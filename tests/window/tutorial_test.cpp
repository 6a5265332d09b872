// The guided tutorial: its four screens, leaving it from any of them, and the ET from Power panel
// it sets up.

#include <gtest/gtest.h>

#include <string>

#include "core/window/window_model.h"
#include "window_test_support.h"

namespace cs {
namespace {

using test::ExpectNormal;
using test::Snap;

// Each row is one tutorial screen, reached by pressing the Tutorial button and then nextClicks
// Next buttons, and both parameterised tests below run once for each row. In the rows, button is
// nextClicks + 1: pressing btnNext1 leads to the screen that offers btnNext2, and so on up to
// btnNext4.
struct TutorialStep {
    int nextClicks; // btnNext1..btnNext<k> pressed after the Tutorial button
    const char* message;
    int button; // the one btnNext shown
    const char* caption;
    bool legend;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of TutorialStep; without it a failing parameter would be printed as raw bytes.
void PrintTo(const TutorialStep& s, std::ostream* os) {
    *os << "after " << s.nextClicks << " next clicks";
}

const TutorialStep kSteps[] = {
    {0,
     "In this Tutorial, we will work thru the ET from Power Calculation. Press the 'ET from Power' Button "
     "Below to "
     "Continue.",
     1, "ET from Power", false},
    {1,
     "Notice the Calculator Display Above and Gauges below have Changed. Using Your Mouse, Select Each Input "
     "Box "
     "Above to Enter Your Data.",
     2, "Next", true},
    {2,
     "The Mouse can also be used to Enter Data (Advanced Version Only). On the HP Input Gauge with Yellow "
     "Border, "
     "Using the Left Mouse Button Drag the Needle to a New HP.",
     3, "Next", false},
    {3,
     "All Other Calculations Follow the Same Format. Press the Finished Button Below to Return to Normal "
     "Program "
     "Operation.",
     4, "Finished", false},
};

// Presses btnNext1 up to btnNext<clicks> in order, so 2 means Tutorial, btnNext1, btnNext2. With 0
// the loop does not run and the first screen stays up; with 4 the last press is the Finished
// button, which ends the tutorial.
void Advance(WindowModel& w, int clicks) {
    w.ClickTutorial();
    for (int k = 1; k <= clicks; ++k)
        w.ClickNext(k);
}

class TutorialScreens : public ::testing::TestWithParam<TutorialStep> {};

TEST_P(TutorialScreens, TextsLegendAndButtons) {
    const TutorialStep& s = GetParam();
    WindowModel w;
    Advance(w, s.nextClicks);
    for (int n = 1; n <= kCalculatorCount; ++n)
        EXPECT_FALSE(w.CalcSelet[n].visible) << "CalcSelet" << n;
    EXPECT_FALSE(w.InNormalMode());
    EXPECT_TRUE(w.txtHelpTitle.visible);
    EXPECT_EQ(w.txtHelpTitle.text, "Help Mode");
    EXPECT_EQ(w.txtHelpTitle.back, kTitleBack);
    EXPECT_TRUE(w.txtHelpMsg.visible);
    EXPECT_EQ(w.txtHelpMsg.text, s.message);
    // Checks each button against the row, so a button left over from the previous screen fails as
    // surely as a missing one.
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(w.btnNext[k].visible, k == s.button) << "btnNext" << k;
    EXPECT_EQ(w.btnNext[s.button].caption, s.caption);
    EXPECT_EQ(w.txtLegend1.visible, s.legend);
    // The legend's text and colour are expected on each screen, even those where the legend is
    // hidden.
    EXPECT_EQ(w.txtLegend1.text, "Input Box");
    EXPECT_EQ(w.txtLegend1.back, kInputColour);
    EXPECT_FALSE(w.txtCalibrationMsg.visible);
    for (int b = 1; b <= 4; ++b)
        EXPECT_FALSE(w.VScroll[b].visible) << b;
}

// Leaving the tutorial must keep the panel as the current screen left it, not bring back the one
// from before the tutorial. After the first Next step that is ET from Power, no longer the
// calculator 8 chosen here.
TEST_P(TutorialScreens, EitherButtonLeavesWithThePanelAsItWas) {
    const TutorialStep& s = GetParam();
    // A new model for each pass lets both buttons be tried from the same screen.
    for (bool calibrationButton : {false, true}) {
        SCOPED_TRACE(calibrationButton ? "Calibration" : "Tutorial");
        WindowModel w;
        w.SelectCalculator(8);
        test::Type(w, {{2, "400"}, {3, "5000"}});
        w.ClickCalculate();
        Advance(w, s.nextClicks);
        // Taken after Advance on purpose: from the second row on, the tutorial has already
        // replaced the typed 400 and 5000, so an earlier snapshot would not match.
        const auto panel = Snap(w.panel);
        const auto selected = w.SelectedCalc();
        if (calibrationButton)
            w.ClickCalibration();
        else
            w.ClickTutorial();
        ExpectNormal(w);
        EXPECT_EQ(Snap(w.panel), panel);
        EXPECT_EQ(w.SelectedCalc(), selected);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialScreens, ::testing::ValuesIn(kSteps));

TEST(Tutorial, FinishedReturnsToNormal) {
    WindowModel w;
    Advance(w, 4);
    ExpectNormal(w);
    // Finishing keeps calculator 10, which the first Next step selected, rather than clearing the
    // selection.
    EXPECT_EQ(w.SelectedCalc(), 10);
}

// The first press opens the tutorial and the second leaves it. No Next button is pressed, so the
// selection and the calculated values must survive, unlike after step one.
TEST(Tutorial, TwiceLeavesThePanelUnchanged) {
    WindowModel w;
    w.SelectCalculator(8);
    test::Type(w, {{2, "400"}, {3, "5000"}});
    w.ClickCalculate();
    const auto before = Snap(w.panel);
    w.ClickTutorial();
    w.ClickTutorial();
    ExpectNormal(w);
    EXPECT_EQ(Snap(w.panel), before);
    EXPECT_EQ(w.SelectedCalc(), 8);
    EXPECT_EQ(w.panel.lblInput[2].caption, "Torque");
}

TEST(Tutorial, StepOneSetsUpEtFromPower) {
    WindowModel w;
    w.SelectCalculator(8);
    // Filling and calculating another calculator first means the "0." texts below prove a reset,
    // not boxes that were never used.
    test::Type(w, {{2, "400"}, {3, "5000"}});
    w.ClickCalculate();
    Advance(w, 1);
    EXPECT_EQ(w.SelectedCalc(), 10);
    for (int b = 1; b <= kInputBoxCount; ++b)
        EXPECT_EQ(w.panel.txtInput[b].text, "0.") << b;
    for (int o = 1; o <= kOutputBoxCount; ++o)
        EXPECT_EQ(w.panel.txtOutput[o].text, "0.") << o;
    EXPECT_EQ(w.panel.lblInput[2].caption, "HP");
    EXPECT_EQ(w.panel.lblInput[3].caption, "Weight");
    EXPECT_TRUE(w.panel.txtInput[2].visible);
    EXPECT_TRUE(w.panel.txtOutput[2].visible);
    EXPECT_EQ(w.panel.Car[2].border, kOutputColour);
    EXPECT_EQ(w.panel.Car[4].border, kInputColour);
    EXPECT_TRUE(w.panel.Car[4].allowDrag);
    // The needle rests at 200, the low end of the English power scale, while the HP box reads
    // "0.".
    EXPECT_EQ(w.panel.Car[4].value, 200.0);

    test::Type(w, {{2, "500"}, {3, "3000"}});
    w.ClickCalculate();
    EXPECT_EQ(w.panel.txtOutput[1].text, "11.12 @ 121");
    EXPECT_EQ(w.panel.txtOutput[2].text, "7.13 @ 96.8");
    EXPECT_EQ(w.panel.Car[4].value, 500.0);
    // The needle keeps the unrounded speed, whereas the first result box shows it as 121.
    EXPECT_DOUBLE_EQ(w.panel.Car[2].value, 121.070738102662);
}

// Moving the needle to 500.9 must put 500 in the box and on the gauge, so the fraction is cut, not
// rounded to 501. The result equals that of typing 500 and 3000, with no press of Calculate.
TEST(Tutorial, StepTwoDraggingPowerWritesTheHpBoxAndRecalculates) {
    WindowModel w;
    Advance(w, 2);
    w.TypeInput(3, "3000");
    w.GaugeNeedleMoved(4, 500.9);
    EXPECT_EQ(w.panel.txtInput[2].text, "500");
    EXPECT_EQ(w.panel.txtOutput[1].text, "11.12 @ 121");
    EXPECT_EQ(w.panel.Car[4].value, 500.0);
    // The speed gauge is the output gauge; it does not react.
    const auto before = Snap(w.panel);
    w.GaugeNeedleMoved(2, 50);
    w.GaugeMouseUp(2);
    EXPECT_EQ(Snap(w.panel), before);
}

TEST(Tutorial, TutorialButtonDuringCalibrationDoesNotStartTheTutorial) {
    WindowModel w;
    w.ClickCalibration();
    w.ClickTutorial();
    // The press only ends calibration. The empty help message shows that no tutorial text was set
    // on the way.
    ExpectNormal(w);
    EXPECT_EQ(w.txtHelpMsg.text, "");
}

} // namespace
} // namespace cs
