// The on-screen keypad and the input boxes' events: each case is a sequence of user events and
// the state of the six input boxes, the outputs, the current box and the point flags after it.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/window/window_model.h"
#include "window_test_support.h"

namespace cs {
namespace {

enum class Op { Select, Focus, Click, Type, TypeOut, Digit, Point, Sign, C, CE };

struct Step {
    Op op;
    int arg = 0;
    const char* text = nullptr;
};

Step Select(int n) {
    return {Op::Select, n};
}
Step Focus(int n) {
    return {Op::Focus, n};
}
Step Click(int n) {
    return {Op::Click, n};
}
Step Type(int n, const char* t) {
    return {Op::Type, n, t};
}
Step TypeOut(int n, const char* t) {
    return {Op::TypeOut, n, t};
}
Step Digit(int d) {
    return {Op::Digit, d};
}
Step Digits(const char* ds) {
    return {Op::Digit, -1, ds};
}
const Step kPoint{Op::Point};
const Step kSign{Op::Sign};
const Step kC{Op::C};
const Step kCE{Op::CE};

void RunSteps(WindowModel& w, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        switch (s.op) {
        case Op::Select:
            w.SelectCalculator(s.arg);
            break;
        case Op::Focus:
            w.FocusInput(s.arg);
            break;
        case Op::Click:
            w.ClickInput(s.arg);
            break;
        case Op::Type:
            w.TypeInput(s.arg, s.text);
            break;
        case Op::TypeOut:
            w.TypeOutput(s.arg, s.text);
            break;
        case Op::Digit:
            if (s.text)
                for (const char* c = s.text; *c; ++c)
                    w.ReleaseNumber(*c - '0');
            else
                w.ReleaseNumber(s.arg);
            break;
        case Op::Point:
            w.ClickDecimal();
            break;
        case Op::Sign:
            w.ClickPlusMinus();
            break;
        case Op::C:
            w.ClickC();
            break;
        case Op::CE:
            w.ClickCE();
            break;
        }
    }
}

using Inputs = std::array<const char*, 7>;  // by box 1..6
using Outputs = std::array<const char*, 4>; // by box 1..3

struct KeyCase {
    const char* name;
    std::vector<Step> steps;
    Inputs inputs;
    Outputs outputs;
    int current;               // CurrentInput afterwards
    int white;                 // the one white input box, 0: none
    std::array<bool, 7> point; // PointTyped afterwards
};

constexpr std::array<bool, 7> kNoPoints{};
constexpr std::array<bool, 7> PointIn(int box) {
    std::array<bool, 7> p{};
    p[box] = true;
    return p;
}
constexpr Outputs kEmptyOutputs{nullptr, "0.", "0.", "0."};
constexpr Inputs kEmptyInputs{nullptr, "0.", "0.", "0.", "0.", "0.", "0."};

const KeyCase kCases[] = {
    // Right after start-up no box is current.
    {"NoBoxDigitOnlyRecolours", {Focus(2), Digit(5)}, kEmptyInputs, kEmptyOutputs, 0, 0, kNoPoints},
    {"NoBoxPointOnlyRecolours", {Focus(4), kPoint}, kEmptyInputs, kEmptyOutputs, 0, 0, kNoPoints},
    {"NoBoxSignChangesNothing",
     {Type(1, "7"), Focus(1), kSign},
     {nullptr, "7", "0.", "0.", "0.", "0.", "0."},
     kEmptyOutputs,
     0,
     1,
     kNoPoints},
    {"NoBoxCEClearsOnlyOutputs",
     {Type(1, "7"), TypeOut(1, "9"), TypeOut(3, "9"), kCE},
     {nullptr, "7", "0.", "0.", "0.", "0.", "0."},
     kEmptyOutputs,
     0,
     0,
     kNoPoints},
    {"NoBoxCResetsAll",
     {Type(1, "7"), Type(6, "7"), TypeOut(2, "9"), kC},
     kEmptyInputs,
     kEmptyOutputs,
     0,
     0,
     kNoPoints},
    // Clicking into a box makes it current and empties it.
    {"ClickEmptiesTheBox",
     {Select(1), Type(1, "4.03"), Focus(1), Click(1)},
     {nullptr, "", "0.", "8", "0.", "0.", "0."},
     kEmptyOutputs,
     1,
     1,
     kNoPoints},
    {"DigitsAppendWithoutLimit",
     {Select(8), Click(3), Digits("12345678901234567890")},
     {nullptr, "0.", "0.", "12345678901234567890", "0.", "0.", "0."},
     kEmptyOutputs,
     3,
     3,
     kNoPoints},
    // A new layout resets the texts but not the current box or its flag.
    {"NewCalculatorThenDigitAndPoint",
     {Select(1), Click(2), Digit(7), Select(8), Digit(5), kPoint},
     {nullptr, "0.", "0.5.", "0.", "0.", "0.", "0."},
     kEmptyOutputs,
     2,
     2,
     PointIn(2)},
    {"NewCalculatorInitialTextThenDigit",
     {Select(1), Click(3), Select(1), Digit(5)},
     {nullptr, "0.", "0.", "85", "0.", "0.", "0."},
     kEmptyOutputs,
     3,
     3,
     kNoPoints},
    {"PointFlagSurvivesANewLayout",
     {Select(1), Click(2), kPoint, Select(8), kPoint, Digit(1)},
     {nullptr, "0.", "0.1", "0.", "0.", "0.", "0."},
     kEmptyOutputs,
     2,
     2,
     PointIn(2)},
    // The point key looks only at the flag.
    {"OnePointPerBox",
     {Select(1), Click(1), Digit(1), kPoint, Digit(5), kPoint, Digit(2)},
     {nullptr, "1.52", "0.", "8", "0.", "0.", "0."},
     kEmptyOutputs,
     1,
     1,
     PointIn(1)},
    {"PointBlockedAfterCE",
     {Select(1), Click(1), Digit(1), kPoint, Digit(5), TypeOut(1, "9"), kCE, kPoint, Digit(2)},
     {nullptr, "2", "0.", "8", "0.", "0.", "0."},
     kEmptyOutputs,
     1,
     1,
     PointIn(1)},
    {"ClickUnblocksPoint",
     {Select(1), Click(1), kPoint, kCE, Click(1), kPoint, Digit(5)},
     {nullptr, ".5", "0.", "8", "0.", "0.", "0."},
     kEmptyOutputs,
     1,
     1,
     PointIn(1)},
    {"CUnblocksPoint",
     {Select(1), Click(1), kPoint, kCE, kC, kPoint},
     {nullptr, ".", "0.", "0.", "0.", "0.", "0."},
     kEmptyOutputs,
     1,
     1,
     PointIn(1)},
    {"ClickingAnotherBoxKeepsItsFlag",
     {Select(1), Click(1), kPoint, Click(2), kPoint, Click(1), Click(2), kPoint},
     {nullptr, "", ".", "8", "0.", "0.", "0."},
     kEmptyOutputs,
     2,
     2,
     PointIn(2)},
    {"TypingDoesNotTouchTheFlag",
     {Select(1), Click(1), Type(1, "3.5"), kPoint},
     {nullptr, "3.5.", "0.", "8", "0.", "0.", "0."},
     kEmptyOutputs,
     1,
     1,
     PointIn(1)},
    // The sign key re-forms the text through a number.
    {"SignOnTwoPointKeepsFlag",
     {Select(1), Click(1), Digit(2), kPoint, kSign, kPoint},
     {nullptr, "-2", "0.", "8", "0.", "0.", "0."},
     kEmptyOutputs,
     1,
     1,
     PointIn(1)},
    {"SignDropsTrailingZeros",
     {Select(1), Click(1), Digit(1), kPoint, Digits("50"), kSign},
     {nullptr, "-1.5", "0.", "8", "0.", "0.", "0."},
     kEmptyOutputs,
     1,
     1,
     PointIn(1)},
    {"SignTwiceDropsTrailingLetters",
     {Select(1), Click(2), Type(2, "12abc"), kSign, kSign},
     {nullptr, "0.", "12", "8", "0.", "0.", "0."},
     kEmptyOutputs,
     2,
     2,
     kNoPoints},
    {"SignOnEmptyBoxGivesZero",
     {Select(1), Click(3), kSign},
     {nullptr, "0.", "0.", "0", "0.", "0.", "0."},
     kEmptyOutputs,
     3,
     3,
     kNoPoints},
    {"SignLeavesOtherColoursAndOutputs",
     {Select(1), Click(1), Digit(3), Focus(2), TypeOut(1, "9"), kSign},
     {nullptr, "-3", "0.", "8", "0.", "0.", "0."},
     {nullptr, "9", "0.", "0."},
     1,
     -1, // both box 1 (the sign key) and box 2 (the focus) are white
     kNoPoints},
    // "C" and "CE".
    {"CLeavesCurrentBoxEmpty",
     {Select(2), Type(1, "3"), Type(2, "3"), Type(3, "3"), Type(5, "3"), Type(6, "3"), Click(4), kPoint,
      TypeOut(1, "9"), TypeOut(2, "9"), TypeOut(3, "9"), kC},
     {nullptr, "0.", "0.", "0.", "", "0.", "0."},
     kEmptyOutputs,
     4,
     4, // "C" recolours nothing
     kNoPoints},
    {"CEEmptiesOnlyCurrentBox",
     {Select(2), Type(1, "3"), Type(2, "3"), Click(2), Digit(4), TypeOut(2, "9"), kCE},
     {nullptr, "3", "", "0.", "0.", "0.", "0."},
     kEmptyOutputs,
     2,
     2,
     kNoPoints},
    // The focus colours a box; the keypad keeps writing into the box clicked last.
    {"FocusDoesNotMoveTheKeypad",
     {Select(1), Focus(1), Click(1), Digit(4), Focus(2), Digit(5)},
     {nullptr, "45", "0.", "8", "0.", "0.", "0."},
     kEmptyOutputs,
     1,
     1,
     kNoPoints},
    {"FocusAloneMakesTheBoxWhite",
     {Select(1), Click(1), Digit(4), Focus(3)},
     {nullptr, "4", "0.", "8", "0.", "0.", "0."},
     kEmptyOutputs,
     1,
     3,
     kNoPoints},
    // Horsepower: click Torque, Tab to RPM (white), keypad 5 (Torque white again), click RPM.
    // RPM has kept the keyboard focus, so the click raises no focus event; it still marks RPM.
    {"ClickIntoTheFocusedBoxMakesItWhite",
     {Select(8), Focus(2), Click(2), Focus(3), Digit(5), Click(3)},
     {nullptr, "0.", "5", "", "0.", "0.", "0."},
     kEmptyOutputs,
     3,
     3,
     kNoPoints},
    // A hidden current box keeps receiving the digits.
    {"HiddenCurrentBoxKeepsReceiving",
     {Select(1), Click(1), Select(8), Digits("77")},
     {nullptr, "0.77", "0.", "0.", "0.", "0.", "0."},
     kEmptyOutputs,
     1,
     1,
     kNoPoints},
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class KeypadTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeypadTest, BoxesAfterTheKeys) {
    const KeyCase& c = GetParam();
    WindowModel w;
    RunSteps(w, c.steps);
    for (int b = 1; b <= kInputBoxCount; ++b) {
        EXPECT_EQ(w.panel.txtInput[b].text, c.inputs[b]) << "txtInput" << b;
        EXPECT_EQ(w.PointTyped[b], c.point[b]) << "PointTyped " << b;
        if (c.white >= 0) {
            EXPECT_EQ(w.panel.txtInput[b].back, b == c.white ? kEditColour : kInputColour) << "txtInput" << b;
        }
    }
    for (int o = 1; o <= kOutputBoxCount; ++o)
        EXPECT_EQ(w.panel.txtOutput[o].text, c.outputs[o]) << "txtOutput" << o;
    EXPECT_EQ(w.CurrentInput, c.current);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeypadTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KeyCase>& i) {
                             return std::string(i.param.name);
                         });

