#include "ui/wiring/app_wiring.h"

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "ui/mainwindow/main_window.h"

namespace cs {

std::optional<int> RunCommandLine(int argc, char** argv) {
    if (argc < 2)
        return std::nullopt;
    const std::string first = argv[1];
    if (first == "--version") {
        std::cout << "cranksmith " << CRANKSMITH_VERSION << "\n";
        return 0;
    }
    return std::nullopt;
}

void WireMainWindow(MainWindow& window) { (void)window; }

} // namespace cs
