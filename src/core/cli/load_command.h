#pragma once
// `cranksmith load FILE [--metric] [--json]`: reads a calculator data file as "Load File" does,
// lays the panel out and calculates as the window's activation does, and prints like `calc`.

#include <array>
#include <string>

#include "core/window/window_model.h"

namespace cs {

// The captions of the shown input boxes, by box (empty for hidden boxes), to name a box in the
// data file's error messages.
std::array<std::string, 6> ShownInputCaptions(const WindowModel& model);

} // namespace cs
