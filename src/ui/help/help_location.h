#pragma once

#include <QString>
#include <QStringList>

namespace cs::help {

// File name of the compiled manual (Qt Help format).
inline constexpr const char* kHelpFileName = "CranksmithCalculator.qch";

// Where the program looks for its manual, in this order: beside the executable (a run from the
// build folder, or a program unpacked in one folder), then ../share/cranksmith/ (an installed
// program: bin/cranksmith and share/cranksmith/CranksmithCalculator.qch).
QStringList helpFileCandidates(const QString& programFolder);

// The first candidate that exists; when none does, the path beside the executable, so that the
// "not found" message names the place where the file belongs.
QString helpFileForProgram(const QString& programFolder);

// The per-user folder that holds the help collection and its search index (it must be writable).
QString defaultHelpCollectionFolder();

} // namespace cs::help
