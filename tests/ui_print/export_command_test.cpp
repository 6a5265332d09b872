// The Export command: capture first, then the save dialog, then a BMP file of the capture.
#include "print_test_support.h"
#include "ui/print/print_export_commands.h"
#include "ui/print/window_printing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

struct ExportCommand : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(showOnScreen(window)); }

    void answerWith(const QString& name) {
        dialogs->onSaveFile = [name] { return name; };
    }

    QStringList filesInDir() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    SampleWindow window{{560, 380}};
    FakeDialogs* dialogs = new FakeDialogs;
    PrintExportCommands commands{&window, std::unique_ptr<CommandDialogs>(dialogs)};
};

// A bright window that the fake save dialog puts over the main window, as a real dialog would.
const QColor kCoverColour(255, 0, 0);

} // namespace

TEST_F(ExportCommand, WritesABitmapOfTheWholeWindowThatStandardReadersRead) {
    const QString file = dir.filePath(QStringLiteral("window.bmp"));
    answerWith(file);
    commands.Export();

    EXPECT_EQ(dialogs->filterSeen, QStringLiteral("Bitmap Image (*.bmp)"));
    EXPECT_EQ(dialogs->suffixSeen, QStringLiteral("BMP"));
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
    const QSize frame = window.frameGeometry().size();

    QImageReader reader(file);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    const QImage saved = reader.read();
    ASSERT_FALSE(saved.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(saved.size(), frame);
    EXPECT_TRUE(allPixels(saved, QRect(clientOffset(window) + QPoint(2, 80), QSize(4, 4)), kNavy, 8));

    QProcess identify;
    identify.start(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w %h"), file});
    ASSERT_TRUE(identify.waitForFinished(30000));
    // ImageMagick names the Windows 3.x flavour "BMP3".
    const QStringList described = QString::fromUtf8(identify.readAllStandardOutput()).split(u' ');
    ASSERT_EQ(described.size(), 3);
    EXPECT_TRUE(described.at(0).startsWith(QStringLiteral("BMP"))) << described.at(0).toStdString();
    EXPECT_EQ(described.at(1).toInt(), frame.width());
    EXPECT_EQ(described.at(2).toInt(), frame.height());
}

TEST_F(ExportCommand, ThePictureIsTakenBeforeTheDialogOpens) {
    const Picture before = cs::print::GrabWindow(&window);
    const QString file = dir.filePath(QStringLiteral("window.bmp"));
    QWidget cover;
    dialogs->onSaveFile = [&] {
        // The "dialog" covers the window and the window changes behind it.
        cover.setWindowFlag(Qt::FramelessWindowHint);
        cover.setAutoFillBackground(true);
        cover.setPalette(QPalette(kCoverColour));
        cover.setGeometry(window.frameGeometry());
        cover.show();
        window.result()->setText(QStringLiteral("changed while the dialog was open"));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&cover));
        EXPECT_TRUE(waitForScreenColour(window.frameGeometry().center(), kCoverColour));
        return file;
    };
    commands.Export();

    const QImage saved(file);
    ASSERT_FALSE(saved.isNull());
    EXPECT_TRUE(noPixel(saved, kCoverColour, 40));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
              before.image().convertToFormat(QImage::Format_RGB32));
}

TEST_F(ExportCommand, ANameWithoutExtensionIsSavedWithBmpAdded) {
    answerWith(dir.filePath(QStringLiteral("report")));
    commands.Export();
    EXPECT_EQ(filesInDir(), QStringList{QStringLiteral("report.BMP")});
    EXPECT_EQ(QImageReader(dir.filePath(QStringLiteral("report.BMP"))).format(), QByteArray("bmp"));
}

TEST_F(ExportCommand, CancellingTheDialogSavesNothing) {
    answerWith(QString());
    commands.Export();
    EXPECT_EQ(dialogs->saveAsked, 1);
    EXPECT_TRUE(filesInDir().isEmpty());
    EXPECT_TRUE(dialogs->errors.isEmpty());
    EXPECT_FALSE(commands.lastCapture().isNull());
}

TEST_F(ExportCommand, ReplacesAnExistingFile) {
    const QString file = dir.filePath(QStringLiteral("old.bmp"));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("not a picture");
    old.close();
    answerWith(file);
    commands.Export();
    EXPECT_EQ(QImage(file).size(), window.frameGeometry().size());
    EXPECT_EQ(filesInDir(), QStringList{QStringLiteral("old.bmp")});
}

