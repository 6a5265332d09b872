/*
 * Opens the manual in a help window and reuses that window while it exists. The three public calls
 * differ just in the view they pass to show(), which checks the file, creates the window if needed
 * and brings it to the front. The path is stored as given and stripped of blanks at each use.
 */
#include "ui/help/chtmlhelp.h"

#include "ui/help/help_collection.h"
#include "ui/help/help_location.h"

#include <QFile>

namespace cs::help {

namespace {

// Blanks (spaces) at both ends of a path are not part of it; other white space is.
QString stripBlanks(const QString& text) {
    // Text made of blanks alone ends with first equal to last and gives an empty string.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace

CHTMLHelp::CHTMLHelp(QString helpFile, MessageBox showMessage, QString collectionFolder)
    : helpFile_(std::move(helpFile)), showMessage_(std::move(showMessage)),
      collectionFolder_(collectionFolder.isEmpty() ? defaultHelpCollectionFolder()
                                                   : std::move(collectionFolder)) {}

CHTMLHelp::~CHTMLHelp() {
    CloseHelpWindow();
}

void CHTMLHelp::ShowContents(QWidget* parent) {
    show(HelpView::Contents, parent);
}

void CHTMLHelp::ShowIndex(QWidget* parent) {
    show(HelpView::Index, parent);
}

void CHTMLHelp::ShowSearch(QWidget* parent) {
    show(HelpView::Search, parent);
}

void CHTMLHelp::show(HelpView view, QWidget* parent) {
    // Checked on every call, so a file that has vanished gives the message even while a window is
    // open.
    if (!FileExist(helpFile_)) {
        if (showMessage_)
            showMessage_(helpFileNotFoundText(helpFile_));
        return;
    }
    // The pointer turns null by itself when the window is destroyed. The parent counts only when a
    // window is created here.
    if (helpWindow_.isNull()) {
        // A file that is there but cannot be opened as a manual leaves no window and no message.
        std::unique_ptr<HelpCollection> collection =
            HelpCollection::open(stripBlanks(helpFile_), collectionFolder_);
        helpWindow_ = collection ? new HelpWindow(std::move(collection), parent) : nullptr;
        if (helpWindow_.isNull())
            return;
    }
    helpWindow_->showView(view);
    // show() would leave a minimised window minimised.
    if (helpWindow_->isMinimized())
        helpWindow_->showNormal();
    else
        helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void CHTMLHelp::CloseHelpWindow() {
    if (!helpWindow_.isNull())
        helpWindow_->close();
    // Forgetting the window makes the next request build a new one.
    helpWindow_ = nullptr;
}

bool CHTMLHelp::FileExist(const QString& fileName) {
    const QString path = stripBlanks(fileName);
    if (path.isEmpty())
        return false;
    // Opening tests for read permission too, which a check for existence would miss.
    QFile file(path);
    const bool readable = file.open(QIODevice::ReadOnly);
    file.close();
    return readable;
}

} // namespace cs::help
