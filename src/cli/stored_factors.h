#pragma once
// The calibration factors the user stored with the window's calibration mode.

#include <filesystem>

#include "cli/calc_command.h"

namespace cs {

// The four factors as the window's start-up reads them from the settings file (a missing file or
// key gives 10000; a value that is no positive number gives 10000). The file is only read.
Factors StoredFactors(const std::filesystem::path& settingsFile);

} // namespace cs
