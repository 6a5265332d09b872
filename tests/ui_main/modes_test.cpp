// Calibration mode with the settings file on disk, and the tutorial, through the real buttons.
#include <QFile>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include "layout_table.h"
#include "main_window_fixture.h"

namespace cs::test {
namespace {

// Shown by txtCalibrationMsg from the click on Command2 until btnNext5 empties it. The comparison
// is exact, so a change of wording or spacing in the program has to be repeated here.
const char* const kIntro =
    "Due to various levels of chassis design, it may be necessary to calibrate the ET and MPH "
    "calculations. Remember, the default settings can always be restored.";

// Runs the window over a settings file in the temporary directory instead of the in-memory store,
// so a test can compare three views of one bar move: the model's position, the results on the
// panel and the bytes on disk.
class CalibrationTest : public MainWindowTest {
protected:
    // The order matters: the base checks that the temporary directory exists, UseIniFile puts the
    // file's path in it, and Open picks the store while it builds the window. With UseIniFile
    // after Open the window would keep the memory store and FileText would find nothing.
    void SetUp() override {
        MainWindowTest::SetUp();
        UseIniFile();
        Open();
    }
    // Reads the disk afresh on each call, so what it returns has really been written. The file is
    // opened without text translation, which leaves the line endings as stored. A file that cannot
    // be opened, for example because nothing has been saved yet, reads as an empty string.
    QString FileText() {
        QFile f(iniPath_);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll());
    }
    // A click on the bar's upper arrow, found through the bar's own style.
    void ClickUpArrow(const QString& bar) {
        auto* b = qobject_cast<QScrollBar*>(widget(bar));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible());
        // QScrollBar keeps its own way of filling a style option protected, so the option is built
        // by hand. initFrom copies only the general widget state; the orientation, range, value
        // and steps must follow, or the style would work out the arrow for a different bar.
        QStyleOptionSlider opt;
        opt.initFrom(b);
        opt.orientation = Qt::Vertical;
        opt.minimum = b->minimum();
        opt.maximum = b->maximum();
        opt.sliderPosition = opt.sliderValue = b->value();
        opt.singleStep = b->singleStep();
        opt.pageStep = b->pageStep();
        opt.subControls = QStyle::SC_All;
        // SubLine is the arrow that takes one single step off the widget's value, which on a
        // vertical bar is the upper one.
        const QRect up =
            b->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSubLine, b);
        // A style that draws no arrows fails here instead of sending the click to the groove. The
        // minimum height also keeps the centre off the origin: an arrow covering rows 0 to 3 has
        // its centre at row 1. Click takes a null point (0, 0) to mean the middle of the widget.
        ASSERT_TRUE(up.isValid() && up.height() >= 4) << "no up arrow on " << bar.toStdString();
        // The arrow is at the top end of the bar.
        ASSERT_LT(up.center().y(), b->height() / 4);
        Click(bar, up.center());
    }
    // Expects normal mode: Command2 brings up the introduction and btnNext5 replaces it with the
    // bars. In calibration mode the first click would leave the mode instead.
    void StartCalibration() {
        Click(QStringLiteral("Command2"));
        Click(QStringLiteral("btnNext5"));
    }
};

