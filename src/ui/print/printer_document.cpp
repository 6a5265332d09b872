/*
 * Tracks the job through the painter's active state: page() begins it or turns a wanted page, and
 * endDoc() closes it, after which the next page() call starts a new job.
 */
#include "ui/print/printer_document.h"

#include <QPrinter>

QPainter* PrinterDocument::page() {
    if (!painter_.isActive()) {
        if (!painter_.begin(&printer_))
            return nullptr;
        pageWanted_ = false;
        ++pagesBegun_;
    } else if (pageWanted_) {
        if (!printer_.newPage())
            return nullptr;
        // Cleared only after success, so a failed turn is tried again.
        pageWanted_ = false;
        ++pagesBegun_;
    }
    return &painter_;
}

void PrinterDocument::newPage() {
    if (painter_.isActive())
        pageWanted_ = true;
}

bool PrinterDocument::endDoc() {
    pageWanted_ = false;
    if (!painter_.isActive())
        return true;
    return painter_.end();
}
