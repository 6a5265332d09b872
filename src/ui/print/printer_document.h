#pragma once

#include <QPainter>

class QPrinter;

// One print job on a printer, started by the first drawing and ended by endDoc(). Qt can only turn
// a page before it is begun, so newPage() merely asks for a fresh page and the page is begun when
// something is drawn next: whoever draws sets the page orientation first, then calls page().
class PrinterDocument {
public:
    explicit PrinterDocument(QPrinter& printer) : printer_(printer) {}
    ~PrinterDocument() { endDoc(); }
    PrinterDocument(const PrinterDocument&) = delete;
    PrinterDocument& operator=(const PrinterDocument&) = delete;

    QPrinter& printer() { return printer_; }

    // The painter of the current page, beginning the job or the asked-for page first; nullptr when
    // the printer cannot start (no printer, output file not writable).
    QPainter* page();

    // The next drawing goes on a page of its own. Ignored while nothing has been drawn yet.
    void newPage();

    // Ends the job, which sends it to the printer. True when the job ended cleanly or none was
    // started; false when the printer reported a failure while finishing it.
    bool endDoc();

    int pagesBegun() const { return pagesBegun_; }

private:
    QPrinter& printer_;
    QPainter painter_;
    bool pageWanted_ = false;
    int pagesBegun_ = 0;
};
