#pragma once
// What the program's start-up adds around the main window: the windows its buttons open, the
// banner and links.

namespace cs {

class MainWindow;

// Connects the main window's buttons to the Save and Load windows, printing and export, the help
// viewer, the banner, the links and the information windows.
void WireMainWindow(MainWindow& window);

} // namespace cs
