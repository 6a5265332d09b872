#pragma once
// Opening web addresses in the user's browser. The main window and the information windows ask a
// LinkOpener, so that tests can put a recording one in place of the desktop.
#include <QUrl>

class QLabel;
class QWidget;

namespace cs::ui {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // Shows the address in the user's default browser; false when no browser could be started.
    virtual bool open(const QUrl& url) = 0;
};

// The desktop's default browser, through QDesktopServices.
class DesktopLinkOpener final : public LinkOpener {
public:
    bool open(const QUrl& url) override;
};

// A link action: the address goes into the hidden lblURL first (when there is one), then the
// address that label holds is opened. When no browser can be started the user is told so, with
// the address, in a message over messageParent.
void OpenLink(LinkOpener& opener, QLabel* lblURL, const QUrl& url, QWidget* messageParent = nullptr);

// The text of the message shown when no browser could be started.
QString NoBrowserMessage(const QUrl& url);

} // namespace cs::ui
