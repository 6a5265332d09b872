#include "ui/print/window_printing.h"

#include <QCoreApplication>
#include <QPrinter>

namespace cs::print {

QSizeF FittedSize(QSizeF pictureSize, QSizeF printableSize) {
    const double pictureRatio = pictureSize.width() / pictureSize.height();
    const double printableRatio = printableSize.width() / printableSize.height();
    if (pictureRatio >= printableRatio)
        return {printableSize.width(), printableSize.width() / pictureRatio};
    return {printableSize.height() * pictureRatio, printableSize.height()};
}

std::optional<QString> PrintFittedPicture(PrinterDocument& document, const Picture& picture) {
    if (picture.height() <= 0)
        return QCoreApplication::translate("cs::print", "The picture has no height, so it cannot be "
                                                        "fitted to the page.");
    QPrinter& printer = document.printer();
    printer.setPageOrientation(picture.height() >= picture.width() ? QPageLayout::Portrait
                                                                   : QPageLayout::Landscape);
    // Read after the orientation is set, so this is the printable area of the turned page. The
    // painter's origin is the top-left corner of this area and its unit the printer's device pixel.
    const QRectF printable = printer.pageLayout().paintRectPixels(printer.resolution());
    QPainter* painter = document.page();
    if (!painter)
        return QCoreApplication::translate("cs::print", "The printer could not start printing.");
    const QSizeF size = FittedSize(QSizeF(picture.width(), picture.height()), printable.size());
    // Without lossless rendering Qt would store the picture in a PDF as JPEG.
    painter->setRenderHint(QPainter::LosslessImageRendering);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(QPointF(0, 0), size), picture.image());
    return std::nullopt;
}

std::optional<QString> PrintFittedCopies(QPrinter& printer, const Picture& picture, int copies) {
    printer.setCopyCount(1);
    std::optional<QString> failure;
    PrinterDocument document(printer);
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0)
            document.newPage();
        if (auto error = PrintFittedPicture(document, picture); error && !failure)
            failure = error;
    }
    if (!document.endDoc() && !failure)
        failure = QCoreApplication::translate("cs::print",
                                              "The printer reported an error while finishing the pages.");
    return failure;
}

} // namespace cs::print
