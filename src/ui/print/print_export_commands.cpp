#include "ui/print/print_export_commands.h"

#include "core/fileio/message_text.h"
#include "ui/print/bitmap_file.h"
#include "ui/print/window_printing.h"

#include <QCoreApplication>
#include <QDir>
#include <QPrinter>

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("PrintExportCommands", text);
}

QString printerDescription(const QPrinter& printer) {
    if (!printer.outputFileName().isEmpty())
        return QDir::toNativeSeparators(printer.outputFileName());
    return printer.printerName();
}

// A file name as a message shows it: control characters (a newline in the name) escaped.
QString ShownName(const QString& fileName) {
    return QString::fromStdString(cs::EscapeControls(QDir::toNativeSeparators(fileName).toStdString()));
}

} // namespace

PrintExportCommands::PrintExportCommands(QWidget* mainWindow, std::unique_ptr<CommandDialogs> dialogs)
    : mainWindow_(mainWindow), dialogs_(std::move(dialogs)) {}

PrintExportCommands::~PrintExportCommands() = default;

bool PrintExportCommands::capture(const QString& title, const QString& failureMessage) {
    lastCapture_ = cs::print::GrabWindow(mainWindow_);
    if (!lastCapture_.isNull())
        return true;
    dialogs_->showError(mainWindow_, title, failureMessage);
    return false;
}

void PrintExportCommands::Print() {
    const QString title = tr("Print");
    if (!capture(title, tr("The window could not be captured, so nothing was printed.")))
        return;
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const std::optional<int> copies = dialogs_->askPrinter(*printer_, mainWindow_);
    if (!copies)
        return;
    if (const std::optional<QString> failure = cs::print::PrintFittedCopies(*printer_, lastCapture_, *copies))
        dialogs_->showError(mainWindow_, title,
                            tr("Printing to \"%1\" failed: %2").arg(printerDescription(*printer_), *failure));
}

void PrintExportCommands::Export() {
    const QString title = tr("Export");
    if (!capture(title, tr("The window could not be captured, so nothing was exported.")))
        return;
    const QString suffix = QStringLiteral("BMP");
    const QString chosen = dialogs_->askSaveFile(mainWindow_, tr("Bitmap Image (*.bmp)"), suffix);
    if (chosen.isEmpty())
        return;
    const QString fileName = WithDefaultSuffix(chosen, suffix);
    if (auto error = SavePictureAsBitmap(lastCapture_, fileName))
        dialogs_->showError(
            mainWindow_, title,
            tr("The picture could not be saved as \"%1\": %2").arg(ShownName(fileName), *error));
}
