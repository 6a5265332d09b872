// Capturing the window as it is on the screen, frame and title bar included.
#include "print_test_support.h"
#include "ui/print/window_printing.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The two colours are far enough apart that the tolerance of 8 used below cannot confuse them.
const QColor kLeftColour(0, 0, 255);
const QColor kRightColour(0, 160, 0);

// Blue on its left half, green on its right half.
class TwoColourWindow : public QWidget {
public:
    TwoColourWindow() {
        setFixedSize(400, 300);
        // QPalette made from one colour uses it for the window background too. showOnScreen()
        // waits for that colour near the left edge, which is where paintEvent() puts it.
        setPalette(QPalette(kLeftColour));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width() / 2, height()), kLeftColour);
        // The right half takes what integer division leaves over, so an odd width would not leave
        // an unpainted column.
        painter.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), kRightColour);
    }
};

} // namespace

TEST(GrabWindow, TakesTheWholeWindowWithTitleBarAndFrameAtItsOuterSize) {
    SampleWindow window({600, 420});
    ASSERT_TRUE(showOnScreen(window));
    // Read only after showOnScreen(), which waits for the frame; before that the outer size would
    // still be the client size.
    const QRect frame = window.frameGeometry();
    ASSERT_GT(frame.height(), window.height()) << "the window manager should have added a title bar";

    const Picture picture = cs::print::GrabWindow(&window);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), frame.width());
    EXPECT_EQ(picture.height(), frame.height());

    // The picture starts at the corner of the frame, so client positions have to be shifted by
    // this offset. It also gives the height of the title bar; the strip checked there is at least
    // one pixel high, because allPixels() answers true for an empty area.
    const QPoint client = clientOffset(window);
    EXPECT_TRUE(allPixels(picture.image(), QRect(client + QPoint(2, 60), QSize(4, 4)), kNavy, 8));
    // The title bar is the window manager's, not our navy client area.
    EXPECT_FALSE(allPixels(picture.image(), QRect(client.x() + 2, 0, 4, std::max(1, client.y())), kNavy, 8));
}

TEST(GrabWindow, FollowsWhatTheWindowShowsAtTheMomentOfCapture) {
    SampleWindow window;
    ASSERT_TRUE(showOnScreen(window));
    const Picture before = cs::print::GrabWindow(&window);
    window.result()->setText(QStringLiteral("Horsepower: 999.9 and something much longer"));
    // Nothing waits for the new text to reach the screen, so the capture itself must include the
    // pending repaint. The window has a fixed size, so only the content may differ.
    const Picture after = cs::print::GrabWindow(&window);
    EXPECT_EQ(before.image().size(), after.image().size());
    EXPECT_NE(before.image(), after.image());
}

// clientOnly chooses what the coordinates count from, the client area or the whole window with its
// frame; fromRight chooses the half to copy from.
struct AreaCase {
    const char* name;
    bool clientOnly;
    bool fromRight;
    QColor expected;
};

void PrintTo(const AreaCase& c, std::ostream* out) {
    *out << c.name;
}

class GrabWindowAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(GrabWindowAreaTest, CopiesTheRectangleOfTheClientAreaOrOfTheWholeWindow) {
    const AreaCase& c = GetParam();
    TwoColourWindow window;
    ASSERT_TRUE(showOnScreen(window));
    // showOnScreen() has only seen the left colour, so the right half is awaited separately.
    ASSERT_TRUE(waitForScreenColour(window.mapToGlobal(QPoint(window.width() - 3, 3)), kRightColour));

    // In whole-window coordinates the client area starts below the title bar and inside the border.
    const QPoint origin = c.clientOnly ? QPoint(0, 0) : clientOffset(window);
    // From the right this is 400 - 30 = 370 client pixels, plus the border when counting from the
    // frame. The 30 pixel strip then lies wholly in one half, so a single colour is expected
    // throughout.
    const int left = origin.x() + (c.fromRight ? window.width() - 30 : 0);
    const Picture picture = cs::print::GrabWindowArea(&window, c.clientOnly, left, origin.y(), 30, 20);
    ASSERT_EQ(picture.image().size(), QSize(30, 20));
    EXPECT_TRUE(allPixels(picture.image(), picture.image().rect(), c.expected, 8));
}

// Both ways of counting must give the same colours, since the offset cancels out the frame.
INSTANTIATE_TEST_SUITE_P(Areas, GrabWindowAreaTest,
                         ::testing::Values(AreaCase{"ClientLeft", true, false, kLeftColour},
                                           AreaCase{"ClientRight", true, true, kRightColour},
                                           AreaCase{"WindowLeft", false, false, kLeftColour},
                                           AreaCase{"WindowRight", false, true, kRightColour}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GrabWindow, DrawsTheClientAreaOfAWindowThatIsNotOnTheScreen) {
    // The window is never shown, so it has no frame and the picture has the client size. The
    // colour is therefore probed without clientOffset().
    SampleWindow window({320, 200});
    const Picture picture = cs::print::GrabWindow(&window);
    ASSERT_EQ(picture.image().size(), QSize(320, 200));
    EXPECT_TRUE(allPixels(picture.image(), QRect(2, 80, 4, 4), kNavy, 8));
}

TEST(GrabWindow, GivesANullPictureWhenThereIsNothingToCapture) {
    SampleWindow window;
    EXPECT_TRUE(cs::print::GrabWindow(nullptr).isNull());
    // The last two numbers are width and height: a zero width or a negative height gives a null
    // picture, as does a missing window.
    EXPECT_TRUE(cs::print::GrabWindowArea(&window, true, 0, 0, 0, 10).isNull());
    EXPECT_TRUE(cs::print::GrabWindowArea(&window, true, 0, 0, 10, -1).isNull());
}
