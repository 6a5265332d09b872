#include "core/datafile/atomic_file.h"
#include "core/datafile/data_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace cs {
namespace {

constexpr int kLinesInFile = 9;
constexpr std::size_t kChunkSize = 64 * 1024;

std::string Reason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

std::string SaveDataFile(const std::filesystem::path& path, std::int16_t selectedCalc,
                         const DataFileInputs& inputs, const InputBoxNames& boxNames) {
    const EncodedDataFile encoded = EncodeDataFile(selectedCalc, inputs, boxNames);
    if (!encoded.bytes)
        return encoded.error;
    return ReplaceFileContents(path, *encoded.bytes);
}

LoadResult LoadDataFile(const std::filesystem::path& path) {
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return {std::nullopt, "Cannot open " + path.string() + ": " + Reason(errno ? errno : ENOENT)};

    // Only the bytes up to the ninth line's CR matter; what follows is never read.
    std::string bytes;
    int lineEnds = 0;
    std::string chunk(kChunkSize, '\0');
    while (lineEnds < kLinesInFile) {
        errno = 0;
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file.get());
        if (got == 0) {
            if (std::ferror(file.get()))
                return {std::nullopt, "Cannot read " + path.string() + ": " + Reason(errno ? errno : EIO)};
            break;
        }
        std::size_t used = got;
        for (std::size_t i = 0; i < got; ++i) {
            if (chunk[i] == '\r' && ++lineEnds == kLinesInFile) {
                used = i + 1;
                break;
            }
        }
        bytes.append(chunk.data(), used);
    }
    return {DecodeDataFile(bytes), {}};
}

} // namespace cs
