/*
 * Gives the print tests a sample window, dialogs with scripted answers, and ways to look at the
 * screen and at a finished PDF. Showing a window is a chain of waits that ends only when its
 * background colour can be read from the screen. The PDF helpers run poppler's programs through
 * one function that turns a failure into empty text, so their callers see -1, a null image or an
 * empty list. The pixel checks all rest on the same colour comparison with a tolerance.
 */
#include "print_test_support.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>

SampleWindow::SampleWindow(QSize clientSize) {
    setWindowTitle(QStringLiteral("Cranksmith Calculator"));
    // With a fixed size a longer result text cannot resize the window, so captures before and
    // after a change stay comparable in size.
    setFixedSize(clientSize);
    setAutoFillBackground(true);
    QPalette navy = palette();
    // showOnScreen() reads this palette role back and waits for that colour on the screen, so it
    // must match what the window really paints.
    navy.setColor(QPalette::Window, kNavy);
    navy.setColor(QPalette::WindowText, Qt::white);
    setPalette(navy);

    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("Engine Power from Elapsed Time"), this);
    caption->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold; color: yellow;"));
    layout->addWidget(caption);
    result_ = new QLabel(QStringLiteral("Horsepower: 412.7"), this);
    result_->setStyleSheet(QStringLiteral("font-size: 16px; color: white;"));
    layout->addWidget(result_);
    // The stretch takes up the spare height, keeping the labels at the top and the buttons at the
    // bottom.
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    for (const char* text : {"Save", "Load", "Print", "Export"})
        buttons->addWidget(new QPushButton(QString::fromLatin1(text), this));
    layout->addLayout(buttons);
}

QPoint clientOffset(const QWidget& window) {
    // geometry() leaves the frame out and frameGeometry() includes it. With the client area at
    // (61, 80) and the frame at (60, 60) the result is (1, 20); without a frame it is (0, 0).
    return window.geometry().topLeft() - window.frameGeometry().topLeft();
}

bool waitForScreenColour(QPoint global, QColor colour) {
    // qWaitFor keeps processing events between attempts, so the window can paint while this waits.
    // It gives up after Qt's default time and returns false.
    return QTest::qWaitFor([&] {
        const QImage pixel =
            QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage();
        // A failed grab counts as "not yet" and is tried again. The tolerance of 8 is tighter than
        // the default of 24.
        return !pixel.isNull() && nearColour(pixel.pixelColor(0, 0), colour, 8);
    });
}

bool showOnScreen(QWidget& window) {
    window.move(60, 60);
    window.show();
    window.raise();
    window.activateWindow();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    // Openbox reparents the window into its frame a moment after mapping it.
    if (!QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }))
        return false;
    // Activation comes from the window manager and may arrive later than the frame, so it gets a
    // wait of its own.
    if (!QTest::qWaitFor([&] { return window.isActiveWindow(); }))
        return false;
    const QColor background = window.palette().color(QPalette::Window);
    // The point is 3 pixels inside the left edge at half height, where the background must be free
    // of child widgets. It is mapped only now, because framing the window can move its client
    // area.
    return waitForScreenColour(window.mapToGlobal(QPoint(3, window.height() / 2)), background);
}

std::optional<int> FakeDialogs::askPrinter(QPrinter& printer, QWidget*) {
    // Counted before the hook runs, so a cancelled dialog counts as asked too.
    ++printerAsked;
    return onPrinter(printer);
}

QString FakeDialogs::askSaveFile(QWidget*, const QString& filter, const QString& defaultSuffix) {
    ++saveAsked;
    // Filter and suffix are kept for the tests to inspect; they do not influence the answer.
    filterSeen = filter;
    suffixSeen = defaultSuffix;
    return onSaveFile();
}

void FakeDialogs::showError(QWidget*, const QString&, const QString& message) {
    // The title is dropped; only the message texts are collected, in the order they were shown.
    errors << message;
}

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A program that is not installed, runs longer than 60 seconds or exits with an error gives an
    // empty string, the same as one that printed nothing.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

int pdfPageCount(const QString& pdf) {
    // The page count stands on a line in the middle of pdfinfo's output, so ^ has to match at line
    // starts. A failed run has no such line and gives -1, which no real page count equals.
    const auto match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(run(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QImage renderPdfPage(const QString& pdf, int page, int dpi) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // With -singlefile pdftoppm adds no page number to the name, so the result is simply the
    // prefix plus ".png".
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                     QString::number(page), QStringLiteral("-l"), QString::number(page),
                                     QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    // The image is loaded into memory before the temporary folder goes away. If the tool failed
    // there is no file, and the result is a null image. One common pixel format lets pages be
    // compared with ==.
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

QStringList pdfImageEncodings(const QString& pdf) {
    QStringList encodings;
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n');
    // Two header lines, then one line per image; the encoding is the ninth column.
    for (const QString& line : lines.mid(2)) {
        const QStringList columns = line.split(u' ', Qt::SkipEmptyParts);
        // This also skips the empty string that split() leaves after the last line break.
        if (columns.size() > 8)
            encodings << columns.at(8);
    }
    return encodings;
}

bool nearColour(QColor a, QColor b, int tolerance) {
    // Each channel is compared on its own: with a tolerance of 24, (240, 240, 240) is near white
    // and (255, 255, 200) is not. Alpha is ignored.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QRect inkBox(const QImage& page) {
    // Uniting with a null rectangle gives the other one, so the first inked pixel starts the box.
    // Pixels at (3, 4) and (10, 6) give a box at (3, 4) of 8 by 3; a blank page gives an empty
    // one.
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (!nearColour(page.pixelColor(x, y), Qt::white))
                box |= QRect(x, y, 1, 1);
    return box;
}

bool allPixels(const QImage& image, QRect area, QColor colour, int tolerance) {
    // A pixel outside the image makes the answer false. An area without pixels makes it true, so
    // callers must pass one that is not empty.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!image.rect().contains(x, y) || !nearColour(image.pixelColor(x, y), colour, tolerance))
                return false;
    return true;
}

bool noPixel(const QImage& image, QColor colour, int tolerance) {
    // The first match ends the search; an image without pixels gives true.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (nearColour(image.pixelColor(x, y), colour, tolerance))
                return false;
    return true;
}
