#pragma once

#include "ui/print/picture.h"
#include "ui/print/printer_document.h"

#include <QSizeF>
#include <QString>
#include <optional>

class QPixmap;
class QWidget;

// Window capture and fitted printing, shared by the Print and Export commands of the main window.
// The routines keep no state.
namespace cs::print {

// The whole window as it is on the screen now, title bar and frame included, at screen resolution.
// Where the platform does not let us read the screen (Wayland, offscreen) or the window is not shown,
// the picture is the window's client area. A null picture when nothing could be captured.
Picture GrabWindow(QWidget* window);

// The rectangle (left, top, width, height in pixels) of the window: of its client area when
// clientOnly is true, else of the whole window measured from the outer top-left corner of its frame.
Picture GrabWindowArea(QWidget* window, bool clientOnly, int left, int top, int width, int height);

// Wraps a bitmap as a picture, keeping every pixel (a high-DPI pixmap keeps its device pixels).
Picture BitmapToPicture(const QImage& bitmap);
Picture BitmapToPicture(const QPixmap& bitmap);

// The size a picture of pictureSize gets in a printable area of printableSize: as large as its shape
// allows, keeping its proportions, touching two opposite edges. Heights must not be zero.
QSizeF FittedSize(QSizeF pictureSize, QSizeF printableSize);

// Draws the picture on the document's current page: portrait when it is at least as high as wide,
// landscape otherwise (set before the printable area is read), fitted to the printable area and
// placed at its top-left corner, not centred. Starts no page of its own beyond the one asked for
// with PrinterDocument::newPage(). Returns an error text for a picture of zero height or a printer
// that cannot start; nothing is drawn then.
std::optional<QString> PrintFittedPicture(PrinterDocument& document, const Picture& picture);

// Prints the picture fitted to a page of its own for each of copies, as one job. Every copy is a
// page drawn here with the printer's own copy count at 1: a PDF ignores that count and a print queue
// would multiply our pages by it. Returns the first error, or the printer's failure to finish.
std::optional<QString> PrintFittedCopies(QPrinter& printer, const Picture& picture, int copies);

} // namespace cs::print
