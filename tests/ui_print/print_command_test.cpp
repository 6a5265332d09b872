// The Print command: capture first, then the printer dialog, then one page per copy.
#include "print_test_support.h"
#include "ui/print/print_export_commands.h"

#include <QApplication>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so window, dialogs and captures are not shared
// between tests.
struct PrintCommand : ::testing::Test {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests below can rely on
    // the window being on the screen.
    void SetUp() override { ASSERT_TRUE(showOnScreen(window)); }

    // Answers the printer dialog with a PDF file and the number of copies.
    void answerWithPdf(int copies) {
        // The hook runs later, inside Print(). It reads pdf at that moment but keeps its own copy
        // of the number of copies.
        dialogs->onPrinter = [this, copies](QPrinter& printer) -> std::optional<int> {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            // The number goes out both on the printer and as the answer. The test with three
            // copies expects three pages in all, so it must not be applied twice.
            printer.setCopyCount(copies);
            resolutionSeen = printer.resolution();
            // The dialog is the point where the order can be seen: a capture that exists by now
            // was taken before the user was asked.
            captureBeforeDialog = !commands.lastCapture().isNull();
            return copies;
        };
    }

    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("print.pdf"));
    SampleWindow window{{600, 400}};
    // The commands object takes ownership through the unique_ptr below, and this plain pointer
    // only lets the tests look in. It must be declared before commands, which is initialised from
    // it, and is valid while commands lives.
    FakeDialogs* dialogs = new FakeDialogs;
    PrintExportCommands commands{&window, std::unique_ptr<CommandDialogs>(dialogs)};
    int resolutionSeen = 0;
    bool captureBeforeDialog = false;
};

} // namespace

TEST_F(PrintCommand, ThreeCopiesGiveThreeIdenticalLandscapePages) {
    answerWithPdf(3);
    commands.Print();

    EXPECT_TRUE(captureBeforeDialog);
    EXPECT_EQ(resolutionSeen, 1200) << "the printer's high-resolution setting";
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
    ASSERT_EQ(pdfPageCount(pdf), 3);
    // Rendering at the same resolution makes the pages comparable pixel by pixel, so any shift
    // between copies shows.
    const QImage first = renderPdfPage(pdf, 1, 30);
    EXPECT_GT(first.width(), first.height()) << "a window wider than high prints in landscape";
    for (int page = 2; page <= 3; ++page)
        EXPECT_EQ(renderPdfPage(pdf, page, 30), first) << "page " << page;
    // value(0) gives an empty string when no image was listed, so the test fails with a message
    // instead of reading past the end.
    EXPECT_EQ(pdfImageEncodings(pdf).value(0), QStringLiteral("image")) << "stored without loss";

    // The picture is the window with its frame: its shape is the frame's.
    const QRect ink = inkBox(renderPdfPage(pdf, 1, 50));
    const QRect frame = window.frameGeometry();
    EXPECT_NEAR(double(ink.width()) / ink.height(), double(frame.width()) / frame.height(), 0.02);
}

TEST_F(PrintCommand, CancellingThePrinterDialogPrintsNothing) {
    // The PDF file is set up before cancelling, so a command that printed all the same would leave
    // a file to be found.
    dialogs->onPrinter = [this](QPrinter& printer) -> std::optional<int> {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return std::nullopt;
    };
    commands.Print();
    EXPECT_EQ(dialogs->printerAsked, 1);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(dialogs->errors.isEmpty());
    // The capture came before the dialog, so cancelling does not take it away.
    EXPECT_FALSE(commands.lastCapture().isNull());
}

TEST_F(PrintCommand, APrinterThatCannotStartGivesAClearMessage) {
    // The path must change before Print() runs the hook. Two copies are asked for, yet just one
    // message may appear.
    pdf = dir.filePath(QStringLiteral("no such folder/print.pdf"));
    answerWithPdf(2);
    commands.Print();
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors.first().contains(QStringLiteral("print.pdf")))
        << dialogs->errors.first().toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintCommand, EachPrintTakesANewCapture) {
    answerWithPdf(1);
    commands.Print();
    const QImage first = commands.lastCapture().image();
    // Changing the text between the two prints makes a reused first capture show up as an equal
    // image.
    window.result()->setText(QStringLiteral("Horsepower: 0.0 (changed)"));
    commands.Print();
    EXPECT_NE(commands.lastCapture().image(), first);
}

TEST_F(PrintCommand, TheRealPrinterDialogCanBeCancelled) {
    PrintExportCommands real(&window);
    bool sawPrintDialog = false;
    QTimer poll;
    // Print() does not return while the real dialog is open, so the answer has to come from a
    // timer started beforehand. Until the dialog is up there is no active QPrintDialog, the cast
    // gives null and the tick does nothing.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            sawPrintDialog = true;
            // Stopped first, so no further tick reaches a dialog that is already closing.
            poll.stop();
            dialog->reject();
        }
    });
    poll.start(20);
    real.Print();
    EXPECT_TRUE(sawPrintDialog);
    EXPECT_FALSE(real.lastCapture().isNull());
}

TEST(PrintCommandWithoutWindow, ReportsThatTheCaptureFailedAndAsksNothing) {
    auto* dialogs = new FakeDialogs;
    // No window means nothing to capture. Both commands must then report an error before asking
    // anything, which leaves the two counters at 0 and the messages in the order of the calls.
    PrintExportCommands commands(nullptr, std::unique_ptr<CommandDialogs>(dialogs));
    commands.Print();
    commands.Export();
    EXPECT_EQ(dialogs->printerAsked, 0);
    EXPECT_EQ(dialogs->saveAsked, 0);
    ASSERT_EQ(dialogs->errors.size(), 2);
    EXPECT_TRUE(dialogs->errors.at(0).contains(QStringLiteral("captured")));
    EXPECT_TRUE(dialogs->errors.at(1).contains(QStringLiteral("captured")));
}
