#pragma once
// What the program's start-up adds around the main window: the windows its buttons open, the
// banner and links, and the command line that runs without a window.

#include <optional>

namespace cs {

class MainWindow;

// Handles `cranksmith calc ...`, `cranksmith load ...`, `--version` and `--help` without a
// display; the exit status, or nothing when the window program should start.
std::optional<int> RunCommandLine(int argc, char** argv);

// Connects the main window's buttons to the Save and Load windows, printing and export, the help
// viewer, the banner, the links and the information windows.
void WireMainWindow(MainWindow& window);

} // namespace cs