// Follows one whole calibration: introduction, bars, a calculation, one step of a bar, and
// Finished. The results before and after the step show that the first bar acts on the first output
// and leaves the second alone.
TEST_F(CalibrationTest, OneClickUpStoresTheFactorAndRecalculatesTheQuarterMile) {
    Click(QStringLiteral("Command2"));
    EXPECT_TRUE(visible(QStringLiteral("txtHelpTitle")));
    EXPECT_EQ(text(QStringLiteral("txtHelpTitle")), QStringLiteral("Calibration Mode"));
    EXPECT_EQ(text(QStringLiteral("txtCalibrationMsg")), QString::fromLatin1(kIntro));
    EXPECT_FALSE(visible(QStringLiteral("CalcSelet1")));
    EXPECT_FALSE(visible(QStringLiteral("VScroll1")));
    Click(QStringLiteral("btnNext5"));
    for (int b = 1; b <= 4; ++b) {
        EXPECT_TRUE(visible(QStringLiteral("VScroll%1").arg(b))) << b;
        EXPECT_TRUE(visible(QStringLiteral("txtLabel%1").arg(b))) << b;
    }
    // The caption runs down the narrow bar one character to a line; the empty line stands for the
    // space between "1/4" and "ET".
    EXPECT_EQ(text(QStringLiteral("txtLabel1")), QStringLiteral("1\n/\n4\n\nE\nT"));
    EXPECT_FALSE(visible(QStringLiteral("btnNext5")));
    EXPECT_TRUE(visible(QStringLiteral("btnNext6")));
    EXPECT_TRUE(visible(QStringLiteral("btnNext7")));
    EXPECT_EQ(text(QStringLiteral("txtCalibrationMsg")), QString());
    EXPECT_EQ(text(QStringLiteral("lblInput2")), QStringLiteral("HP"));
    EXPECT_EQ(text(QStringLiteral("lblInput3")), QStringLiteral("Weight"));
    EXPECT_EQ(text(QStringLiteral("txtInput2")), QStringLiteral("0."));
    EXPECT_EQ(text(QStringLiteral("txtOutput1")), QStringLiteral("0."));

    Type(QStringLiteral("txtInput2"), QStringLiteral("500"));
    Type(QStringLiteral("txtInput3"), QStringLiteral("3000"));
    Click(QStringLiteral("btnCalculate"));
    EXPECT_EQ(text(QStringLiteral("txtOutput1")), QStringLiteral("11.12 @ 121"));
    EXPECT_EQ(text(QStringLiteral("txtOutput2")), QStringLiteral("7.13 @ 96.8"));

    // Both boxes hold numbers by now, so this first move already counts and is stored, unlike a
    // move over empty boxes.
    ClickUpArrow(QStringLiteral("VScroll1"));
    // One arrow click is a step of 5 from the default 10000.
    EXPECT_EQ(model().VScroll[1].position, 10005);
    // The value fills a 20-character field: a leading space, five digits and 14 spaces. The
    // padding is part of what is checked, while either line ending is accepted.
    EXPECT_TRUE(FileText().contains(QStringLiteral("etfactor= 10005              \r\n")) ||
                FileText().contains(QStringLiteral("etfactor= 10005              \n")))
        << FileText().toStdString();
    // Calculate has not been clicked again: moving the bar recalculates by itself.
    EXPECT_EQ(text(QStringLiteral("txtOutput1")), QStringLiteral("11.13 @ 121"));
    EXPECT_EQ(text(QStringLiteral("txtOutput2")), QStringLiteral("7.13 @ 96.8"));

    Click(QStringLiteral("btnNext6")); // Finished
    for (int n = 1; n <= kCalculatorCount; ++n)
        EXPECT_TRUE(visible(QStringLiteral("CalcSelet%1").arg(n))) << n;
    for (const char* c :
         {"VScroll1", "txtLabel1", "btnNext6", "btnNext7", "txtHelpTitle", "txtCalibrationMsg"})
        EXPECT_FALSE(visible(QString::fromLatin1(c))) << c;
    // The panel keeps showing the ET from Power results.
    EXPECT_EQ(text(QStringLiteral("txtOutput1")), QStringLiteral("11.13 @ 121"));
}

// Boxes still showing "0." count as empty. The first move then only fills in 500 and 3000, and the
// second is the first to reach the file.
TEST_F(CalibrationTest, AFirstMoveWithEmptyBoxesPutsTheSampleInputsAndStoresNothing) {
    StartCalibration();
    ClickUpArrow(QStringLiteral("VScroll2"));
    EXPECT_EQ(text(QStringLiteral("txtInput2")), QStringLiteral("500"));
    EXPECT_EQ(text(QStringLiteral("txtInput3")), QStringLiteral("3000"));
    EXPECT_FALSE(FileText().contains(QStringLiteral("mphfactor"))) << FileText().toStdString();
    ClickUpArrow(QStringLiteral("VScroll2"));
    // The stored value is 10010, not 10005: the first click did move the bar from 10000 to 10005,
    // it just was not written.
    EXPECT_TRUE(FileText().contains(QStringLiteral("mphfactor= 10010"))) << FileText().toStdString();
}

