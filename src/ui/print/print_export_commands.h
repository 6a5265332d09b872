#pragma once

#include "ui/print/command_dialogs.h"
#include "ui/print/picture.h"

#include <memory>

class QPrinter;
class QWidget;

// The main window's Print and Export commands. Both take a picture of the whole main window first,
// before any dialog opens, and keep it as the last capture until the next command replaces it.
class PrintExportCommands {
public:
    explicit PrintExportCommands(
        QWidget* mainWindow, std::unique_ptr<CommandDialogs> dialogs = std::make_unique<QtCommandDialogs>());
    ~PrintExportCommands();
    PrintExportCommands(const PrintExportCommands&) = delete;
    PrintExportCommands& operator=(const PrintExportCommands&) = delete;

    // Captures the window, asks for the printer, then prints one page per copy asked for, each
    // with the picture fitted to the page. Cancelling the printer dialog prints nothing.
    void Print();

    // Captures the window, asks for a file name ("Bitmap Image (*.bmp)", ".BMP" added to a bare
    // name) and saves the picture there as a BMP file. Cancelling saves nothing.
    void Export();

    // The picture taken by the last Print or Export (null before the first, or when it failed).
    const Picture& lastCapture() const { return lastCapture_; }

private:
    bool capture(const QString& title, const QString& failureMessage);

    QWidget* mainWindow_;
    std::unique_ptr<CommandDialogs> dialogs_;
    // Kept from one Print to the next, so the printer the user chose stays chosen.
    std::unique_ptr<QPrinter> printer_;
    Picture lastCapture_;
};