struct UnwritableCase {
    const char* name;
    const char* target;
    bool makeFolder;
    const char* reason;
    const char* shownName = nullptr; // the name as the message shows it, when not the target
};

void PrintTo(const UnwritableCase& c, std::ostream* out) {
    *out << c.name;
}

class ExportToUnwritable : public ExportCommand, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(ExportToUnwritable, ShowsAClearMessageAndLeavesNoFile) {
    const UnwritableCase& c = GetParam();
    const QString target = dir.filePath(QString::fromUtf8(c.target));
    if (c.makeFolder) {
        ASSERT_TRUE(QDir().mkpath(target));
    }
    if (std::string_view(c.name) == "ANamedPipe") {
        ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0644), 0);
    }
    const QStringList filesBefore = filesInDir();
    answerWith(target);
    commands.Export();

    ASSERT_EQ(dialogs->errors.size(), 1);
    const QString message = dialogs->errors.first();
    const QString shown = dir.filePath(QString::fromUtf8(c.shownName ? c.shownName : c.target));
    EXPECT_EQ(message, QStringLiteral("The picture could not be saved as \"%1\": %2")
                           .arg(shown, QString::fromUtf8(c.reason)));
    EXPECT_EQ(filesInDir(), filesBefore);
    EXPECT_EQ(QFileInfo(target).isDir(), c.makeFolder);
    if (c.makeFolder) {
        EXPECT_TRUE(QDir(target).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ExportToUnwritable,
    ::testing::Values(
        UnwritableCase{"InsideAMissingFolder", "missing/shot.bmp", false, "No such file or directory"},
        UnwritableCase{"AFolder", "folder.bmp", true, "it is a folder, not a regular file"},
        UnwritableCase{"ANamedPipe", "pipe.bmp", false, "it is a named pipe, not a regular file"},
        UnwritableCase{"ANewlineInAMissingFolder", "new\nline/shot.bmp", false, "No such file or directory",
                       "new\\nline/shot.bmp"}),
    [](const auto& info) { return std::string(info.param.name); });

// A disk that fills up during the write: a file-size limit fails the write as a full disk would.
TEST_F(ExportCommand, AWriteThatRunsOutOfRoomSaysWhyAndLeavesNoFile) {
    const QString target = dir.filePath(QStringLiteral("shot.bmp"));
    answerWith(target);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    commands.Export();
    ::setrlimit(RLIMIT_FSIZE, &old);

    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_EQ(dialogs->errors.first(),
              QStringLiteral("The picture could not be saved as \"%1\": File too large").arg(target));
    EXPECT_EQ(filesInDir(), QStringList{});
}

TEST_F(ExportCommand, TheRealSaveDialogOffersBitmapsAndAddsTheSuffix) {
    // Qt's own dialog, also where a platform theme would offer a native one the test cannot reach.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    PrintExportCommands real(&window);
    QString filters;
    QString suffix;
    int ticksWithDialog = 0;
    int ticks = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Whatever holds the event loop after about twenty seconds is closed, so the test fails
        // rather than hangs, also where the poll never recognises the dialog.
        if (++ticks > 1000) {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                    d->reject();
            return;
        }
        // The dialog is looked for among the visible windows: under a window manager it is not
        // always the active modal widget yet when the poll first sees it.
        QFileDialog* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!dialog && w->isVisible())
                dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog || !dialog->isVisible())
            return;
        // The dialog may still be filling its folder view and reset the typed name, so the name is
        // typed and accepted on every tick until the dialog has gone; after about ten seconds it is
        // cancelled instead, so a dialog that never takes the name fails the test rather than hangs.
        if (++ticksWithDialog > 500) {
            dialog->reject();
            return;
        }
        filters = dialog->nameFilters().join(u';');
        suffix = dialog->defaultSuffix();
        dialog->setDirectory(dir.path());
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(QStringLiteral("typed"));
        else
            dialog->selectFile(QStringLiteral("typed"));
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog's own accept() is protected
    });
    poll.start(20);
    real.Export();
    EXPECT_EQ(filters, QStringLiteral("Bitmap Image (*.bmp)"));
    EXPECT_EQ(suffix, QStringLiteral("BMP"));
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("typed.BMP"))).size(), window.frameGeometry().size());
}