TEST_F(CalibrationTest, RestoreDefaultsWritesAllFourKeysAndReturnsToNormal) {
    StartCalibration();
    ClickUpArrow(QStringLiteral("VScroll1"));
    ClickUpArrow(QStringLiteral("VScroll1"));
    // The first click fills in the sample inputs and the second stores, so the file holds a
    // changed factor before the restore. Without that the test could not tell restoring from doing
    // nothing.
    ASSERT_EQ(model().VScroll[1].position, 10010);
    Click(QStringLiteral("btnNext7"));
    const QString file = FileText();
    // All four keys are expected although only the first bar was moved. The "= " straight after
    // the name keeps the etfactor8 line from passing for etfactor.
    for (const char* k : {"etfactor", "etfactor8", "mphfactor", "mphfactor8"})
        EXPECT_TRUE(file.contains(QStringLiteral("%1= 10000              ").arg(QString::fromLatin1(k))))
            << k << "\n"
            << file.toStdString();
    // The widget counts the other way round from the model: Qt's upper arrow lowers the value
    // while the factor rises, so the value is 20000 minus the position. At 10005 the bar would
    // stand at 9995.
    EXPECT_EQ(qobject_cast<QScrollBar*>(widget(QStringLiteral("VScroll1")))->value(), 20000 - 10000);
    EXPECT_TRUE(visible(QStringLiteral("CalcSelet1")));
    EXPECT_FALSE(visible(QStringLiteral("VScroll1")));
}

// Command2 works as a switch: with the bars showing it ends the mode just as Finished does.
TEST_F(CalibrationTest, CalibrationButtonAgainReturnsToNormal) {
    StartCalibration();
    Click(QStringLiteral("Command2"));
    EXPECT_TRUE(visible(QStringLiteral("CalcSelet15")));
    EXPECT_FALSE(visible(QStringLiteral("VScroll4")));
    EXPECT_FALSE(visible(QStringLiteral("btnNext6")));
}

// The tutorial: the message and the buttons of each step.
struct Step {
    const char* click; // the button that leads into the step
    // Compared in full and read as Latin-1. The pieces are joined by the compiler, so the space
    // ending each one is part of the text.
    const char* message;
    // The one button of btnNext1 to btnNext4 that may show in this step.
    const char* shownButton;
    // Whether txtLegend1 shows in this step.
    bool legend;
};

// The rows must stay in order, since each one clicks the button that the row before it showed. The
// last row's btnNext4 has no row of its own because clicking it leaves the tutorial.
const Step kSteps[] = {
    {"btnCalibration",
     "In this Tutorial, we will work thru the ET from Power Calculation. Press the 'ET from Power' Button "
     "Below to "
     "Continue.",
     "btnNext1", false},
    {"btnNext1",
     "Notice the Calculator Display Above and Gauges below have Changed. Using Your Mouse, Select Each Input "
     "Box "
     "Above to Enter Your Data.",
     "btnNext2", true},
    {"btnNext2",
     "The Mouse can also be used to Enter Data (Advanced Version Only). On the HP Input Gauge with Yellow "
     "Border, "
     "Using the Left Mouse Button Drag the Needle to a New HP.",
     "btnNext3", false},
    {"btnNext3",
     "All Other Calculations Follow the Same Format. Press the Finished Button Below to Return to Normal "
     "Program "
     "Operation.",
     "btnNext4", false},
};

