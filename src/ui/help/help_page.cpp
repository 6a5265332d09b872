/*
 * Resolves resources and clicked links against the current page, then sends qthelp addresses to
 * the help engine and the rest to QTextBrowser or the desktop.
 */
#include "ui/help/help_page.h"

#include <QDesktopServices>
#include <QHelpEngine>

namespace cs::help {

namespace {

bool isManualLink(const QUrl& url) {
    return url.scheme() == QLatin1String("qthelp");
}

} // namespace

HelpPage::HelpPage(QHelpEngine& engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {
    setObjectName(QStringLiteral("HelpPage"));
    // With open links on, QTextBrowser would load a clicked link itself, web addresses included,
    // besides what followLink does.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpPage::followLink);
}

QVariant HelpPage::loadResource(int type, const QUrl& name) {
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (isManualLink(url))
        return engine_.fileData(url);
    return QTextBrowser::loadResource(type, name);
}

void HelpPage::followLink(const QUrl& link) {
    const QUrl url = link.isRelative() ? source().resolved(link) : link;
    if (isManualLink(url))
        setSource(url);
    else
        QDesktopServices::openUrl(url);
}

} // namespace cs::help
