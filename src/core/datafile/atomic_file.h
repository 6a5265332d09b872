#pragma once
// Replacing a file's contents in one step, so that readers (and a failed write) never see a half
// written file.

#include <filesystem>
#include <string>
#include <string_view>

namespace cs {

// Writes the bytes to a new temporary file in the target's folder, flushes it to disk and renames
// it over the target. A target that is a symbolic link is written through to the file it names.
// An existing target keeps its permission bits; one that may not be written is left alone. Returns an empty
// string on success, otherwise "Cannot write <path>: <reason>"; the temporary file is then removed and the
// target untouched.
std::string ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes);

} // namespace cs
