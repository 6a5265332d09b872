#include "ui/wiring/app_wiring.h"

#include <QCoreApplication>
#include <QFile>
#include <QObject>
#include <memory>

#include "core/cli/load_command.h"
#include "core/datafile/data_file.h"
#include "core/datafile/data_file_window.h"
#include "platform/paths.h"
#include "ui/files/file_chooser_window.h"
#include "ui/help/chtmlhelp.h"
#include "ui/help/help_location.h"
#include "ui/mainwindow/main_window.h"
#include "ui/print/print_export_commands.h"
#include "ui/skin/skin.h"

namespace cs {
namespace {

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
                                                           ShownInputCaptions(model), ChoicesOf(model)));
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
            ApplyDataFile(window_.model(), *loaded);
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

void WireMainWindow(MainWindow& window) {
    auto* windows = new ProgramWindows(window);
    window.onHelp = [windows] { windows->showHelp(); };
    window.onPrint = [windows] { windows->printExport().Print(); };
    window.onExport = [windows] { windows->printExport().Export(); };
    window.onSave = [windows] { windows->save(); };
    window.onLoad = [windows] { windows->load(); };
}

} // namespace cs
