// libFuzzer entry point: checks fuzz/checks' CheckBatchLines on every input and aborts on a failure.
#include "fuzz_checks.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string failure =
        cs::fuzz::CheckBatchLines(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!failure.empty()) {
        std::fprintf(stderr, "CheckBatchLines failed: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
