// Entry point of the GUI test suites: the QApplication is made only after GoogleTest has read its
// flags, and not at all when the suite is only listed (test discovery runs without a display).
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cranksmith Calculator"));
    return RUN_ALL_TESTS();
}
