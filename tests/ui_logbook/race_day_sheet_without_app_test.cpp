// WriteRaceDaySheetPdf in a program that has made no QGuiApplication (the command line's case):
// it makes one for the call on the offscreen platform, whatever DISPLAY says, and the PDF holds
// the car's sheet.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

#include "logbook_test_support.h"
#include "ui/logbook/race_day_sheet.h"

namespace cs {
namespace {

TEST(RaceDaySheetWithoutApp, WritesThePdfWithoutAWindowSystem) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    ::unsetenv("DISPLAY");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = (dir.path() + QStringLiteral("/logbook.sqlite")).toStdString();
    test::SeedNova(path);
    weather::TrackAir air;
    air.temperature = 75;
    air.pressure = 29.80;
    air.humidity = 45;
    const QString pdf = dir.path() + QStringLiteral("/sheet.pdf");
    EXPECT_EQ(logbook::WriteRaceDaySheetPdf(path, "Nova", air, pdf.toStdString()), "");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(5), QByteArray("%PDF-"));
    EXPECT_GT(file.size(), 2000);
    // The application made for the call is gone with it.
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    // A second call makes another.
    EXPECT_EQ(logbook::WriteRaceDaySheetPdf(path, "Nova", air, pdf.toStdString()), "");
}

} // namespace
} // namespace cs
