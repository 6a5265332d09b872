#pragma once
// The properties the fuzz targets check, one function per target. Each takes the raw input bytes
// and returns an empty string when every property holds, otherwise a description of the first one
// that failed. The fuzzers abort on a non-empty result; tests/fuzz_corpus replays the seed corpora
// through the same functions.

#include <string>
#include <string_view>

namespace cs::fuzz {

// ParseNumber and ParseNumberStrict on the bytes as a text; the strict value equals the
// leading-number value whenever there is one; FormatNumber of a finite value reads back within
// 1e-14 relative; the rounding helpers keep their ranges.
std::string CheckParseNumber(std::string_view data);

// DecodeDataFile on the bytes as a file; its texts always encode again and read back unchanged.
// The bytes split at NULs are also taken as a calculator number and six texts: when they encode,
// they read back unchanged, and when they do not, one of them really cannot be kept in a file.
std::string CheckDataFile(std::string_view data);

// "section NUL key NUL value NUL file" (or the whole input as a file, with fixed names):
// FindIniValue's answer is a trimmed view into the file; SetIniValue's result reads the value back,
// leaves other keys as they were and does not change when the same value is written again; it
// refuses only names and values that could not be read back.
std::string CheckSettingsFile(std::string_view data);

// RunBatch on the bytes as lines of JSON (inputs that mention "save" are skipped, so nothing is
// written): one answer line for every input line, each a result object or an error object that
// names its line, no control character in any, and as many error objects as RunBatch counts.
std::string CheckBatchLines(std::string_view data);

} // namespace cs::fuzz