TEST(Keypad, SignKeyWhitensOnlyTheCurrentBox) {
    WindowModel w;
    w.SelectCalculator(1);
    w.ClickInput(1);
    w.ReleaseNumber(3);
    w.FocusInput(2);
    w.ClickPlusMinus();
    EXPECT_EQ(w.panel.txtInput[1].back, kEditColour);
    EXPECT_EQ(w.panel.txtInput[2].back, kEditColour); // the sign key recolours no other box
    EXPECT_EQ(w.panel.txtInput[3].back, kInputColour);
}

// The sign key re-forms the text through a number; a number too large for a double becomes the
// largest one, never "-inf" (which a second press would have turned into "0").
TEST(Keypad, SignKeyOnANumberTooLargeForADouble) {
    WindowModel w;
    w.SelectCalculator(8);
    w.ClickInput(2);
    w.TypeInput(2, "1e309");
    w.ClickPlusMinus();
    EXPECT_EQ(w.panel.txtInput[2].text, "-1.79769313486231E+308");
    w.ClickPlusMinus();
    EXPECT_EQ(w.panel.txtInput[2].text, "1.79769313486231E+308");
    w.TypeInput(2, "-1e400abc");
    w.ClickPlusMinus();
    EXPECT_EQ(w.panel.txtInput[2].text, "1.79769313486231E+308");
}

