// The settings file on disk: defaults, keeping the rest of the file, odd and hostile contents, and
// writes that fail or succeed without leaving anything half-done behind.

#include "core/settings/ini_settings_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cs {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The value text the program hands the writer: a blank, the number, blanks up to 20 characters.
std::string Field(int v) {
    std::string s = " " + std::to_string(v);
    // Pads to the fixed width: 10500 gives a blank, five digits and 14 more blanks. resize would
    // also cut a longer text, but a blank and an int of at most 11 characters stay below 20.
    s.resize(20, ' ');
    return s;
}

// An inode number tells a file overwritten in place, which keeps it, from a new file renamed over
// the old name, which brings its own. If stat fails, the EXPECT reports it and the zeroed struct
// gives 0.
ino_t Inode(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0);
    return st.st_ino;
}

// Gives each test an empty folder of its own, so Names() can be compared with an exact list and
// any leftover shows up. path_ is only a name at first; no file stands there until a test or a
// Write makes one.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in this buffer itself, so the string must be writable, and it
        // holds the real folder name only after the call.
        std::string pattern = (fs::temp_directory_path() / "cs-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = dir_ / "CSCalc.INI";
    }
    void TearDown() override {
        std::error_code ec;
        // A test can stop while the folder is still read-only, and then remove_all could not
        // delete what is in it. Both calls take an error_code, so a cleanup that fails does not
        // throw.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    void Put(const std::string& bytes) const {
        // Binary mode and the default truncation make the file hold exactly these bytes. The
        // stream closes on return, so the text is in the file before the next step reads it.
        std::ofstream out(path_, std::ios::binary);
        out << bytes;
    }
    std::string Get() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Bare names, sorted by the set, so the order of the directory does not matter. The iterator
    // lists dot files too, so a hidden temporary would be seen.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.insert(entry.path().filename().string());
        return names;
    }

    fs::path dir_;
    fs::path path_;
};

// WritesOfAllFourFactorsReadBack expects its lines in the file in this order, because each missing
// key is added after the lines already there.
const char* const kKeys[] = {"etfactor", "etfactor8", "mphfactor", "mphfactor8"};

TEST_F(SettingsFileTest, NoFileGivesTheDefaultsAndCreatesNothing) {
    IniSettingsFile file(path_);
    for (const char* key : kKeys)
        EXPECT_EQ(file.Read("INI_FILE", key, "10000"), "10000") << key;
    EXPECT_FALSE(fs::exists(path_));
}

TEST_F(SettingsFileTest, FileWithOnlyMphfactor) {
    Put("[INI_FILE]\r\nmphfactor= 10350              \r\n");
    IniSettingsFile file(path_);
    EXPECT_EQ(file.Read("INI_FILE", "etfactor", "10000"), "10000");
    EXPECT_EQ(file.Read("INI_FILE", "etfactor8", "10000"), "10000");
    EXPECT_EQ(file.Read("INI_FILE", "mphfactor", "10000"), "10350");
    EXPECT_EQ(file.Read("INI_FILE", "mphfactor8", "10000"), "10000");
}

TEST_F(SettingsFileTest, FirstWriteCreatesTheFolderAndACrLfFile) {
    // Two folder levels are missing here, so Write has to make the whole chain and not just the
    // last folder.
    const fs::path nested = dir_ / "config" / "Cranksmith" / "CSCalc.INI";
    IniSettingsFile file(nested);
    EXPECT_TRUE(file.Write("INI_FILE", "etfactor", Field(10500)));
    // Get() reads path_, which is not the file written here.
    std::ifstream in(nested, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "[INI_FILE]\r\netfactor= 10500              \r\n");
    EXPECT_EQ(file.Read("INI_FILE", "etfactor", "10000"), "10500");
}

