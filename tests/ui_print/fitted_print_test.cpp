// Printing a picture fitted to the page, checked on the page as poppler renders it.
#include "print_test_support.h"
#include "ui/print/window_printing.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Uneven margins, so a page turned the wrong way or a picture placed from the wrong corner shows.
const QMarginsF kMarginsMm(10, 15, 20, 25);
// At 50 dots per inch an A4 page comes out at about 413 by 585 pixels.
constexpr int kDpi = 50;
// One millimetre is 50 / 25.4, about 1.97 pixels, so the 10 mm left margin is expected near pixel
// 19.7.
constexpr double kPixelsPerMm = kDpi / 25.4;
constexpr double kTolerance = 2.0; // pixels of the rendered page

// A solid picture whose top-left quarter is black, so a turned or mirrored picture shows.
Picture markedPicture(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    // The halves are integer divisions: a picture 121 pixels wide gets a black part 60 pixels
    // wide.
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height() / 2), Qt::black);
    // Painting has to be finished before the image is handed on, or the painter would still be
    // active on it.
    painter.end();
    return cs::print::BitmapToPicture(image);
}

// Sets no orientation, so the printer starts in portrait and a landscape page in the result must
// come from the printing code.
void usePdf(QPrinter& printer, const QString& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(kMarginsMm, QPageLayout::Millimeter);
}

// One shape of picture and the page expected for it. The name also becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct PageCase {
    const char* name;
    QSize picture;
    QColor colour;
    bool landscape;
    bool fillsWidth; // else it fills the height
};

// GoogleTest finds this by the argument's type and shows the name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const PageCase& c, std::ostream* out) {
    *out << c.name;
}

class PrintFittedPictureTest : public ::testing::TestWithParam<PageCase> {};

} // namespace

TEST_P(PrintFittedPictureTest, TurnsThePageAndFitsThePictureAtTheTopLeftOfThePrintableArea) {
    const PageCase& c = GetParam();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    {
        // The document and the printer live in a block of their own, so both are gone and the PDF
        // is complete before poppler reads it.
        QPrinter printer(QPrinter::HighResolution);
        usePdf(printer, pdf);
        PrinterDocument document(printer);
        // The result is an optional error text: nullopt means the picture was printed.
        ASSERT_EQ(cs::print::PrintFittedPicture(document, markedPicture(c.picture, c.colour)), std::nullopt);
        ASSERT_TRUE(document.endDoc());
    }
    ASSERT_EQ(pdfPageCount(pdf), 1);
    const QImage page = renderPdfPage(pdf, 1, kDpi);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.width() > page.height(), c.landscape);

    // The margins are expected on the same sides of the page whether it was turned or not. For
    // portrait this gives a rectangle starting near (19.7, 29.5), about 354 pixels wide and 506
    // high.
    const QRectF printable(kMarginsMm.left() * kPixelsPerMm, kMarginsMm.top() * kPixelsPerMm,
                           page.width() - (kMarginsMm.left() + kMarginsMm.right()) * kPixelsPerMm,
                           page.height() - (kMarginsMm.top() + kMarginsMm.bottom()) * kPixelsPerMm);
    // The test pictures hold no white and nothing else is printed, so the box around the non-white
    // pixels is the place of the picture.
    const QRect ink = inkBox(page);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.left(), printable.left(), kTolerance);
    EXPECT_NEAR(ink.top(), printable.top(), kTolerance);
    // QRect::right() is the last pixel inside, one less than left plus width, while
    // QRectF::right() is the edge itself. Adding the width makes the two comparable.
    const double right = ink.left() + ink.width();
    const double bottom = ink.top() + ink.height();
    if (c.fillsWidth) {
        EXPECT_NEAR(right, printable.right(), kTolerance);
        // The gap must exceed 10 pixels, well beyond the tolerance, so a picture stretched to both
        // edges fails here.
        EXPECT_LT(bottom, printable.bottom() - 5 * kTolerance) << "the lower part stays empty";
    } else {
        EXPECT_NEAR(bottom, printable.bottom(), kTolerance);
        EXPECT_LT(right, printable.right() - 5 * kTolerance) << "the right part stays empty";
    }
    const double pictureRatio = double(c.picture.width()) / c.picture.height();
    EXPECT_NEAR(double(ink.width()) / ink.height(), pictureRatio, pictureRatio * 0.03);

    // Upright and whole: the black quarter at the top left, the colour elsewhere. Scaling blurs the
    // borders between them over about one picture pixel.
    const int blur = 2 + ink.width() / c.picture.width();
    const QRect inner = ink.adjusted(blur, blur, -blur, -blur);
    // Black and colour meet at the centre both ways, so the areas below keep the blur distance
    // from it as well as from the outer edges.
    const QPoint middle = ink.center();
    const QPoint gap(blur, blur);
    // Turning or mirroring the picture would move the black part out of this corner, and one of
    // these area checks would fail.
    EXPECT_TRUE(allPixels(page, QRect(inner.topLeft(), middle - gap), Qt::black));
    EXPECT_TRUE(allPixels(page, QRect(middle + gap, inner.bottomRight()), c.colour));
    EXPECT_TRUE(allPixels(
        page, QRect(QPoint(middle.x() + blur, inner.top()), QPoint(inner.right(), middle.y() - blur)),
        c.colour));
}

