// Both readers (the data file and the settings file) against what a user or an attacker might hand
// them: sizes at and over the limit, devices, pipes, folders, odd line ends and binary junk. Every
// read ends at once, refuses what no such file can be, and leaves the file as it was.

#include "core/datafile/data_file.h"
#include "core/fileio/bounded_read.h"
#include "core/settings/ini_settings_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace cs {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Nine lines: title, version, calculator 8 and six input values. With kIni appended, one file
// gives both readers something valid to find.
const std::string kHead =
    "Cranksmith Calculator Data File\r\nVersion 2.20j\r\n 8 \r\n450\r\n5500\r\n0.\r\n0.\r\n0.\r\n0.\r\n";
// 10350 differs from the fallback of 10000 used below, so reading it back proves the value came
// from the file.
const std::string kIni = "[INI_FILE]\r\netfactor=10350\r\n";

// A file of exactly size bytes that starts with head and is padded with comment-like filler lines.
std::string Padded(const std::string& head, std::size_t size) {
    std::string bytes = head;
    // A filler line is 1 + 61 + 2 = 64 bytes, so the loop stops with fewer than 64 bytes to go.
    while (bytes.size() + 64 <= size)
        bytes += ";" + std::string(61, 'x') + "\r\n";
    // The remainder makes the size exact and has no line end. The size must not be less than the
    // head's, or the unsigned subtraction wraps.
    bytes += std::string(size - bytes.size(), 'y');
    return bytes;
}

