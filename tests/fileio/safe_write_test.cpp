// The one writer of user files, case by case: what it replaces, what it rewrites in place, what it
// refuses, and what a kill, a full disk, a size limit or a second writer leave behind.

#include "core/fileio/safe_write.h"
#include "core/settings/ini_settings_file.h"
#include "temp_folder.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace cs {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

const std::string kOld = "old contents\r\n";
const std::string kNew =
    "Cranksmith Calculator Data File\r\nVersion 2.20j\r\n 8 \r\n450\r\n5500\r\n\r\n\r\n\r\n\r\n";

// Uses lstat, so a symbolic link is described itself and not the file it points to. A failed call
// fails the test and returns a zeroed struct.
struct stat Stat(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st;
}

// Names in the folder that are neither the files a case made nor the target: temporaries.
std::vector<std::string> Temporaries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // No case may name its own files this way, or they would be counted as leftovers of the
        // writer.
        if (name.find(".tmp") != std::string::npos || name.starts_with(".cranksmith"))
            names.push_back(name);
    }
    return names;
}

// When skip is set the loop drops the case without looking at the other fields. The target and
// file paths differ only in the symbolic link cases.
struct Prepared {
    fs::path target;    // what the writer is given
    fs::path file;      // where the content should (or should not) end up
    struct stat before; // of file, when it existed
    std::string skip;   // why the case cannot run here
};

// The reason must match the writer's text exactly, and check runs only for cases that expect
// success.
struct WriterCase {
    const char* name;
    std::function<Prepared(const fs::path&)> prepare;
    std::string reason; // empty: the write succeeds
    // Extra checks after the write.
    std::function<void(const fs::path& folder, const Prepared&)> check = [](auto&, auto&) {};
};

// The permissions are set after the write, because a read-only file could not be filled, and Stat
// comes last so that before holds the final mode.
Prepared Existing(const fs::path& folder, const std::string& name, fs::perms perms) {
    const fs::path file = folder / name;
    WriteBytes(file, kOld);
    fs::permissions(file, perms);
    return {file, file, Stat(file), {}};
}

// A different inode number shows that another file has taken over the name; the mode must have
// been carried across to it.
void Replaced(const fs::path&, const Prepared& p) {
    const struct stat after = Stat(p.file);
    EXPECT_NE(after.st_ino, p.before.st_ino) << "replaced by a new file";
    EXPECT_EQ(after.st_mode, p.before.st_mode);
}

// Owner and link count are compared as well, since a replacement file would belong to the writer
// and break hard links.
void InPlace(const fs::path&, const Prepared& p) {
    const struct stat after = Stat(p.file);
    EXPECT_EQ(after.st_ino, p.before.st_ino) << "rewritten in place";
    EXPECT_EQ(after.st_uid, p.before.st_uid);
    EXPECT_EQ(after.st_mode, p.before.st_mode);
    EXPECT_EQ(after.st_nlink, p.before.st_nlink);
}

constexpr auto kRw = fs::perms::owner_read | fs::perms::owner_write;

