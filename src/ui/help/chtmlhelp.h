#pragma once

#include "ui/help/help_message_box.h"
#include "ui/help/help_window.h"

#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace cs::help {

// The program's handle on its manual: knows the manual's path, checks that the file is there,
// opens the help window at the contents, the index or the search, remembers that window and closes
// it when the object goes away.
//
// The main window makes one the first time "Help" is pressed (the help engine is not started
// before that) and keeps it as long as it lives; destroying the object closes the help window.
class CHTMLHelp {
public:
    // Shows a message to the user; the program's own shows a modal information box.
    using MessageBox = std::function<void(const QString& text)>;

    // helpFile_ is taken once, here. The help collection and its search index are kept in
    // collectionFolder (a writable per-user folder; the default is the program's data folder).
    explicit CHTMLHelp(QString helpFile, MessageBox showMessage = showHelpInformation,
                       QString collectionFolder = {});
    ~CHTMLHelp();
    CHTMLHelp(const CHTMLHelp&) = delete;
    CHTMLHelp& operator=(const CHTMLHelp&) = delete;

    // Each shows "Help File '<path>' not found." and does nothing else when the file cannot be
    // read; otherwise opens the help window (or raises the open one) at that view. With a parent
    // the window belongs to it; without one it is a window of its own.
    void ShowContents(QWidget* parent = nullptr);
    void ShowIndex(QWidget* parent = nullptr);
    void ShowSearch(QWidget* parent = nullptr);

    // Closes the help window opened last, if it is still open, and forgets it.
    void CloseHelpWindow();

    // True when the path, blanks at both ends aside, names a file that can be opened for reading.
    static bool FileExist(const QString& fileName);

    const QString& helpFile() const { return helpFile_; }
    // The help window opened last, or nullptr when there is none (or it has been closed).
    HelpWindow* helpWindow() const { return helpWindow_; }

private:
    void show(HelpView view, QWidget* parent);

    QString helpFile_;
    MessageBox showMessage_;
    QString collectionFolder_;
    QPointer<HelpWindow> helpWindow_;
};

} // namespace cs::help