std::string Junk(std::size_t size) {
    // The fixed seed yields the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(12);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

// One row drives both readers on the same path. The refusal is only the tail of the message, since
// the path in front of it differs from run to run.
struct HostileCase {
    const char* name;
    // Makes the file in the folder and returns its path.
    std::function<fs::path(const fs::path&)> make;
    // The data file's load: the message when refused, or empty when it loads by the line rules.
    std::string dataRefusal;
    // What the settings file's etfactor reads as.
    std::string etfactor;
};

fs::path Regular(const fs::path& folder, const std::string& bytes) {
    const fs::path file = folder / "file.dat";
    WriteBytes(file, bytes);
    return file;
}

TEST(HostileFiles, BothReadersRefuseWhatNoSuchFileCanBeAndLeaveItAlone) {
    const std::size_t limit = kMaxUserFileBytes;
    // The limit is inclusive: a file of exactly that size loads, and one more byte is refused. An
    // etfactor of "10000" means the settings reader fell back to its default.
    const HostileCase cases[] = {
        {"a real file", [](const fs::path& d) { return Regular(d, kHead + kIni); }, "", "10350"},
        {"at the limit", [&](const fs::path& d) { return Regular(d, Padded(kHead + kIni, limit)); }, "",
         "10350"},
        {"one byte over the limit",
         [&](const fs::path& d) { return Regular(d, Padded(kHead + kIni, limit + 1)); },
         " is not a calculator data file: it is larger than 256 KiB", "10000"},
        {"100 MB sparse",
         [](const fs::path& d) {
             const fs::path file = Regular(d, kHead + kIni);
             // Growing the file keeps its valid head, so size alone is the ground for refusal.
             fs::resize_file(file, 100u * 1024 * 1024);
             return file;
         },
         " is not a calculator data file: it is larger than 256 KiB", "10000"},
        {"/dev/zero", [](const fs::path&) { return fs::path("/dev/zero"); },
         " is not a calculator data file: it is a device", "10000"},
        {"a named pipe",
         [](const fs::path& d) {
             const fs::path pipe = d / "pipe.dat";
             // Nothing ever writes to this pipe, so a reader that opened it in blocking mode would
             // hang the test. EXPECT is used because ASSERT cannot return from a lambda that
             // yields a value.
             EXPECT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
             return pipe;
         },
         " is not a calculator data file: it is a named pipe", "10000"},
        {"a folder",
         [](const fs::path& d) {
             fs::create_directory(d / "folder.dat");
             return d / "folder.dat";
         },
         " is not a calculator data file: it is a folder", "10000"},
        {"LF line ends only",
         [](const fs::path& d) {
             // The four empty lines stand for the unused inputs and keep the section on the tenth
             // line, as in kHead + kIni. The value differs from the other rows and from the
             // fallback.
             return Regular(d, "t\nv\n 8 \n450\n5500\n\n\n\n\n[INI_FILE]\netfactor=9990\n");
         },
         "", "9990"},
        {"CR line ends only",
         [](const fs::path& d) {
             return Regular(d, "t\rv\r 8 \r450\r5500\r\r\r\r\r[INI_FILE]\retfactor=9980\r");
         },
         "", "9980"},
        {"binary junk", [](const fs::path& d) { return Regular(d, Junk(4096)); }, "", "10000"},
        {"a long single line", [&](const fs::path& d) { return Regular(d, std::string(limit, '\x80')); }, "",
         "10000"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path file = c.make(folder.path());
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        // Only regular files are read here: /dev/zero has no end, and a pipe without a writer
        // would block the test itself.
        const std::string bytesBefore = S_ISREG(before.st_mode) ? ReadBytes(file) : std::string();

        const LoadResult loaded = LoadDataFile(file);
        if (c.dataRefusal.empty()) {
            // This must be ASSERT, as the next line dereferences the optional. A failure here also
            // ends the remaining rows.
            ASSERT_TRUE(loaded.contents.has_value()) << loaded.error;
            // The expectation comes from the decoder itself, so this checks that loading hands
            // over the file's exact bytes, not that the line rules are right.
            EXPECT_EQ(*loaded.contents, DecodeDataFile(bytesBefore));
        } else {
            EXPECT_FALSE(loaded.contents.has_value());
            EXPECT_EQ(loaded.error, file.string() + c.dataRefusal);
        }
        EXPECT_EQ(IniSettingsFile(file).Read("INI_FILE", "etfactor", "10000"), c.etfactor);

        // The modification time, down to nanoseconds, also catches a rewrite with identical bytes.
        // Access time is left out because reading may change it.
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        if (S_ISREG(before.st_mode)) {
            EXPECT_EQ(ReadBytes(file), bytesBefore);
        }
    }
}

// Writing one key must preserve the rest of the file, so a file that cannot be read in full must
// not be rewritten. Write reports this by returning false.
TEST(HostileFiles, TheSettingsWriterLeavesWhatItCannotReadAlone) {
    TempFolder folder;
    const fs::path big = folder / "big.ini";
    const std::string bytes = Padded(kIni, kMaxUserFileBytes + 1);
    WriteBytes(big, bytes);
    EXPECT_FALSE(IniSettingsFile(big).Write("INI_FILE", "mphfactor", "10100"));
    EXPECT_EQ(ReadBytes(big), bytes);

    const fs::path pipe = folder / "pipe.ini";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    EXPECT_FALSE(IniSettingsFile(pipe).Write("INI_FILE", "mphfactor", "10100"));
    // Still being a pipe shows that the writer did not put a regular file in its place.
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST(BoundedRead, NamesWhyAFileIsNotRead) {
    TempFolder folder;
    const BoundedRead missing = ReadBoundedFile(folder / "none");
    EXPECT_EQ(missing.status, BoundedRead::Status::Missing);
    // This is the system's own text for ENOENT, so it depends on the platform's wording.
    EXPECT_EQ(missing.reason, "No such file or directory");

    WriteBytes(folder / "small", "12345");
    // Five bytes pass a limit of 5 and fail a limit of 4. The message gives this small limit in
    // bytes, whereas the default limit above appears in KiB.
    EXPECT_EQ(ReadBoundedFile(folder / "small", 5).bytes, "12345");
    const BoundedRead over = ReadBoundedFile(folder / "small", 4);
    EXPECT_EQ(over.status, BoundedRead::Status::TooLarge);
    EXPECT_EQ(over.reason, "it is larger than 4 bytes");
}

} // namespace
} // namespace cs