TEST(SafeWrite, FollowsOneSetOfRules) {
    // The expected 0644 of a new file depends on this mask: 0666 without the bits of 022. The mask
    // belongs to the whole process, so it is put back at the end.
    const mode_t oldMask = ::umask(022);
    const WriterCase cases[] = {
        {"a new file",
         [](const fs::path& d) {
             return Prepared{d / "new.dat", d / "new.dat", {}, {}};
         },
         "", [](const fs::path&, const Prepared& p) { EXPECT_EQ(Stat(p.file).st_mode & 07777, 0644u); }},
        {"an existing file keeps its permissions",
         [](const fs::path& d) { return Existing(d, "run.dat", kRw | fs::perms::group_read); }, "", Replaced},
        {"a read-only file",
         [](const fs::path& d) {
             // The folder itself is writable, so a rename over the file would succeed; the refusal
             // has to come from the file's own permissions.
             return Existing(d, "ro.dat", fs::perms::owner_read | fs::perms::group_read);
         },
         "Permission denied"},
        {"a file in a read-only folder is rewritten in place",
         [](const fs::path& d) {
             fs::create_directory(d / "ro");
             Prepared p = Existing(d / "ro", "run.dat", kRw);
             // The folder is closed only after the file is in it. From then on no temporary can be
             // created beside the file, which leaves rewriting as the way to save.
             fs::permissions(d / "ro", fs::perms::owner_read | fs::perms::owner_exec);
             return p;
         },
         "", InPlace},
        {"a new file in a read-only folder",
         [](const fs::path& d) {
             fs::create_directory(d / "ro");
             fs::permissions(d / "ro", fs::perms::owner_read | fs::perms::owner_exec);
             return Prepared{d / "ro" / "new.dat", d / "ro" / "new.dat", {}, {}};
         },
         "Permission denied"},
        {"a symbolic link is written through and stays",
         [](const fs::path& d) {
             Prepared p = Existing(d, "real.dat", kRw);
             fs::create_symlink("real.dat", d / "link.dat");
             // Only the target becomes the link. The file field stays on real.dat, so Replaced
             // compares the inode of the real file and not that of the link.
             p.target = d / "link.dat";
             return p;
         },
         "",
         [](const fs::path& d, const Prepared& p) {
             Replaced(d, p);
             EXPECT_TRUE(fs::is_symlink(d / "link.dat"));
             EXPECT_EQ(fs::read_symlink(d / "link.dat"), "real.dat");
         }},
        {"a dangling symbolic link creates its file",
         [](const fs::path& d) {
             fs::create_directory(d / "sub");
             // The link text is relative to the folder holding the link, so the content belongs in
             // sub, and the later search for temporaries looks there too.
             fs::create_symlink("sub/made.dat", d / "dangling.dat");
             return Prepared{d / "dangling.dat", d / "sub" / "made.dat", {}, {}};
         },
         "", [](const fs::path& d, const Prepared&) { EXPECT_TRUE(fs::is_symlink(d / "dangling.dat")); }},
        {"a named pipe",
         [](const fs::path& d) {
             // Opening a pipe for writing waits until somebody reads it, so a writer that did not
             // check the type first would hang here.
             EXPECT_EQ(::mkfifo((d / "p.dat").c_str(), 0644), 0);
             return Prepared{d / "p.dat", d / "p.dat", Stat(d / "p.dat"), {}};
         },
         "it is a named pipe, not a regular file"},
        {"a device node",
         [](const fs::path& d) {
             if (::mknod((d / "mynull").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                 return Prepared{{}, {}, {}, "cannot make a device node here"};
             return Prepared{d / "mynull", d / "mynull", Stat(d / "mynull"), {}};
         },
         "it is a device, not a regular file"},
        {"a socket",
         [](const fs::path& d) {
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const std::string path = (d / "s.dat").string();
             // The comparison is >= to keep one byte for the terminating zero, which the zeroed
             // address supplies after the copy.
             if (path.size() >= sizeof address.sun_path)
                 return Prepared{{}, {}, {}, "temporary folder name too long for a socket"};
             path.copy(address.sun_path, path.size());
             // Binding creates the socket's entry in the folder, and the entry remains after the
             // descriptor is closed.
             EXPECT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(s);
             return Prepared{d / "s.dat", d / "s.dat", Stat(d / "s.dat"), {}};
         },
         "it is a socket, not a regular file"},
        {"a folder",
         [](const fs::path& d) {
             fs::create_directory(d / "f.dat");
             return Prepared{d / "f.dat", d / "f.dat", Stat(d / "f.dat"), {}};
         },
         "it is a folder, not a regular file"},
        {"a hard-linked file is rewritten in place",
         [](const fs::path& d) {
             Existing(d, "one.dat", kRw);
             fs::create_hard_link(d / "one.dat", d / "two.dat");
             // Stat is taken again here because the second name raised the link count from 1 to 2,
             // and InPlace compares that count.
             return Prepared{d / "one.dat", d / "one.dat", Stat(d / "one.dat"), {}};
         },
         "",
         [](const fs::path& d, const Prepared& p) {
             InPlace(d, p);
             EXPECT_EQ(ReadBytes(d / "two.dat"), kNew);
         }},
        {"another user's file is rewritten in place",
         [](const fs::path& d) {
             // Others may read and write, so the test can still use the file once it belongs to
             // user 65534.
             Prepared p = Existing(d, "theirs.dat", kRw | fs::perms::others_write | fs::perms::others_read);
             if (::chown(p.file.c_str(), 65534, 65534) != 0)
                 return Prepared{{}, {}, {}, "cannot give a file to another user here"};
             // The chown changed the owner that InPlace compares, so the earlier Stat is out of
             // date.
             p.before = Stat(p.file);
             return p;
         },
         "", InPlace},
        {"a 250-byte name",
         [](const fs::path& d) { return Existing(d, std::string(246, 'n') + ".dat", kRw); }, "", Replaced},
        {"a 255-byte name, the system's limit",
         [](const fs::path& d) {
             // 251 letters and the 4 of the extension make 255 bytes, so a temporary name formed
             // by adding anything to this one would be too long. The 250-byte case leaves 5 bytes
             // to spare.
             return Prepared{
                 d / (std::string(251, 'm') + ".dat"), d / (std::string(251, 'm') + ".dat"), {}, {}};
         },
         ""},
        {"a missing folder",
         [](const fs::path& d) {
             return Prepared{d / "nowhere" / "x.dat", d / "nowhere" / "x.dat", {}, {}};
         },
         "No such file or directory"},
    };
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a folder of its own, so files and permissions from one cannot affect the
        // next.
        TempFolder folder;
        const Prepared p = c.prepare(folder.path());
        if (!p.skip.empty()) {
            std::cout << "[ SKIPPED  ] " << c.name << ": " << p.skip << '\n';
            continue;
        }
        struct stat st {};
        const bool existed = ::lstat(p.file.c_str(), &st) == 0;
        // Only regular files are read, since reading a pipe without a writer would block.
        const std::string bytesBefore = existed && S_ISREG(st.st_mode) ? ReadBytes(p.file) : std::string();

        const WriteResult result = WriteFileSafely(p.target, kNew);
        EXPECT_EQ(result.reason, c.reason);
        EXPECT_EQ(result.ok(), c.reason.empty());
        if (c.reason.empty()) {
            EXPECT_EQ(ReadBytes(p.file), kNew);
            c.check(folder.path(), p);
        } else if (existed) {
            // A refused write must leave the same file behind: same inode, same mode and, for a
            // regular file, the same bytes.
            const struct stat after = Stat(p.file);
            EXPECT_EQ(after.st_ino, st.st_ino);
            EXPECT_EQ(after.st_mode, st.st_mode);
            if (S_ISREG(st.st_mode)) {
                EXPECT_EQ(ReadBytes(p.file), bytesBefore);
            }
        } else {
            // symlink_status does not follow links, so even a dangling link left at this path
            // would count as existing.
            EXPECT_FALSE(fs::exists(fs::symlink_status(p.file)));
        }
        // The missing-folder case has no parent folder to list.
        if (fs::is_directory(p.file.parent_path())) {
            EXPECT_EQ(Temporaries(p.file.parent_path()), std::vector<std::string>{});
        }
    }
    ::umask(oldMask);
}

// Runs body in a child process and returns its exit status (77: the case cannot run here).
int InChild(const std::function<int()>& body) {
    // The child leaves through _exit, so it neither returns into the test runner nor runs its exit
    // handlers. Expectations that fail in the child are not seen by the parent, so a body reports
    // through its return value.
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives 128 plus the signal number, which keeps it apart from the
    // small codes the bodies return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(SafeWrite, AFullDiskIsAnErrorThatLeavesTheOldFile) {
    TempFolder folder;
    const fs::path mountPoint = folder / "small";
    fs::create_directory(mountPoint);
    const int status = InChild([&] {
        // A private mount namespace: the small file system goes away with the child.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
            return 77;
        const fs::path file = mountPoint / "run.dat";
        WriteBytes(file, kOld);
        // 256 KiB cannot fit on the 64 KiB file system, so the write runs out of space partway.
        const WriteResult result = WriteFileSafely(file, std::string(256 * 1024, 'x'));
        if (result.reason != "No space left on device")
            return 1;
        if (ReadBytes(file) != kOld)
            return 2;
        if (!Temporaries(mountPoint).empty())
            return 3;
        // The small write must succeed afterwards, which also shows that the failed attempt no
        // longer holds the space.
        return WriteFileSafely(file, kNew).ok() && ReadBytes(file) == kNew ? 0 : 4;
    });
    if (status == 77)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    EXPECT_EQ(status, 0);
}

TEST(SafeWrite, AFileSizeLimitIsAnErrorNotASignal) {
    TempFolder folder;
    const fs::path file = folder / "run.dat";
    WriteBytes(file, kOld);
    const int status = InChild([&] {
        // The default action of SIGXFSZ ends the process, so the child can report a reason only if
        // the writer keeps the signal from taking effect.
        std::signal(SIGXFSZ, SIG_DFL);
        // The limit of 50 KiB lies below the 100 KiB written. It is set in the child because it
        // would otherwise restrict the files of later tests.
        const rlimit limit{50 * 1024, 50 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 77;
        const WriteResult result = WriteFileSafely(file, std::string(100 * 1024, 'x'));
        return result.reason == "File too large" ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "a child killed by SIGXFSZ ends with " << 128 + SIGXFSZ;
    EXPECT_EQ(ReadBytes(file), kOld);
    EXPECT_EQ(Temporaries(folder.path()), std::vector<std::string>{});
}

TEST(SafeWrite, AKillAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
    TempFolder folder;
    const fs::path file = folder / "run.dat";
    // The two contents differ in letter and in length, so a truncated or mixed file equals neither
    // of them.
    const std::string a(200 * 1024, 'a');
    const std::string b(150 * 1024, 'b');
    ASSERT_TRUE(WriteFileSafely(file, a).ok());
    // The fixed seed repeats the same delays on each run, though where a kill lands still depends
    // on scheduling.
    std::mt19937 random(7);
    int leftBehind = 0;
    for (int kill = 0; kill < 150; ++kill) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            // This loop has no exit; the child writes until SIGKILL ends it, and so never gets
            // back into the test.
            for (int i = 0;; ++i)
                WriteFileSafely(file, i % 2 ? a : b);
        }
        // The delay runs from 200 to 3199 microseconds, to spread the kills over different stages
        // of a write.
        std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 3000));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        // waitpid has returned by now, so no writer is active while the file and the folder are
        // examined.
        const std::string bytes = ReadBytes(file);
        ASSERT_TRUE(bytes == a || bytes == b) << "kill " << kill << " left " << bytes.size() << " bytes";
        leftBehind += static_cast<int>(Temporaries(folder.path()).size());
    }
    // A temporary name exists only between giving the file its name and the rename over the
    // target; one left by a kill in that instant goes with the next write into the folder.
    RecordProperty("temporaries_seen_after_kills", leftBehind);
    ASSERT_TRUE(WriteFileSafely(file, a).ok());
    EXPECT_EQ(Temporaries(folder.path()), std::vector<std::string>{});
}