TEST_F(MainWindowTest, TutorialStepsThroughToNormalOperation) {
    Open();
    for (const Step& s : kSteps) {
        // Names the step in each failure message, as the same checks run for every row.
        SCOPED_TRACE(s.click);
        Click(QString::fromLatin1(s.click));
        EXPECT_TRUE(visible(QStringLiteral("txtHelpTitle")));
        EXPECT_EQ(text(QStringLiteral("txtHelpTitle")), QStringLiteral("Help Mode"));
        EXPECT_TRUE(visible(QStringLiteral("txtHelpMsg")));
        EXPECT_EQ(text(QStringLiteral("txtHelpMsg")), QString::fromLatin1(s.message));
        for (int k = 1; k <= 4; ++k) {
            const QString b = QStringLiteral("btnNext%1").arg(k);
            EXPECT_EQ(visible(b), b == QLatin1String(s.shownButton)) << b.toStdString();
        }
        EXPECT_EQ(visible(QStringLiteral("txtLegend1")), s.legend);
        if (s.legend) {
            EXPECT_EQ(text(QStringLiteral("txtLegend1")), QStringLiteral("Input Box"));
            EXPECT_EQ(InsideColour(widget(QStringLiteral("txtLegend1"))), QColor(255, 255, 192));
        }
        for (int n = 1; n <= kCalculatorCount; ++n)
            EXPECT_FALSE(visible(QStringLiteral("CalcSelet%1").arg(n))) << n;
    }
    EXPECT_EQ(text(QStringLiteral("btnNext4")), QStringLiteral("Finished"));
    // The panel shows ET from Power, and it works during the tutorial.
    EXPECT_EQ(model().SelectedCalc(), 10);
    Type(QStringLiteral("txtInput2"), QStringLiteral("500"));
    Type(QStringLiteral("txtInput3"), QStringLiteral("3000"));
    Click(QStringLiteral("btnCalculate"));
    EXPECT_EQ(text(QStringLiteral("txtOutput1")), QStringLiteral("11.12 @ 121"));

    Click(QStringLiteral("btnNext4"));
    for (int n = 1; n <= kCalculatorCount; ++n)
        EXPECT_TRUE(visible(QStringLiteral("CalcSelet%1").arg(n))) << n;
    for (const char* c :
         {"txtHelpTitle", "txtHelpMsg", "txtLegend1", "btnNext1", "btnNext2", "btnNext3", "btnNext4"})
        EXPECT_FALSE(visible(QString::fromLatin1(c))) << c;
    EXPECT_EQ(text(QStringLiteral("txtOutput1")), QStringLiteral("11.12 @ 121"));
}

// Command2 pressed in the tutorial goes back to normal operation and does not go on into
// calibration, which btnNext5 staying hidden shows.
TEST_F(MainWindowTest, CalibrationDuringTheTutorialEndsTheTutorialOnly) {
    Open();
    Click(QStringLiteral("btnCalibration"));
    Click(QStringLiteral("btnNext1"));
    Click(QStringLiteral("Command2"));
    EXPECT_TRUE(visible(QStringLiteral("CalcSelet1")));
    EXPECT_FALSE(visible(QStringLiteral("txtHelpTitle")));
    EXPECT_FALSE(visible(QStringLiteral("btnNext5")));
    EXPECT_FALSE(visible(QStringLiteral("txtLegend1")));
}

} // namespace
} // namespace cs::test

