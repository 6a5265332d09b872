#pragma once
// Where the window keeps CSCalc.INI, worked out without Qt so that the command line reads the very
// file the window reads: Qt's AppConfigLocation for the organisation "Cranksmith" and the
// application "Cranksmith Calculator" on a freedesktop system, that is
// $XDG_CONFIG_HOME (else $HOME/.config) + "/Cranksmith/Cranksmith Calculator/CSCalc.INI".

#include <filesystem>

namespace cs {

// xdgConfigHome and home as the environment holds them (null or empty when unset).
std::filesystem::path WindowSettingsFile(const char* xdgConfigHome, const char* home);

// The same from this process's environment.
std::filesystem::path WindowSettingsFile();

} // namespace cs
