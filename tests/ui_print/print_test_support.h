#pragma once

#include "ui/print/command_dialogs.h"
#include "ui/print/picture.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include <QLabel>

#include <ostream>

inline const QColor kNavy(0, 0, 128);

// Lets GoogleTest show texts in its failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// A small stand-in for the main window: navy, with a caption, a few buttons and a result line.
class SampleWindow : public QWidget {
public:
    explicit SampleWindow(QSize clientSize = {600, 400});
    QLabel* result() const { return result_; }

private:
    QLabel* result_;
};

// Shows the window and waits until the window manager has framed it and its pixels are on the
// screen, so a capture sees what the user would see. False if that never happened.
[[nodiscard]] bool showOnScreen(QWidget& window);

// Waits until the screen at the global point shows the colour.
[[nodiscard]] bool waitForScreenColour(QPoint global, QColor colour);

// Where the client area starts inside the window's frame.
QPoint clientOffset(const QWidget& window);

// Dialogs the test decides: each hook says what the user "does"; all calls are recorded.
class FakeDialogs : public CommandDialogs {
public:
    std::function<std::optional<int>(QPrinter&)> onPrinter = [](QPrinter&) { return std::nullopt; };
    std::function<QString()> onSaveFile = [] { return QString(); };

    int printerAsked = 0;
    int saveAsked = 0;
    QString filterSeen;
    QString suffixSeen;
    QStringList errors;

    std::optional<int> askPrinter(QPrinter& printer, QWidget*) override;
    QString askSaveFile(QWidget*, const QString& filter, const QString& defaultSuffix) override;
    void showError(QWidget*, const QString& title, const QString& message) override;
};

// The PDF tools of poppler, run as the user would run them.
int pdfPageCount(const QString& pdf);
QImage renderPdfPage(const QString& pdf, int page, int dpi);
// The encodings of the images stored in the PDF ("image" for lossless, "jpeg" ...).
QStringList pdfImageEncodings(const QString& pdf);

// The bounding box of the pixels that are not (nearly) white.
QRect inkBox(const QImage& page);
bool nearColour(QColor a, QColor b, int tolerance = 24);
// True when every pixel of the rectangle of the image is near the colour.
bool allPixels(const QImage& image, QRect area, QColor colour, int tolerance = 24);
// True when no pixel of the image is near the colour.
bool noPixel(const QImage& image, QColor colour, int tolerance = 24);
