#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace cs {

QString SettingsFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/CSCalc.INI");
}

QString DataFolder() {
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath();
    const QString folder = docs + QStringLiteral("/Cranksmith Calculator");
    QDir().mkpath(folder);
    return folder;
}

QString HelpFilePath() {
    const QString dir = QCoreApplication::applicationDirPath();
    const QString beside = dir + QStringLiteral("/CranksmithCalculator.qch");
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed = QDir::cleanPath(dir + QStringLiteral("/../share/cranksmith/CranksmithCalculator.qch"));
    if (QFileInfo::exists(installed))
        return installed;
    return beside;
}

} // namespace cs
