// Input entry through the real keypad, boxes and keyboard.
#include <QPushButton>

#include "main_window_fixture.h"

namespace cs::test {
namespace {

// Drives calculator entry with real mouse and key events and checks the texts, box colours and
// gauges that follow. A click on an input box empties it, turns it white and makes it the target
// of the keypad; the other boxes keep the input colour. Each box accepts one decimal point,
// tracked by a flag apart from the text, which is why several key cases look odd at first. Results
// change on Calculate or on a clearing key, not while digits are entered.
const QColor kInput(255, 255, 192), kWhite(255, 255, 255);

TEST_F(MainWindowTest, KeypadAndKeyboardEntryThenCalculateHorsepower) {
    Open();
    Select(8);
    EXPECT_EQ(text(QStringLiteral("lblInput2")), QStringLiteral("Torque"));

    Click(QStringLiteral("txtInput2"));
    // The click alone removes the "0.", so the first digit starts a new number.
    EXPECT_EQ(text(QStringLiteral("txtInput2")), QString());
    EXPECT_EQ(InsideColour(widget(QStringLiteral("txtInput2"))), kWhite);
    EXPECT_EQ(InsideColour(widget(QStringLiteral("txtInput3"))), kInput);
    PressDigits(QStringLiteral("450"));
    EXPECT_EQ(text(QStringLiteral("txtInput2")), QStringLiteral("450"));
    EXPECT_EQ(InsideColour(widget(QStringLiteral("txtInput2"))), kWhite);

    Type(QStringLiteral("txtInput3"), QStringLiteral("5500"));
    EXPECT_EQ(text(QStringLiteral("txtInput3")), QStringLiteral("5500"));
    EXPECT_EQ(InsideColour(widget(QStringLiteral("txtInput3"))), kWhite);
    // Only the box being edited is white; moving on gives the previous one its input colour back.
    EXPECT_EQ(InsideColour(widget(QStringLiteral("txtInput2"))), kInput);

    Click(QStringLiteral("btnCalculate"));
    EXPECT_EQ(text(QStringLiteral("txtOutput1")), QStringLiteral("471.2"));
    // The first gauge counts RPM in thousands: 5500 reads 5.5.
    EXPECT_DOUBLE_EQ(w().gauge(1)->value(), 5.5);
    EXPECT_DOUBLE_EQ(w().gauge(3)->value(), 450);
    EXPECT_DOUBLE_EQ(w().gauge(4)->value(), 471.2);
}

TEST_F(MainWindowTest, ADigitIsEnteredOnTheReleaseOfAnyMouseButtonButNotFromTheKeyboard) {
    Open();
    Select(8);
    Click(QStringLiteral("txtInput2"));
    auto* seven = qobject_cast<QPushButton*>(widget(QStringLiteral("Number7")));
    // Press and release are sent separately to show which of the two enters the digit.
    QTest::mousePress(seven, Qt::LeftButton, Qt::NoModifier, seven->rect().center());
    EXPECT_EQ(text(QStringLiteral("txtInput2")), QString()) << "entered on the press";
    QTest::mouseRelease(seven, Qt::LeftButton, Qt::NoModifier, seven->rect().center());
    EXPECT_EQ(text(QStringLiteral("txtInput2")), QStringLiteral("7"));
    Key(QStringLiteral("Number2"), Qt::RightButton);
    EXPECT_EQ(text(QStringLiteral("txtInput2")), QStringLiteral("72"));
    // The keypad keeps the focus in the box being edited.
    EXPECT_TRUE(edit(QStringLiteral("txtInput2"))->hasFocus());

    // A digit key activated from the keyboard enters nothing.
    seven->setFocus(Qt::OtherFocusReason);
    // The space bar and click() both emit clicked() without a mouse release, so connecting the
    // digits to clicked() would break this.
    QTest::keyClick(seven, Qt::Key_Space);
    seven->click();
    EXPECT_EQ(text(QStringLiteral("txtInput2")), QStringLiteral("72"));
}

// A sequence of keypad presses after clicking into txtInput2 of Horsepower, and what the boxes hold.
struct KeyCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    const char* keys; // digits, '.', '~' for +/-, 'C', 'E' for CE, '2'/'3' after '@' clicks that box
    const char* input2;
    const char* input3;
    const char* output1;
};

// Runs one key sequence for each KeyCase, starting from a calculated Horsepower panel with 400,
// 5000 and 380.8.
class KeypadTest : public MainWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeypadTest, Keys) {
    const KeyCase& c = GetParam();
    Open();
    Select(8);
    // A result first, so that the clearing keys have outputs to clear.
    Type(QStringLiteral("txtInput3"), QStringLiteral("5000"));
    Type(QStringLiteral("txtInput2"), QStringLiteral("400"));
    Click(QStringLiteral("btnCalculate"));
    ASSERT_EQ(text(QStringLiteral("txtOutput1")), QStringLiteral("380.8"));
    // Empties box 2 and makes it the current one, so each sequence starts from an empty box with a
    // point allowed.
    Click(QStringLiteral("txtInput2"));
    for (const char* k = c.keys; *k; ++k) {
        switch (*k) {
        case '.':
            Click(QStringLiteral("btnDecimal"));
            break;
        case '~':
            Click(QStringLiteral("PlusMinus"));
            break;
        case 'C':
            Click(QStringLiteral("btnC"));
            break;
        case 'E':
            Click(QStringLiteral("btnCE"));
            break;
        case '@':
            // Takes the box number as well, so '@' must never be the last character: the loop
            // would step past the end of the string.
            ++k;
            Click(QStringLiteral("txtInput%1").arg(*k));
            break;
        default:
            Key(QStringLiteral("Number%1").arg(*k));
            break;
        }
    }
    EXPECT_EQ(text(QStringLiteral("txtInput2")), QString::fromUtf8(c.input2));
    EXPECT_EQ(text(QStringLiteral("txtInput3")), QString::fromUtf8(c.input3));
    EXPECT_EQ(text(QStringLiteral("txtOutput1")), QString::fromUtf8(c.output1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeypadTest,
    ::testing::Values(KeyCase{"OnePointPerBox", "1.5.0", "1.50", "5000", "380.8"},
                      KeyCase{"SignReformsTheText", "1.50~", "-1.5", "5000", "380.8"},
                      KeyCase{"SignTwiceKeepsTheFlag", "2.~~.", "2", "5000", "380.8"},
                      KeyCase{"ClickingTheBoxAgainAllowsAPoint", "2.@2.5", ".5", "5000", "380.8"},
                      KeyCase{"ClearAllLeavesTheCurrentBoxEmpty", "12C", "", "0.", "0."},
                      KeyCase{"ClearAllResetsThePointFlag", "1.C3.", "3.", "0.", "0."},
                      KeyCase{"ClearEntryOnlyTheCurrentBox", "12E", "", "5000", "0."},
                      KeyCase{"ClearEntryKeepsThePointBlocked", "1.E4.", "4", "5000", "0."},
                      KeyCase{"DigitsFollowTheLastClickedBox", "9@38", "9", "8", "380.8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, KeysBeforeAnyBoxWasClickedChangeNoInput) {
    Open();
    Select(1);
    // With no current box even CE has nothing to act on, so the preset 8 in box 3 stays.
    for (const char* k : {"Number5", "btnDecimal", "PlusMinus", "btnCE"})
        Click(QString::fromLatin1(k));
    EXPECT_EQ(text(QStringLiteral("txtInput1")), QStringLiteral("0."));
    EXPECT_EQ(text(QStringLiteral("txtInput3")), QStringLiteral("8"));
    // C needs no current box: it clears the preset too.
    Click(QStringLiteral("btnC"));
    EXPECT_EQ(text(QStringLiteral("txtInput3")), QStringLiteral("0."));
}

TEST_F(MainWindowTest, ANewLayoutKeepsTheKeypadOnTheLastClickedBox) {
    Open();
    Select(1);
    Click(QStringLiteral("txtInput3"));
    Select(7); // "8" in input 3 again
    Key(QStringLiteral("Number5"));
    // The new layout put "8" back without counting as a click, so the digit is added to it instead
    // of starting a new number.
    EXPECT_EQ(text(QStringLiteral("txtInput3")), QStringLiteral("85"));
    EXPECT_EQ(InsideColour(widget(QStringLiteral("txtInput3"))), kWhite);
}

} // namespace
} // namespace cs::test
