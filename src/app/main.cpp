// cranksmith: the window program, and `cranksmith calc ...` for one calculation without a window.
#include <QApplication>
#include <QDir>
#include <memory>

#include "core/settings/ini_settings_file.h"
#include "platform/paths.h"
#include "ui/mainwindow/main_window.h"
#include "ui/wiring/app_wiring.h"

int main(int argc, char** argv) {
    if (const auto code = cs::RunCommandLine(argc, argv))
        return *code;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cranksmith Calculator"));
    QApplication::setOrganizationName(QStringLiteral("Cranksmith"));
    QApplication::setApplicationVersion(QStringLiteral(CRANKSMITH_VERSION));

    cs::IniSettingsFile settings(QDir::toNativeSeparators(cs::SettingsFilePath()).toStdString());
    cs::MainWindow window(&settings);
    cs::WireMainWindow(window);
    QObject::connect(&window, &cs::MainWindow::quitRequested, &app, [] { QCoreApplication::exit(0); });
    window.show();
    return app.exec();
}
