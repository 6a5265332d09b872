#pragma once
// What the command line prints as JSON, read back with nlohmann-json. Tests reach keys and items
// with at(), so a missing key or item fails the test with an exception instead of reading past
// the object.

#include <nlohmann/json.hpp>

namespace cs::test {

using Json = nlohmann::json;

} // namespace cs::test