// The box shown as being edited (what the menu's Copy Input and Paste Input work on) is the white
// one, which is not always the keypad's: Tab whitens a box the keypad does not edit.
TEST(Keypad, EditedInputIsTheWhiteBoxShownNotAlwaysTheKeypads) {
    const struct {
        const char* name;
        std::vector<Step> steps;
        int edited;
        int current;
    } cases[] = {
        {"at start", {}, 0, 0},
        {"clicked", {Select(8), Click(2)}, 2, 2},
        {"tabbed on", {Select(8), Click(2), Focus(3)}, 3, 2},
        {"tabbed on, then a key", {Select(8), Click(2), Focus(3), Digit(5)}, 2, 2},
        {"two white boxes: the first", {Select(1), Click(1), Digit(3), Focus(2), kSign}, 1, 1},
        {"tabbed on before any click", {Select(8), Focus(3)}, 3, 0},
        {"a new layout keeps it", {Select(8), Click(2), Select(10)}, 2, 2},
        {"the white box hidden", {Select(1), Click(1), Select(8), Digit(4)}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowModel w;
        RunSteps(w, c.steps);
        EXPECT_EQ(w.EditedInput(), c.edited);
        EXPECT_EQ(w.CurrentInput, c.current);
    }
}

TEST(Keypad, HiddenCurrentBoxStaysHidden) {
    WindowModel w;
    w.SelectCalculator(1);
    w.ClickInput(1);
    w.SelectCalculator(8);
    w.ReleaseNumber(7);
    EXPECT_FALSE(w.panel.txtInput[1].visible);
    EXPECT_FALSE(w.panel.lblInput[1].visible);
}

TEST(Keypad, NoKeyRunsTheCalculation) {
    WindowModel w;
    w.SelectCalculator(8);
    w.TypeInput(2, "400");
    w.ClickInput(3);
    w.ReleaseNumber(5);
    w.ReleaseNumber(0);
    w.ReleaseNumber(0);
    w.ReleaseNumber(0);
    w.ClickDecimal();
    w.ClickPlusMinus();
    w.ClickPlusMinus();
    EXPECT_EQ(w.panel.txtInput[3].text, "5000");
    EXPECT_EQ(w.panel.txtOutput[1].text, "0.");
    EXPECT_EQ(w.panel.Car[4].value, 0.0);
    // "Calculate" does.
    w.ClickCalculate();
    EXPECT_EQ(w.panel.txtOutput[1].text, "380.8");
}

TEST(Keypad, MetricDeckClearanceIsTypedNeverKeypadded) {
    WindowModel w;
    w.ClickMetric();
    w.SelectCalculator(2);
    w.ClickInput(1);
    w.TypeOutput(3, "0.8");
    w.ReleaseNumber(5);
    w.ClickDecimal();
    w.ClickPlusMinus();
    w.FocusInput(6);
    EXPECT_EQ(w.panel.txtOutput[3].text, "0.8");
    EXPECT_EQ(w.panel.txtOutput[3].back, kInputColour);
    EXPECT_EQ(w.panel.txtInput[1].text, "-5");
    EXPECT_EQ(w.CurrentInput, 1);
    // "CE" and "C" reset the output boxes, the deck entry among them, without recolouring it.
    w.ClickCE();
    EXPECT_EQ(w.panel.txtOutput[3].text, "0.");
    EXPECT_EQ(w.panel.txtOutput[3].back, kInputColour);
}

TEST(Keypad, BoxNumbersOutsideOneToSixAreIgnored) {
    WindowModel w;
    w.SelectCalculator(1);
    const auto before = test::Snap(w.panel);
    for (int n : {0, 7, -1}) {
        w.FocusInput(n);
        w.ClickInput(n);
        w.TypeInput(n, "5");
    }
    w.ReleaseNumber(10);
    w.ReleaseNumber(-1);
    EXPECT_EQ(w.CurrentInput, 0);
    EXPECT_EQ(test::Snap(w.panel), before);
}

} // namespace
} // namespace cs
