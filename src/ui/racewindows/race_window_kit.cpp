#include "ui/racewindows/race_window_kit.h"

#include <QLayout>
#include <QStyle>

#include "ui/skin/skin.h"

namespace cs::race {

QString RaceWindowStyleSheet(const QString& windowName) {
    return SkinStyleSheet() + QStringLiteral(R"(
#%1 { background-color: %2; }
#%1 QLabel { color: %3; background: transparent; }
#%1 QLabel[role="problem"] { color: %4; }
#%1 QCheckBox, #%1 QRadioButton { color: %3; }
/* The skin's dark ring is lost on the navy: a white ring, so a chosen option reads as a dot in a ring. */
#%1 QRadioButton::indicator { border-color: %3; }
#%1 QRadioButton::indicator:hover { border-color: #f0c040; }
#%1 QRadioButton::indicator:disabled { border-color: #6c7486; }
#%1 QLineEdit { background: #ffffff; color: #000000; min-height: 20px; }
#%1 QLineEdit:focus { border: 2px solid #f0c040; }
#%1 QLineEdit[problem="true"] { border: 2px solid #ff6a4d; background: #fff0eb; }
#%1 QTableWidget { background: #ffffff; color: #000000; gridline-color: #b3bbc7; }
#%1 QHeaderView::section { background: #d9dee6; color: %5; border: 1px solid #b3bbc7; padding: 2px 4px; }
#%1 QPushButton { min-height: 24px; padding: 0px 10px; }
)")
                                  .arg(windowName, CssColour(skin::kNavy), CssColour(kCaptionInk),
                                       CssColour(kProblemInk), CssColour(skin::kInk));
}

QLineEdit* MakeBox(QWidget* parent, const QString& name, const QString& tip) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setToolTip(tip);
    box->setAccessibleDescription(tip);
    return box;
}

QLabel* MakeCaption(QWidget* parent, const QString& name, const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    if (buddy) {
        l->setBuddy(buddy);
        buddy->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    }
    return l;
}

QLabel* MakeProblemLabel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setProperty("role", QStringLiteral("problem"));
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    l->hide();
    return l;
}

void ShowProblem(QLineEdit* box, QLabel* label, const std::string& reason) {
    const QString text = QString::fromStdString(reason);
    const bool marked = !text.isEmpty();
    if (box->property("problem").toBool() != marked) {
        box->setProperty("problem", marked);
        box->style()->unpolish(box);
        box->style()->polish(box);
    }
    box->setAccessibleDescription(marked ? text : box->toolTip());
    if (label->text() != text)
        label->setText(text);
    label->setVisible(marked);
}

void MarkAsProblem(QLabel* label, bool problem) {
    const QString role = problem ? QStringLiteral("problem") : QString();
    if (label->property("role").toString() == role)
        return;
    label->setProperty("role", role);
    label->style()->unpolish(label);
    label->style()->polish(label);
}

void GrowToFit(QWidget* window) {
    QLayout* layout = window->layout();
    if (!layout || !window->isVisible())
        return;
    layout->activate();
    const int needed = layout->hasHeightForWidth() ? layout->totalHeightForWidth(window->width())
                                                   : layout->totalMinimumSize().height();
    if (needed > window->height())
        window->resize(window->width(), needed);
}

QLabel* MakeResultLabel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    l->setWordWrap(true);
    return l;
}

} // namespace cs::race
