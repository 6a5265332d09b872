/*
 * Checks that following a link writes the address into the optional label, asks the opener once,
 * and shows a message box if the opener reports failure. A recording opener replaces the browser
 * in the OpenLink tests, while the last test sends the real desktop opener's request to a handler
 * in this process.
 */
#include "ui/promo/link_opener.h"

#include "modal_driver.h"
#include "recording_opener.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <gtest/gtest.h>

using cs::ui::OpenLink;

namespace {

const QUrl kAddress(QStringLiteral("https://www.cranksmith.example/OnlinePurchase.htm"));

TEST(OpenLink, PutsTheAddressIntoLblUrlThenOpensWhatTheLabelHolds) {
    RecordingOpener opener;
    QLabel lblURL;
    // Starting from another address shows that the text is replaced.
    lblURL.setText(QStringLiteral("https://www.cranksmith.example/index.htm"));
    OpenLink(opener, &lblURL, kAddress);
    EXPECT_EQ(lblURL.text(), kAddress.toString());
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened.front(), kAddress);
}

TEST(OpenLink, WorksWithoutALabel) {
    RecordingOpener opener;
    OpenLink(opener, nullptr, kAddress);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened.front(), kAddress);
}

TEST(OpenLink, SaysSoWhenNoBrowserCanBeStarted) {
    RecordingOpener opener;
    opener.browser_available = false;
    QLabel lblURL;
    QString message;
    // Queued before OpenLink, which blocks in the message box. The box is matched by type, and its
    // text is copied because the box is closed by the time the checks run.
    OnModal([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
            [&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                message = box->text();
                box->button(QMessageBox::Ok)->click();
            });
    OpenLink(opener, &lblURL, kAddress);
    EXPECT_EQ(opener.opened.size(), 1u) << "tried once";
    EXPECT_TRUE(message.contains(QStringLiteral("No web browser could be started"))) << message.toStdString();
    EXPECT_TRUE(message.contains(kAddress.toString())) << message.toStdString();
    EXPECT_EQ(message, cs::ui::NoBrowserMessage(kAddress));
}

TEST(OpenLink, NoMessageWhenTheBrowserOpens) {
    RecordingOpener opener;
    OpenLink(opener, nullptr, kAddress); // a message box would block here with nothing to close it
    EXPECT_EQ(opener.opened.size(), 1u);
}

// Takes the desktop's https requests in place of a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> caught;
public slots:
    // Qt finds this slot by the name "catchUrl" given as a string, so renaming it would still
    // compile but the address would not arrive.
    void catchUrl(const QUrl& url) { caught.push_back(url); }
};

TEST(DesktopLinkOpener, HandsTheAddressToTheDesktop) {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "catchUrl");
    cs::ui::DesktopLinkOpener opener;
    const bool opened = opener.open(kAddress);
    // The handler is registered for the whole process. It is removed before the checks, because a
    // failed ASSERT returns early and would leave it pointing at the destroyed catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_TRUE(opened);
    ASSERT_EQ(catcher.caught.size(), 1u);
    EXPECT_EQ(catcher.caught.front(), kAddress);
}

} // namespace

#include "link_opener_test.moc"
