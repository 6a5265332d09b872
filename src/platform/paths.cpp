#include "platform/paths.h"

#include <QDir>
#include <QStandardPaths>

namespace cs {

QString SettingsFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/CSCalc.INI");
}

QString ProgramSettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/Cranksmith Calculator.conf");
}

QString DataFolder() {
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath();
    const QString folder = docs + QStringLiteral("/Cranksmith Calculator");
    QDir().mkpath(folder);
    return folder;
}

} // namespace cs
