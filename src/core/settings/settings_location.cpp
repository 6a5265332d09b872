#include "core/settings/settings_location.h"

#include <cstdlib>
#include <string>

namespace cs {

std::filesystem::path WindowSettingsFile(const char* xdgConfigHome, const char* home) {
    std::string folder;
    if (xdgConfigHome && *xdgConfigHome) {
        folder = xdgConfigHome;
    } else {
        // Qt's home folder falls back to the root folder when HOME is unset.
        folder = home && *home ? home : "/";
        if (folder.back() != '/')
            folder += '/';
        folder += ".config";
    }
    return std::filesystem::path(folder) / "Cranksmith" / "Cranksmith Calculator" / "CSCalc.INI";
}

std::filesystem::path WindowSettingsFile() {
    return WindowSettingsFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

} // namespace cs
