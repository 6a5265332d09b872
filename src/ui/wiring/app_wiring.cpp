#include "ui/wiring/app_wiring.h"

#include <QCoreApplication>
#include <QFile>
#include <QObject>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/cli/calc_command.h"
#include "core/cli/load_command.h"
#include "core/datafile/data_file.h"
#include "platform/paths.h"
#include "ui/files/file_chooser_window.h"
#include "ui/help/chtmlhelp.h"
#include "ui/help/help_location.h"
#include "ui/mainwindow/main_window.h"
#include "ui/print/print_export_commands.h"
#include "ui/skin/skin.h"

namespace cs {
namespace {

constexpr const char* kUsage =
    "Usage: cranksmith                 start the calculator window\n"
    "       cranksmith calc CALCULATOR [--metric] [--option optqtr|opteight|Option1]\n"
    "                  [--deck-clearance TEXT] [--factors ET,MPH,ET8,MPH8] [--save FILE]\n"
    "                  [--json] [--] [INPUT ...]\n"
    "                                  one calculation without a window\n"
    "       cranksmith load FILE [--metric] [--json]\n"
    "                                  a saved data file's calculator and results\n"
    "       cranksmith --version | --help\n"
    "`cranksmith calc --help` lists the calculators and their inputs.\n";

// What the main window's buttons open, made when first needed and owned by the main window, so
// closing the main window also closes the help viewer it opened.
class ProgramWindows : public QObject {
public:
    explicit ProgramWindows(MainWindow& window) : QObject(&window), window_(window) {}
    ~ProgramWindows() override { help_.reset(); }

    void showHelp() {
        if (!help_)
            help_ = std::make_unique<cranksmith::help::CHTMLHelp>(
                cranksmith::help::helpFileForProgram(QCoreApplication::applicationDirPath()));
        help_->ShowContents(nullptr);
    }

    PrintExportCommands& printExport() {
        if (!printExport_)
            printExport_ = std::make_unique<PrintExportCommands>(&window_);
        return *printExport_;
    }

    void save() {
        WindowModel& model = window_.model();
        FileChooserWindow w(
            FileChooserWindow::Mode::Save, DataFolder(),
            [&model](const QString& path) {
                return QString::fromStdString(SaveDataFile(QFile::encodeName(path).toStdString(),
                                                           model.SelectedCalc(), model.InputTexts(),
                                                           ShownInputCaptions(model)));
            },
            SkinStyleSheet(), &window_);
        w.exec();
        window_.activateModel();
    }

    void load() {
        std::optional<DataFileContents> loaded;
        FileChooserWindow w(
            FileChooserWindow::Mode::Load, DataFolder(),
            [&loaded](const QString& path) {
                LoadResult r = LoadDataFile(QFile::encodeName(path).toStdString());
                if (!r.contents)
                    return QString::fromStdString(r.error); // the panel stays as it was
                loaded = std::move(r.contents);
                return QString();
            },
            SkinStyleSheet(), &window_);
        if (w.exec() == QDialog::Accepted && loaded) {
            window_.model().ApplyLoadedFile(loaded->calculator, loaded->inputs);
            window_.syncFromModel();
        }
        // The main window is active again: its activation recalculates.
        window_.activateModel();
    }

private:
    MainWindow& window_;
    std::unique_ptr<cranksmith::help::CHTMLHelp> help_;
    std::unique_ptr<PrintExportCommands> printExport_;
};

} // namespace

std::optional<int> RunCommandLine(int argc, char** argv) {
    if (argc < 2)
        return std::nullopt;
    const std::string first = argv[1];
    const std::vector<std::string> rest(argv + 2, argv + argc);
    if (first == "calc")
        return RunCalcCommand(rest, std::cout, std::cerr);
    if (first == "load")
        return RunLoadCommand(rest, std::cout, std::cerr);
    if (first == "--version") {
        std::cout << "cranksmith " << CRANKSMITH_VERSION << "\n";
        return 0;
    }
    if (first == "--help" || first == "-h") {
        std::cout << "Cranksmith Calculator " << CRANKSMITH_VERSION
                  << ": engine and drag-racing calculators for hot-rod enthusiasts.\n"
                  << kUsage;
        return 0;
    }
    // Anything else is left to Qt (for example -platform offscreen).
    return std::nullopt;
}

void WireMainWindow(MainWindow& window) {
    auto* windows = new ProgramWindows(window);
    window.onHelp = [windows] { windows->showHelp(); };
    window.onPrint = [windows] { windows->printExport().Print(); };
    window.onExport = [windows] { windows->printExport().Export(); };
    window.onSave = [windows] { windows->save(); };
    window.onLoad = [windows] { windows->load(); };
}

} // namespace cs
