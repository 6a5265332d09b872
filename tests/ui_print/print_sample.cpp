// Prints a sample window the way the Print command does, into the PDF file named on the command line.
#include "print_test_support.h"
#include "ui/print/print_export_commands.h"

#include <QApplication>
#include <QPrinter>
#include <cstdio>

// Exit codes: 0 when the page was printed, 1 when the window did not appear or the command
// reported an error, 2 for wrong arguments.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: cs_print_sample OUTPUT.pdf\n");
        return 2;
    }
    const QString pdf = QString::fromLocal8Bit(argv[1]);
    SampleWindow window({600, 420});
    // The command captures the window from the screen, so it has to be fully visible first.
    if (!showOnScreen(window)) {
        std::fprintf(stderr, "the window did not appear on the screen\n");
        return 1;
    }
    // Owned by commands from its construction on; the errors are read through this pointer while
    // commands still exists.
    auto* dialogs = new FakeDialogs;
    // Stands in for the user: choose the PDF file and ask for one copy.
    dialogs->onPrinter = [&](QPrinter& printer) -> std::optional<int> {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return 1;
    };
    PrintExportCommands commands(&window, std::unique_ptr<CommandDialogs>(dialogs));
    commands.Print();
    for (const QString& error : dialogs->errors)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return dialogs->errors.isEmpty() ? 0 : 1;
}