// The expected page follows from two comparisons. Only a picture wider than high turns the page,
// so 120 by 120 stays portrait and 121 by 120 does not. Then the picture's ratio is set against
// the printable area, 180 by 257 mm (0.70) in portrait or 267 by 170 mm (1.57) in landscape: 160 /
// 200 = 0.80 is above 0.70 and fills the width, while 121 / 120 = 1.01 is below 1.57 and fills the
// height.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrintFittedPictureTest,
    ::testing::Values(
        PageCase{"SquareInPortraitFillsTheWidth", {120, 120}, QColor(220, 0, 0), false, true},
        PageCase{"OnePixelWiderInLandscapeFillsTheHeight", {121, 120}, QColor(0, 150, 0), true, false},
        PageCase{"MuchWiderInLandscapeFillsTheWidth", {400, 100}, QColor(0, 0, 220), true, true},
        PageCase{"TallerInPortraitFillsTheHeight", {100, 300}, QColor(200, 0, 200), false, false},
        PageCase{"SlightlyTallerInPortraitFillsTheWidth", {160, 200}, QColor(0, 160, 160), false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintFittedPicture, StoresThePictureWithoutLoss) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lossless.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        usePdf(printer, pdf);
        // There is no endDoc() here: leaving the block has to finish the file, the document being
        // destroyed before the printer it uses.
        PrinterDocument document(printer);
        ASSERT_EQ(cs::print::PrintFittedPicture(document, markedPicture({200, 100}, Qt::red)), std::nullopt);
    }
    // Comparing the whole list also checks that exactly one image is stored, not the picture cut
    // into several.
    EXPECT_EQ(pdfImageEncodings(pdf), QStringList{QStringLiteral("image")});
}

TEST(PrintFittedPicture, RefusesAPictureOfZeroHeightAndPrintsNothing) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("empty.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    usePdf(printer, pdf);
    PrinterDocument document(printer);
    // A QImage of height 0 is a null image in Qt although its width is 50. Both pictures go to the
    // same document, so the second call shows that a refusal is reported again.
    for (const Picture& flat : {Picture(), cs::print::BitmapToPicture(QImage(50, 0, QImage::Format_RGB32))}) {
        const auto error = cs::print::PrintFittedPicture(document, flat);
        ASSERT_TRUE(error.has_value());
        EXPECT_FALSE(error->isEmpty());
    }
    // Ending a document that never began a page counts as success, and no file may appear, not
    // even an empty one.
    EXPECT_TRUE(document.endDoc());
    EXPECT_EQ(document.pagesBegun(), 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(PrintFittedPicture, ReportsAPrinterThatCannotStart) {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    // The folders in this path do not exist, so the PDF file cannot be opened for writing.
    usePdf(printer, dir.filePath(QStringLiteral("missing/folder/page.pdf")));
    PrinterDocument document(printer);
    const auto error = cs::print::PrintFittedPicture(document, markedPicture({20, 10}, Qt::red));
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->isEmpty());
}

TEST(PrinterDocument, PutsEachPictureAfterNewPageOnAPageOfItsOwnTurnedForIt) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("pages.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        usePdf(printer, pdf);
        PrinterDocument document(printer);
        document.newPage(); // nothing drawn yet: no empty first page
        ASSERT_EQ(cs::print::PrintFittedPicture(document, markedPicture({100, 300}, Qt::red)), std::nullopt);
        // This call follows a drawn picture, so it does lead to a new page. Two calls and two
        // pictures thus make two pages, not three.
        document.newPage();
        ASSERT_EQ(cs::print::PrintFittedPicture(document, markedPicture({300, 100}, Qt::blue)), std::nullopt);
        EXPECT_EQ(document.pagesBegun(), 2);
    }
    ASSERT_EQ(pdfPageCount(pdf), 2);
    // Only the shape of the page matters here, so 20 dots per inch is enough: A4 is then about 165
    // by 234 pixels.
    const QImage first = renderPdfPage(pdf, 1, 20);
    const QImage second = renderPdfPage(pdf, 2, 20);
    EXPECT_LT(first.width(), first.height());
    EXPECT_GT(second.width(), second.height());
}