TEST(SafeWrite, TwoProgramsUpdatingTheSettingsFileKeepEachOthersChanges) {
    TempFolder folder;
    const fs::path ini = folder / "CSCalc.INI";
    constexpr int kWrites = 150;
    // Each program adds keys of its own; an update made from a stale read would drop the other's
    // latest key for good.
    auto writer = [&](char program) {
        return InChild([&] {
            // The object is created after the fork, so the two programs share nothing but the file
            // on disk.
            IniSettingsFile file(ini);
            for (int i = 1; i <= kWrites; ++i)
                if (!file.Write("INI_FILE", std::string(1, program) + std::to_string(i), std::to_string(i)))
                    return 1;
            return 0;
        });
    };
    int statusA = -1, statusB = -1;
    // InChild blocks until its child has ended. Without a thread for each call the second program
    // would start after the first had finished, and the updates would never overlap.
    std::thread a([&] { statusA = writer('a'); });
    std::thread b([&] { statusB = writer('b'); });
    a.join();
    b.join();
    EXPECT_EQ(statusA, 0);
    EXPECT_EQ(statusB, 0);
    IniSettingsFile file(ini);
    int lost = 0;
    // Read gets "lost" as its default, which no stored value can equal because the values are the
    // numbers 1 to 150. All 300 keys have to be found.
    for (const char program : {'a', 'b'})
        for (int i = 1; i <= kWrites; ++i)
            lost += file.Read("INI_FILE", std::string(1, program) + std::to_string(i), "lost") == "lost";
    EXPECT_EQ(lost, 0);
}

} // namespace
} // namespace cs