TEST_F(SettingsFileTest, WritesOfAllFourFactorsReadBack) {
    IniSettingsFile file(path_);
    // v grows before each write, so the keys get 6005, 7010, 8015 and 9020. The second write of
    // etfactor must then replace its first line and not add a fifth.
    int v = 5000;
    for (const char* key : kKeys)
        EXPECT_TRUE(file.Write("INI_FILE", key, Field(v += 1005))) << key;
    EXPECT_TRUE(file.Write("INI_FILE", "etfactor", Field(10005)));
    EXPECT_EQ(Get(), "[INI_FILE]\r\n"
                     "etfactor= 10005              \r\n"
                     "etfactor8= 7010               \r\n"
                     "mphfactor= 8015               \r\n"
                     "mphfactor8= 9020               \r\n");
    // A new object has to take the value from the disk, not from anything the first one may still
    // hold.
    EXPECT_EQ(IniSettingsFile(path_).Read("INI_FILE", "mphfactor8", "10000"), "9020");
}

TEST_F(SettingsFileTest, WriteKeepsEveryOtherLineByteForByte) {
    // All three kinds of line end, a section name in another case and a second etfactor under
    // [Later] stand in one file. mphfactor exists and is replaced where it stands; etfactor is
    // missing from [ini_file] and has to be added there.
    const std::string before = "; Cranksmith settings\r\n"
                               "\r\n"
                               "[Window]\r\n"
                               "left = 12 \t\r\n"
                               "  odd line without equals\n"
                               "\r\n"
                               "[ini_file]\r\n"
                               "  MphFactor =  9000\r\n"
                               "; keep me\r"
                               "extra=1\r\n"
                               "\r\n"
                               "[Later]\r\n"
                               "etfactor=1";
    Put(before);
    IniSettingsFile file(path_);
    EXPECT_TRUE(file.Write("INI_FILE", "mphfactor", Field(10350)));
    EXPECT_TRUE(file.Write("INI_FILE", "etfactor", Field(9500)));
    // Two lines differ from before: MphFactor keeps its spelling but loses its indent and old
    // value, and the new etfactor line follows extra=1, ahead of the blank line that closes the
    // section.
    EXPECT_EQ(Get(), "; Cranksmith settings\r\n"
                     "\r\n"
                     "[Window]\r\n"
                     "left = 12 \t\r\n"
                     "  odd line without equals\n"
                     "\r\n"
                     "[ini_file]\r\n"
                     "MphFactor= 10350              \r\n"
                     "; keep me\r"
                     "extra=1\r\n"
                     "etfactor= 9500               \r\n"
                     "\r\n"
                     "[Later]\r\n"
                     "etfactor=1");
    EXPECT_EQ(file.Read("Window", "left", ""), "12");
    EXPECT_EQ(file.Read("Later", "etfactor", ""), "1");
}

TEST_F(SettingsFileTest, HostileContentsReadAsDefaultsAndStillTakeAWrite) {
    std::string binary;
    // A fixed start value gives the same 131072 bytes on every run, so a failure can be repeated.
    // The top byte is used because the low bits of such a generator repeat after a short period.
    std::uint32_t x = 12345;
    for (int i = 0; i < 1 << 17; ++i) {
        x = x * 1664525u + 1013904223u;
        binary += static_cast<char>(x >> 24);
    }
    // The s suffix keeps the zero bytes, where a plain literal would end at the first one. In the
    // second text NUL bytes stand before the bracket, so the line is no header and the 3 behind it
    // must not be found.
    const std::string cases[] = {
        "This is not a settings file.\nIt is a shopping list = milk, eggs.\n",
        "\0\0\0\0[INI_FILE]\0mphfactor=3\0"s,
        binary,
        "\xEF\xBB\xBF",
        "\xFF\xFE[\0I\0N\0I\0_\0F\0I\0L\0E\0]\0\r\0\n\0"s, // UTF-16 is not read as text
        "[[[[]]]]\n====\n[\n]\n;\n",
    };
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        Put(bytes);
        IniSettingsFile file(path_);
        EXPECT_EQ(file.Read("INI_FILE", "mphfactor", "10000"), "10000");
        EXPECT_TRUE(file.Write("INI_FILE", "mphfactor", Field(10350)));
        EXPECT_EQ(file.Read("INI_FILE", "mphfactor", "10000"), "10350");
        EXPECT_TRUE(Get().starts_with(bytes)); // kept as it was, with the section added after it
    }
}

