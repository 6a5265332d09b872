// Loading the help and print module: where the program finds it, what it does once loaded, and what
// the user is told when it is missing.
#include "ui/wiring/help_print_module.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using cs::HelpPrintModule;
using cs::loadHelpPrintModule;

namespace {

class HelpPrintModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The help collection goes to a test folder, not the user's data folder.
        QStandardPaths::setTestModeEnabled(true);
        mainWindow.setWindowTitle(QStringLiteral("Cranksmith Calculator"));
    }
    void TearDown() override { QStandardPaths::setTestModeEnabled(false); }

    static QWidget* visibleHelpWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("cs::help::HelpWindow") && widget->isVisible())
                return widget;
        return nullptr;
    }

    QWidget mainWindow;
};

TEST_F(HelpPrintModuleTest, LoadsFromTheBuildFolderAndOpensTheManualThere) {
    QString error;
    std::unique_ptr<HelpPrintModule> module =
        loadHelpPrintModule(QStringLiteral(CRANKSMITH_PROGRAM_DIR), &mainWindow, &error);
    ASSERT_NE(module, nullptr) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    ASSERT_EQ(visibleHelpWindow(), nullptr); // loading opens nothing by itself

    module->showHelp();
    QPointer<QWidget> help = visibleHelpWindow();
    ASSERT_NE(help, nullptr);
    module->showHelp(); // a second Help raises the same window
    EXPECT_EQ(visibleHelpWindow(), help.data());

    // The window belongs to the module's object: it goes with it.
    module.reset();
    QApplication::processEvents();
    EXPECT_TRUE(help.isNull() || !help->isVisible());
}

TEST_F(HelpPrintModuleTest, OpensOneGearChartWindowThatFollowsTheUnitChoice) {
    QString error;
    std::unique_ptr<HelpPrintModule> module =
        loadHelpPrintModule(QStringLiteral(CRANKSMITH_PROGRAM_DIR), &mainWindow, &error);
    ASSERT_NE(module, nullptr) << error.toStdString();
    const auto chartWindows = [this] {
        return mainWindow.findChildren<QWidget*>(QStringLiteral("frmGearChart"), Qt::FindDirectChildrenOnly);
    };
    module->followUnits(true); // no window yet: nothing to follow, nothing made
    EXPECT_TRUE(chartWindows().isEmpty());

    module->showGearChart(true);
    ASSERT_EQ(chartWindows().size(), 1);
    QWidget* chart = chartWindows().first();
    EXPECT_TRUE(chart->isVisible());
    const auto cruiseCaption = [chart] {
        for (auto* label : chart->findChildren<QLabel*>())
            if (label->text().startsWith(QStringLiteral("Cr&uise speed")))
                return label->text();
        return QString();
    };
    EXPECT_EQ(cruiseCaption(), QStringLiteral("Cr&uise speed (km/h)"));

    module->followUnits(false);
    EXPECT_EQ(cruiseCaption(), QStringLiteral("Cr&uise speed (mph)"));
    module->showGearChart(false); // a second opening shows the same window
    EXPECT_EQ(chartWindows().size(), 1);
    EXPECT_EQ(chartWindows().first(), chart);
    chart->close();
}

TEST_F(HelpPrintModuleTest, AnInstalledProgramFindsItInItsLibraryFolder) {
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkdir(QStringLiteral("bin")));
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    const QStringList candidates = cs::helpPrintModuleCandidates(bin);
    ASSERT_EQ(candidates.size(), 2);
    EXPECT_EQ(candidates[0], bin + QStringLiteral("/cranksmith-help-print.so"));
    // Inside the prefix, under lib, in a folder of the program's own.
    EXPECT_TRUE(candidates[1].startsWith(prefix.filePath(QStringLiteral("lib"))));
    EXPECT_TRUE(candidates[1].endsWith(QStringLiteral("/cranksmith/cranksmith-help-print.so")));

    ASSERT_TRUE(QDir().mkpath(QFileInfo(candidates[1]).path()));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CRANKSMITH_MODULE_FILE), candidates[1]));
    QString error;
    EXPECT_NE(loadHelpPrintModule(bin, &mainWindow, &error), nullptr) << error.toStdString();
}

TEST_F(HelpPrintModuleTest, AMissingModuleIsAMessageNamingWhereItBelongs) {
    QTemporaryDir empty;
    QString error;
    EXPECT_EQ(loadHelpPrintModule(empty.path(), &mainWindow, &error), nullptr);
    EXPECT_TRUE(
        error.contains(QDir::toNativeSeparators(empty.filePath(QStringLiteral("cranksmith-help-print.so")))))
        << error.toStdString();
    EXPECT_TRUE(error.startsWith(QStringLiteral("The help and printing module"))) << error.toStdString();
}

TEST_F(HelpPrintModuleTest, AFileThatIsNoModuleIsAnErrorNotACrash) {
    QTemporaryDir folder;
    QFile fake(folder.filePath(QStringLiteral("cranksmith-help-print.so")));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a shared library");
    fake.close();
    QString error;
    EXPECT_EQ(loadHelpPrintModule(folder.path(), &mainWindow, &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
