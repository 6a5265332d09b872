#include "ui/help/chtmlhelp.h"

#include "ui/help/help_collection.h"
#include "ui/help/help_location.h"

#include <QFile>

namespace cranksmith::help {

namespace {

// Blanks (spaces) at both ends of a path are not part of it; other white space is.
QString stripBlanks(const QString& text) {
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
    : sHelpFile(std::move(helpFile)), m_showMessage(std::move(showMessage)),
      m_collectionFolder(collectionFolder.isEmpty() ? defaultHelpCollectionFolder()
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
    if (!FileExist(sHelpFile)) {
        if (m_showMessage)
            m_showMessage(helpFileNotFoundText(sHelpFile));
        return;
    }
    if (hWndHelp.isNull()) {
        // A file that is there but cannot be opened as a manual leaves no window and no message.
        std::unique_ptr<HelpCollection> collection =
            HelpCollection::open(stripBlanks(sHelpFile), m_collectionFolder);
        hWndHelp = collection ? new HelpWindow(std::move(collection), parent) : nullptr;
        if (hWndHelp.isNull())
            return;
    }
    hWndHelp->showView(view);
    if (hWndHelp->isMinimized())
        hWndHelp->showNormal();
    else
        hWndHelp->show();
    hWndHelp->raise();
    hWndHelp->activateWindow();
}

void CHTMLHelp::CloseHelpWindow() {
    if (!hWndHelp.isNull())
        hWndHelp->close();
    hWndHelp = nullptr;
}

bool CHTMLHelp::FileExist(const QString& fileName) {
    const QString path = stripBlanks(fileName);
    if (path.isEmpty())
        return false;
    QFile file(path);
    const bool readable = file.open(QIODevice::ReadOnly);
    file.close();
    return readable;
}

} // namespace cranksmith::help