TEST_F(SettingsFileTest, AFileUpToTheLimitIsReadAndWritten) {
    std::string big = "[Junk]\n";
    const std::string line =
        "filler=0123456789012345678901234567890123456789012345678901234567890123456789\n";
    // The 100 spare bytes cover what comes later: 11 and 16 for the two closing lines and 30 for
    // the line that Write adds. The file therefore stays under the limit both before and after the
    // write.
    while (big.size() + line.size() + 100 < IniSettingsFile::kMaxFileBytes)
        big += line;
    big += "[INI_FILE]\nmphfactor=10350\n";
    Put(big);
    IniSettingsFile file(path_);
    EXPECT_EQ(file.Read("INI_FILE", "mphfactor", "10000"), "10350");
    EXPECT_EQ(file.Read("INI_FILE", "etfactor", "10000"), "10000");
    EXPECT_TRUE(file.Write("INI_FILE", "etfactor", Field(9000)));
    EXPECT_EQ(file.Read("INI_FILE", "etfactor", "10000"), "9000");
    const std::string after = Get();
    EXPECT_TRUE(after.starts_with(big));
    // [INI_FILE] is the last section, so the new line lands at the very end, and it ends in \n
    // like the rest of the file.
    EXPECT_EQ(after.substr(big.size()), "etfactor=" + Field(9000) + "\n");
}

TEST_F(SettingsFileTest, AFileOverTheLimitReadsAsDefaultsAndIsNeverRewritten) {
    const std::size_t limit = IniSettingsFile::kMaxFileBytes;
    // The first text has a valid factor in its opening bytes, so a reader that took only the
    // beginning would return 10350. The second is one endless line, two bytes over the limit.
    const std::string cases[] = {
        "[INI_FILE]\r\nmphfactor=10350\r\n;" + std::string(limit, '-') + "\r\n",
        std::string(limit, 'x') + "=y",
    };
    for (const std::string& bytes : cases) {
        Put(bytes);
        IniSettingsFile file(path_);
        EXPECT_EQ(file.Read("INI_FILE", "mphfactor", "10000"), "10000");
        // Write has to fail here. Taking the unread file for an empty one would replace all of its
        // text with a single section.
        EXPECT_FALSE(file.Write("INI_FILE", "mphfactor", Field(9000)));
        EXPECT_EQ(Get(), bytes);
        EXPECT_EQ(Names(), std::set<std::string>{"CSCalc.INI"});
    }
}

TEST_F(SettingsFileTest, SuccessfulWritesLeaveNoTemporaryFiles) {
    Put("[INI_FILE]\r\netfactor=1\r\n");
    IniSettingsFile file(path_);
    for (const char* key : kKeys)
        EXPECT_TRUE(file.Write("INI_FILE", key, Field(10000)));
    EXPECT_EQ(Names(), std::set<std::string>{"CSCalc.INI"});
}

