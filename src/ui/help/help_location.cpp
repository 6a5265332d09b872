/*
 * Builds the two cleaned paths where the manual may lie, picks the first that is a regular file,
 * and separately names the per-user folder for the help collection.
 */
#include "ui/help/help_location.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace cs::help {

QStringList helpFileCandidates(const QString& programFolder) {
    const QDir folder(programFolder);
    // cleanPath folds the "..", so a program folder of /opt/x/bin gives
    // /opt/x/share/cranksmith/CranksmithCalculator.qch as the second path.
    return {QDir::cleanPath(folder.filePath(QString::fromLatin1(kHelpFileName))),
            QDir::cleanPath(folder.filePath(QStringLiteral("../share/cranksmith/") +
                                            QString::fromLatin1(kHelpFileName)))};
}

QString helpFileForProgram(const QString& programFolder) {
    const QStringList candidates = helpFileCandidates(programFolder);
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return candidates.front();
}

QString defaultHelpCollectionFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/help");
}

} // namespace cs::help
