/*
 * Loads the help and printing module from a shared library at run time: the first candidate path
 * that is a file is opened, its entry function is resolved, and that function makes the module
 * object handed to the caller.
 */
#include "ui/wiring/help_print_module.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace cs {

QStringList helpPrintModuleCandidates(const QString& programFolder) {
    const QDir folder(programFolder);
    const QString name = QString::fromLatin1(kHelpPrintModuleFileName);
    return {QDir::cleanPath(folder.filePath(name)),
            QDir::cleanPath(folder.filePath(QStringLiteral("../" CRANKSMITH_MODULE_DIR "/") + name))};
}

std::unique_ptr<HelpPrintModule> loadHelpPrintModule(const QString& programFolder, QWidget* mainWindow,
                                                     QString* error) {
    const QStringList candidates = helpPrintModuleCandidates(programFolder);
    // With no candidate on disk the first path stays, so the error text names the place in the
    // program's own folder.
    QString path = candidates.front();
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isFile()) {
            path = candidate;
            break;
        }
    // The library stays loaded for the rest of the run: the objects it makes (the help window among
    // them) may outlive any one caller.
    QLibrary library(path);
    // resolve() loads the library as well, so the one null test below covers both a library that
    // will not load and a missing entry.
    const auto entry = reinterpret_cast<HelpPrintModuleEntry>(library.resolve(kHelpPrintModuleEntry));
    if (!entry) {
        if (error)
            *error = QStringLiteral("The help and printing module '%1' could not be loaded: %2")
                         .arg(QDir::toNativeSeparators(path), library.errorString());
        return nullptr;
    }
    return std::unique_ptr<HelpPrintModule>(entry(mainWindow, programFolder));
}

} // namespace cs
