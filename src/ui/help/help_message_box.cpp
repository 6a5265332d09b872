/*
 * Words the missing-manual message and shows a text in a box without a parent, whose exec runs a
 * nested event loop until it closes.
 */
#include "ui/help/help_message_box.h"

#include <QMessageBox>

namespace cs::help {

QString helpFileNotFoundText(const QString& helpFile) {
    return QStringLiteral("Help File '") + helpFile + QStringLiteral("' not found.");
}

void showHelpInformation(const QString& text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Cranksmith Calculator"), text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("HelpMessageBox"));
    box.exec();
}

} // namespace cs::help