namespace cs::test {
namespace {

// The wrapped text of a message box ends above the top of a button standing over the box.
void ExpectTextAbove(MainWindowTest& t, QLabel* box, QWidget* button) {
    ASSERT_TRUE(box->isVisible());
    ASSERT_TRUE(button->isVisible());
    const int padding = 6;
    // Measures the text as the label would wrap it, in the box's width less the padding on both
    // sides. The height of 10000 is only room enough for the text to grow downwards.
    const QRect text = QFontMetrics(box->font())
                           .boundingRect(QRect(0, 0, box->width() - 2 * padding, 10000),
                                         Qt::TextWordWrap | Qt::AlignHCenter, box->text());
    // Both y values count from the widget's own parent, so the box and the button must share one.
    // A box at 100 with text 60 high ends at 166, and the button may start there or lower.
    EXPECT_LE(box->y() + padding + text.height(), button->y())
        << box->objectName().toStdString() << " runs under " << button->objectName().toStdString() << " at "
        << box->window()->width() << " wide";
    (void)t;
}

// Every line of a bar's caption fits in its box.
void ExpectCaptionFits(QLabel* l) {
    // Empty lines count too: the caption "1/4 ET" has five line breaks and so needs six lines.
    const int lines = l->text().count(QLatin1Char('\n')) + 1;
    EXPECT_LE(lines * QFontMetrics(l->font()).height(), l->height())
        << l->objectName().toStdString() << " at " << l->window()->width() << " wide";
}

// The boxes of the two modes are drawn in the colours the model gives them; the title's red is the
// deep one white text is legible on.
TEST_F(MainWindowTest, ModeBoxesAreDrawnInTheModelsColours) {
    Open();
    auto expectModelColour = [this](const char* name, const Control& c) {
        SCOPED_TRACE(name);
        QWidget* box = widget(QString::fromLatin1(name));
        ASSERT_TRUE(box->isVisible());
        EXPECT_EQ(InsideColour(box), ToQColor(c.back));
    };
    Click(QStringLiteral("btnCalibration"));
    Click(QStringLiteral("btnNext1"));
    expectModelColour("txtHelpTitle", model().txtHelpTitle);
    // The check against the model would still pass if the model's own colour changed, so the red
    // is also pinned to fixed numbers.
    EXPECT_EQ(InsideColour(widget(QStringLiteral("txtHelpTitle"))), QColor(204, 0, 0));
    expectModelColour("txtHelpMsg", model().txtHelpMsg);
    expectModelColour("txtLegend1", model().txtLegend1);
    // The tutorial is finished step by step because Command2 would only end it; from normal mode
    // the next click on it enters calibration.
    Click(QStringLiteral("btnNext2"));
    Click(QStringLiteral("btnNext3"));
    Click(QStringLiteral("btnNext4"));

    Click(QStringLiteral("Command2"));
    expectModelColour("txtHelpTitle", model().txtHelpTitle);
    expectModelColour("txtCalibrationMsg", model().txtCalibrationMsg);
    Click(QStringLiteral("btnNext5"));
    expectModelColour("txtLabel1", model().txtLabel[1]);
    expectModelColour("txtLabel2", model().txtLabel[2]);
    expectModelColour("txtLabel3", model().txtLabel[3]);
    expectModelColour("txtLabel4", model().txtLabel[4]);
}

// The parameter is the size of the area below the menu bar, not of the whole window.
class ModeLookTest : public MainWindowTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(ModeLookTest, MessagesStayAboveTheStepButtonsAndBarCaptionsFit) {
    Open();
    // The sizes are those of the designed layout's area (at its own size, half as large again, and
    // squeezed); the menu bar stands above it.
    const QSize size = GetParam() + QSize(0, w().menuBar()->height());
    w().resize(size);
    // The window system may apply a new size late or adjust it. Measuring before it has arrived
    // would test the old layout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w().size() == size; }))
        << "waited for w().size() == " << size.width() << " x " << size.height();
    // Both labels exist while hidden, so they can be fetched once here; ExpectTextAbove checks
    // that each is visible when it is measured.
    auto* help = qobject_cast<QLabel*>(widget(QStringLiteral("txtHelpMsg")));
    auto* cal = qobject_cast<QLabel*>(widget(QStringLiteral("txtCalibrationMsg")));
    Click(QStringLiteral("btnCalibration"));
    ExpectTextAbove(*this, help, widget(QStringLiteral("btnNext1")));
    Click(QStringLiteral("btnNext1"));
    ExpectTextAbove(*this, help, widget(QStringLiteral("btnNext2")));
    // The legend is a label, but it stands over the message box like the step button does, so the
    // text must end above it as well.
    ExpectTextAbove(*this, help, widget(QStringLiteral("txtLegend1")));
    Click(QStringLiteral("btnNext2"));
    ExpectTextAbove(*this, help, widget(QStringLiteral("btnNext3")));
    Click(QStringLiteral("btnNext3"));
    ExpectTextAbove(*this, help, widget(QStringLiteral("btnNext4")));
    Click(QStringLiteral("btnNext4"));
    Click(QStringLiteral("Command2"));
    ExpectTextAbove(*this, cal, widget(QStringLiteral("btnNext5")));
    Click(QStringLiteral("btnNext5"));
    for (int b = 1; b <= 4; ++b)
        ExpectCaptionFits(qobject_cast<QLabel*>(widget(QStringLiteral("txtLabel%1").arg(b))));
}

// The second size is 1.5 times the first both ways: 879 is 586 times 1.5, and dividing the height
// by 10 instead of 15 gives the same ratio.
INSTANTIATE_TEST_SUITE_P(Sizes, ModeLookTest,
                         ::testing::Values(QSize(586, kClientHeightTwips / 15),
                                           QSize(879, kClientHeightTwips / 10), QSize(700, 450)),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, hence a plain x, as in 700x450.
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

} // namespace
} // namespace cs::test
