// CHTMLHelp: the file check, the "not found" message, and the life of the help window it opens.
#include "ui/help/chtmlhelp.h"
#include "ui/help/help_message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

using cs::help::CHTMLHelp;
using cs::help::HelpView;
using cs::help::HelpWindow;

namespace {

// The real manual, its path set by the build. Tests that expect a window need this file to exist;
// the others write their own small files.
const QString kBuiltHelpFile = QStringLiteral(CRANKSMITH_HELP_FILE);

// Each test gets its own collection folder and remembers every message instead of showing it.
class ChtmlHelpTest : public ::testing::Test {
protected:
    // The callback holds a pointer to the fixture, so the returned object must not outlive the
    // test. Objects made within one test share its collection folder.
    std::unique_ptr<CHTMLHelp> makeHelp(const QString& helpFile) {
        return std::make_unique<CHTMLHelp>(
            helpFile, [this](const QString& text) { messages.push_back(text); }, collection.path());
    }

    // A failed open is reported with EXPECT because ASSERT cannot be used in a function that
    // returns a value. The QFile closes as it goes out of scope, so the content is on disk before
    // the caller uses the path.
    QString writeFile(const QString& name, const QByteArray& content) {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // Hidden windows are left out because a closed help window can exist for a while until its
    // deletion is carried out.
    static int openHelpWindows() {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += (qobject_cast<HelpWindow*>(widget) && widget->isVisible()) ? 1 : 0;
        return count;
    }

    // Removes windows a test left behind, so the next test's count starts at zero.
    // topLevelWidgets() returns a list of its own, so deleting while looping over it does not
    // upset the loop.
    void TearDown() override {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<HelpWindow*>(widget))
                delete widget;
    }

    QTemporaryDir collection;
    QTemporaryDir files;
    std::vector<QString> messages;
};

TEST_F(ChtmlHelpTest, FileExistIsTrueOnlyForAFileThatOpensForReading) {
    const QString existing = writeFile(QStringLiteral("manual.qch"), "x");
    const QString empty = writeFile(QStringLiteral("empty.qch"), "");
    struct Case {
        QString path;
        bool exists;
    };
    // Spaces around the path are ignored but a tab is not: it counts as part of the name, which
    // then matches no file. An empty file passes because it opens; a folder does not.
    const Case cases[] = {
        {existing, true},      {QStringLiteral("  ") + existing + QStringLiteral("   "), true},
        {empty, true},         {files.filePath(QStringLiteral("missing.qch")), false},
        {QString(), false},    {QStringLiteral("    "), false},
        {files.path(), false}, {QStringLiteral("\t") + existing, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHTMLHelp::FileExist(c.path), c.exists) << c.path.toStdString();
}

TEST_F(ChtmlHelpTest, FileExistCountsAnUnreadableFileAsMissing) {
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not stop the superuser from reading";
    const QString path = writeFile(QStringLiteral("locked.qch"), "x");
    // Takes away all permissions, so the file is there but cannot be opened.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    EXPECT_FALSE(CHTMLHelp::FileExist(path));
}

TEST_F(ChtmlHelpTest, EveryViewOfAMissingFileShowsTheNotFoundTextAndOpensNothing) {
    const QString missing = files.filePath(QStringLiteral("CranksmithCalculator.qch"));
    const std::pair<const char*, void (CHTMLHelp::*)(QWidget*)> views[] = {
        {"ShowContents", &CHTMLHelp::ShowContents},
        {"ShowIndex", &CHTMLHelp::ShowIndex},
        {"ShowSearch", &CHTMLHelp::ShowSearch},
    };
    // A new object for each view, so nothing kept from the previous call can influence the next
    // one.
    for (const auto& [name, show] : views) {
        messages.clear();
        auto help = makeHelp(missing);
        ((*help).*show)(nullptr);
        ASSERT_EQ(messages.size(), 1u) << name;
        EXPECT_EQ(messages.front(), QStringLiteral("Help File '") + missing + QStringLiteral("' not found."))
            << name;
        EXPECT_EQ(help->helpWindow(), nullptr) << name;
        EXPECT_EQ(openHelpWindows(), 0) << name;
    }
}

TEST_F(ChtmlHelpTest, TheMessageNamesThePathExactlyAsGiven) {
    // FileExist ignores outer spaces, but the message must not: three spaces give "Help File '   '
    // not found."
    for (const QString& path :
         {QString(), QStringLiteral("   "), QStringLiteral(" /nowhere/Cranksmith Calculator.qch ")}) {
        messages.clear();
        makeHelp(path)->ShowContents(nullptr);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.front(), "Help File '" + path + "' not found.");
    }
}

TEST_F(ChtmlHelpTest, TheMessageBoxIsAnInformationBoxWithOneOkButton) {
    struct Seen {
        QString title, text;
        // The defaults differ from the values expected below, so the test fails if the box is
        // never seen.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        bool ok = false;
    } seen;
    // showHelpInformation blocks until the box is closed, so the look at it has to be queued
    // beforehand. The timer fires inside the box's own event loop, copies what it shows, then
    // clicks Ok to let the call return.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = {box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size()),
                box->button(QMessageBox::Ok) != nullptr};
        box->button(QMessageBox::Ok)->click();
    });
    cs::help::showHelpInformation(QStringLiteral("Help File '/x/CranksmithCalculator.qch' not found."));
    EXPECT_EQ(seen.title, QStringLiteral("Cranksmith Calculator"));
    EXPECT_EQ(seen.text, QStringLiteral("Help File '/x/CranksmithCalculator.qch' not found."));
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_TRUE(seen.ok);
}

