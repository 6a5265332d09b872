#pragma once
// `cranksmith load FILE [--metric] [--json]`: reads a calculator data file as "Load File" does,
// lays the panel out and calculates as the window's activation does, and prints like `calc`.

#include <array>
#include <ostream>
#include <span>
#include <string>

#include "core/window/window_model.h"

namespace cs {

// 0 after printing; 1 with one line on err when the file cannot be read; 2 for bad usage.
int RunLoadCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// The captions of the shown input boxes, by box (empty for hidden boxes), to name a box in the
// data file's error messages.
std::array<std::string, 6> ShownInputCaptions(const WindowModel& model);

} // namespace cs