TEST_F(SettingsFileTest, WriteKeepsThePermissions) {
    Put("[INI_FILE]\n");
    // With the common umask of 022 a new file would get 0644, so a replacement that did not take
    // over the mode 0640 would be noticed.
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(IniSettingsFile(path_).Write("INI_FILE", "etfactor", Field(10000)));
    EXPECT_EQ(fs::status(path_).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SettingsFileTest, WriteGoesThroughASymbolicLink) {
    const fs::path real = dir_ / "real.ini";
    {
        std::ofstream out(real, std::ios::binary);
        out << "[INI_FILE]\n";
    }
    // A rename onto path_ would put an ordinary file where the link was. Get() follows the link,
    // so the last check reads real.ini.
    fs::create_symlink(real, path_);
    EXPECT_TRUE(IniSettingsFile(path_).Write("INI_FILE", "etfactor", Field(10000)));
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(Get(), "[INI_FILE]\netfactor=" + Field(10000) + "\n");
}

TEST_F(SettingsFileTest, PathThatIsNoFileReadsAsMissingAndIsNotWritten) {
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they fit a plain function pointer, and they return void,
        // as ASSERT_EQ needs.
        void (*make)(const fs::path&);
    };
    // A plain open of a pipe for reading waits until a writer comes, so a mistake here may show as
    // a test that hangs.
    const Case cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(path_);
        IniSettingsFile file(path_);
        EXPECT_EQ(file.Read("INI_FILE", "etfactor", "10000"), "10000");
        EXPECT_FALSE(file.Write("INI_FILE", "etfactor", Field(10500)));
        EXPECT_EQ(Names(), std::set<std::string>{"CSCalc.INI"});
        // The name must be free again for the next case, since mkfifo fails on one that exists.
        fs::remove(path_);
    }
}

TEST_F(SettingsFileTest, FolderThatCannotBeMadeFailsTheWrite) {
    // A regular file stands where the folder should go, so the folder cannot be made whatever the
    // permissions are.
    const fs::path blocker = dir_ / "config";
    {
        std::ofstream out(blocker, std::ios::binary);
        out << "a file, not a folder";
    }
    IniSettingsFile file(blocker / "CSCalc.INI");
    EXPECT_FALSE(file.Write("INI_FILE", "etfactor", Field(10500)));
    EXPECT_EQ(file.Read("INI_FILE", "etfactor", "10000"), "10000");
    EXPECT_EQ(Names(), std::set<std::string>{"config"});
}

TEST_F(SettingsFileTest, AFileInAReadOnlyFolderIsRewrittenInPlace) {
    Put("[INI_FILE]\r\netfactor=10500\r\n");
    const ino_t inode = Inode(path_);
    // Without the write bit no temporary can be created in the folder and nothing can be renamed
    // into it. Overwriting the existing file is the one way left, and the unchanged inode below
    // proves it was taken.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    IniSettingsFile file(path_);
    EXPECT_TRUE(file.Write("INI_FILE", "etfactor", Field(9000)));
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(Get(), "[INI_FILE]\r\netfactor=" + Field(9000) + "\r\n");
    EXPECT_EQ(Inode(path_), inode);
    EXPECT_EQ(Names(), std::set<std::string>{"CSCalc.INI"});
}

TEST_F(SettingsFileTest, AReadOnlyFileIsNotWrittenButTheFactorStillReadsFromIt) {
    const std::string before = "[INI_FILE]\r\netfactor=10500\r\n";
    Put(before);
    // The folder stays writable, so a rename over the file would succeed. The write must fail
    // because of the file's own mode.
    fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read);
    IniSettingsFile file(path_);
    EXPECT_FALSE(file.Write("INI_FILE", "etfactor", Field(9000)));
    EXPECT_EQ(Get(), before);
    EXPECT_EQ(file.Read("INI_FILE", "etfactor", "10000"), "10500");
}

// A file size limit makes the write of the temporary file fail part-way, as a full disk would.
TEST_F(SettingsFileTest, WriteThatRunsOutOfRoomKeepsTheOldFileAndLeavesNoTemporary) {
    const std::string before = "[INI_FILE]\r\netfactor=10500\r\n";
    Put(before);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Passing the limit raises SIGXFSZ, which by default ends the process. Once it is ignored, the
    // failing write returns an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit goes down, so the process may raise it again. The old file fits in 4096
    // bytes, but the value of 100000 digits does not.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = IniSettingsFile(path_).Write("INI_FILE", "etfactor", std::string(100000, '9'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The limit and the handler are back in place before the checks, because test output sent to a
    // file would come under the same limit.
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(Get(), before);
    EXPECT_EQ(Names(), std::set<std::string>{"CSCalc.INI"});
}

} // namespace
} // namespace cs
