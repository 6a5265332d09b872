// Where the screen cannot be read (here Qt's offscreen platform), the capture is the client area.
#include "print_test_support.h"
#include "ui/print/window_printing.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

TEST(GrabWindowWithoutScreen, TakesTheClientAreaOfAShownWindow) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    SampleWindow window({300, 200});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const Picture picture = cs::print::GrabWindow(&window);
    ASSERT_EQ(picture.image().size(), QSize(300, 200));
    EXPECT_TRUE(allPixels(picture.image(), QRect(0, 100, 4, 4), kNavy, 8));
}
