#pragma once

#include <QTextBrowser>

class QHelpEngine;

namespace cs::help {

// The page side of the help window: shows the manual's qthelp:// pages, their style sheet and
// pictures, read through the help engine. Links inside the manual open here; links to web
// addresses open in the user's browser.
class HelpPage : public QTextBrowser {
    Q_OBJECT

public:
    explicit HelpPage(QHelpEngine& engine, QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void followLink(const QUrl& link);

    QHelpEngine& engine_;
};

} // namespace cs::help
