/*
 * Joins the data file format to the disk. Saving encodes first and writes only once the bytes are
 * complete and small enough, so an unsavable text never reaches the file. Loading takes the bytes
 * from a bounded read and decodes them, and both directions report failure as a message, with
 * control characters in the path escaped.
 */
#include "core/datafile/data_file.h"
#include "core/fileio/bounded_read.h"
#include "core/fileio/message_text.h"
#include "core/fileio/safe_write.h"

namespace cs {

std::string SaveDataFile(const std::filesystem::path& path, std::int16_t selectedCalc,
                         const DataFileInputs& inputs, const InputBoxNames& boxNames,
                         const DataFileChoices& choices) {
    const EncodedDataFile encoded = EncodeDataFile(selectedCalc, inputs, boxNames, choices);
    if (!encoded.bytes)
        return encoded.error;
    // A file the reader would refuse is not written: the texts would be lost on the next load.
    if (encoded.bytes->size() > kMaxUserFileBytes)
        return "Cannot write " + EscapeControls(path.string()) +
               ": the box texts would make it larger than 256 KiB, more than a data file may hold";
    const WriteResult written = WriteFileSafely(path, *encoded.bytes);
    if (!written.ok())
        return "Cannot write " + EscapeControls(path.string()) + ": " + written.reason;
    return {};
}

LoadResult LoadDataFile(const std::filesystem::path& path) {
    const BoundedRead file = ReadBoundedFile(path);
    // A file that is missing or unreadable is reported as not opening; one of the wrong kind or
    // size breaks out to the message after the switch.
    switch (file.status) {
    case BoundedRead::Status::Ok:
        return {DecodeDataFile(file.bytes), {}};
    case BoundedRead::Status::Missing:
    case BoundedRead::Status::Unreadable:
        return {std::nullopt, "Cannot open " + EscapeControls(path.string()) + ": " + file.reason};
    case BoundedRead::Status::NotRegular:
    case BoundedRead::Status::TooLarge:
        break;
    }
    return {std::nullopt, EscapeControls(path.string()) + " is not a calculator data file: " + file.reason};
}

} // namespace cs