TEST_F(ChtmlHelpTest, AReadableFileThatIsNoManualOpensNoWindowAndShowsNoMessage) {
    // The file opens, so it passes the existence check and there is no "not found" message; its
    // content is what keeps the window from opening.
    auto help = makeHelp(writeFile(QStringLiteral("CranksmithCalculator.qch"), "not a help file"));
    help->ShowContents(nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(help->helpWindow(), nullptr);
    EXPECT_EQ(openHelpWindows(), 0);
}

TEST_F(ChtmlHelpTest, TheHelpFileIsTakenOnceWhenTheObjectIsMade) {
    QString path = kBuiltHelpFile;
    auto help = makeHelp(path);
    // Changes the caller's variable after construction; the object must still report the path it
    // was given.
    path = QStringLiteral("/elsewhere.qch");
    EXPECT_EQ(help->helpFile(), kBuiltHelpFile);
}

TEST_F(ChtmlHelpTest, EachViewOpensTheOneHelpWindowAtItsTab) {
    auto help = makeHelp(kBuiltHelpFile);
    help->ShowContents(nullptr);
    // The text after << is evaluated only when the check fails, and then the list has a front
    // element.
    ASSERT_TRUE(messages.empty()) << messages.front().toStdString();
    // A QPointer turns null when the window is deleted, so the comparisons below cannot pass on a
    // stale address.
    QPointer<HelpWindow> window = help->helpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_EQ(window->objectName(), QStringLiteral("HelpWindow"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Cranksmith Calculator Help"));
    // An open help window must not keep the application running after its other windows have
    // closed.
    EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_EQ(window->currentView(), HelpView::Contents);
    EXPECT_EQ(window->findChild<QTabWidget*>()->tabText(0), QStringLiteral("Contents"));

    help->ShowIndex(nullptr);
    // The same window is switched to another tab instead of a second one being opened; the count
    // at the end confirms it.
    EXPECT_EQ(help->helpWindow(), window.data());
    EXPECT_EQ(window->currentView(), HelpView::Index);

    help->ShowSearch(nullptr);
    EXPECT_EQ(help->helpWindow(), window.data());
    EXPECT_EQ(window->currentView(), HelpView::Search);

    help->ShowContents(nullptr);
    EXPECT_EQ(window->currentView(), HelpView::Contents);
    EXPECT_EQ(openHelpWindows(), 1);
}

TEST_F(ChtmlHelpTest, AParentOwnsTheWindowButItStaysAWindowOfItsOwn) {
    // Declared before `help`, so it is destroyed after it and the parent is still there when
    // `help` goes.
    QWidget owner;
    auto help = makeHelp(kBuiltHelpFile);
    help->ShowContents(&owner);
    QPointer<HelpWindow> window = help->helpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), &owner);
    // A child widget is normally drawn inside its parent; this one has to remain a top-level
    // window.
    EXPECT_TRUE(window->isWindow());
}

TEST_F(ChtmlHelpTest, CloseHelpWindowClosesTheWindowAndForgetsIt) {
    auto help = makeHelp(kBuiltHelpFile);
    help->ShowContents(nullptr);
    QPointer<HelpWindow> window = help->helpWindow();
    ASSERT_NE(window, nullptr);

    help->CloseHelpWindow();
    EXPECT_EQ(help->helpWindow(), nullptr);
    // Right after the call the window may be gone or just hidden. The wait below runs the event
    // loop until a deferred deletion has been carried out.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.isNull(); }));

    // Closing again with no window open must be harmless and leave the pointer null.
    help->CloseHelpWindow();
    EXPECT_EQ(help->helpWindow(), nullptr);
}

TEST_F(ChtmlHelpTest, AWindowTheUserClosedIsForgottenAndHelpOpensANewOne) {
    auto help = makeHelp(kBuiltHelpFile);
    help->ShowContents(nullptr);
    QPointer<HelpWindow> first = help->helpWindow();
    ASSERT_NE(first, nullptr);
    // Closes the window directly, without going through CHTMLHelp, as the user would. The object
    // has to notice the deletion, or ShowIndex below would work on a dead window.
    first->close();
    ASSERT_TRUE(QTest::qWaitFor([&first] { return first.isNull(); }));
    EXPECT_EQ(help->helpWindow(), nullptr);

    help->ShowIndex(nullptr);
    ASSERT_NE(help->helpWindow(), nullptr);
    EXPECT_TRUE(help->helpWindow()->isVisible());
    EXPECT_EQ(help->helpWindow()->currentView(), HelpView::Index);
}

TEST_F(ChtmlHelpTest, DestroyingTheObjectClosesItsWindow) {
    auto help = makeHelp(kBuiltHelpFile);
    help->ShowContents(nullptr);
    QPointer<HelpWindow> window = help->helpWindow();
    ASSERT_NE(window, nullptr);

    // `help` can no longer be asked about its window, so the QPointer taken earlier is what shows
    // that it was closed and then deleted.
    help.reset();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.isNull(); }));
    EXPECT_EQ(openHelpWindows(), 0);
}

} // namespace
