#pragma once
// Where the program keeps its files on this system.

#include <QString>

namespace cs {

// The settings file CSCalc.INI in the user's configuration folder (created when first written).
QString SettingsFilePath();
// The per-user folder for calculator data files: the documents folder plus "Cranksmith
// Calculator", created when first needed. (The folder of an installed program is not writable.)
QString DataFolder();
// The program's own settings beside CSCalc.INI (the list of recent data files), a Qt settings file
// of its own: CSCalc.INI holds the calibration factors and nothing else of ours.
QString ProgramSettingsPath();

} // namespace cs
