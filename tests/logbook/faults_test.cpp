// A program killed while it writes the logbook: a child process is stopped dead (_exit, SIGKILL)
// in the middle of an import and of adding runs; the logbook then opens whole, passes SQLite's
// integrity check, and holds all of the import or none of it, and every add that returned.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "core/logbook/exchange.h"
#include "core/logbook/logbook.h"
#include "core/logbook/sqlite_db.h"
#include "logbook_fixture.h"

namespace cs::test {
namespace {

using logbook::Logbook;
using logbook::OpenMode;

// Runs body in a child process; its exit status, or the signal that ended it (negative).
class Child {
public:
    explicit Child(const std::function<void(int writeFd)>& body) {
        int fds[2];
        if (::pipe(fds) != 0)
            throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            try {
                body(fds[1]);
            } catch (...) {
                ::_exit(90);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        read_ = fds[0];
    }
    ~Child() {
        if (pid_ > 0 && status_ == kRunning) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        ::close(read_);
    }
    // Blocks for the next 8 bytes the child wrote; false when it closed the pipe.
    bool Read(std::int64_t& value) {
        std::size_t got = 0;
        auto* bytes = reinterpret_cast<char*>(&value);
        while (got < sizeof value) {
            const ssize_t n = ::read(read_, bytes + got, sizeof value - got);
            if (n <= 0)
                return false;
            got += static_cast<std::size_t>(n);
        }
        return true;
    }
    void Kill() { ::kill(pid_, SIGKILL); }
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        return status_;
    }

private:
    static constexpr int kRunning = 1000;
    pid_t pid_ = -1;
    int read_ = -1;
    int status_ = kRunning;
};

void Send(int fd, std::int64_t value) {
    if (::write(fd, &value, sizeof value) != static_cast<ssize_t>(sizeof value))
        ::_exit(91);
}

class LogbookFaults : public ::testing::Test {
protected:
    LogbookFolder folder_;
    std::string file_ = folder_.File();
    std::string csv_;
    static constexpr int kImportRuns = 3000;

    void SetUp() override {
        Logbook book(file_, OpenMode::Create);
        book.AddCar({.name = "Nova"});
        book.AddRun(SoundRun());
        Logbook scratch(folder_.File("scratch.sqlite"), OpenMode::Create);
        scratch.AddRuns(Season("Dart", kImportRuns, SeasonLine{}));
        csv_ = logbook::RunsCsv(scratch.Runs());
    }

    // The logbook opens, is whole, and holds the first run plus none or all of the import.
    void ExpectWholeWithAllOrNone(const char* what) {
        Logbook book(file_, OpenMode::Existing);
        logbook::Statement check(book.connection(), "PRAGMA integrity_check");
        ASSERT_TRUE(check.Step());
        EXPECT_EQ(check.Text(0), "ok") << what;
        const auto runs = book.Runs().size();
        EXPECT_TRUE(runs == 1 || runs == 1 + kImportRuns) << what << ": " << runs << " runs";
        const auto dart = book.FindCar("Dart");
        EXPECT_EQ(dart.has_value(), runs > 1) << what;
    }
};

TEST_F(LogbookFaults, AnImportCutShortLeavesNoneOfIt) {
    {
        Child child([&](int) {
            Logbook book(file_, OpenMode::Existing);
            logbook::ImportCsv(book, csv_, [](std::size_t i) {
                if (i == kImportRuns / 2)
                    ::_exit(7);
            });
        });
        EXPECT_EQ(child.Wait(), 7);
    }
    ExpectWholeWithAllOrNone("_exit halfway");
    EXPECT_EQ(Logbook(file_, OpenMode::Existing).Runs().size(), 1u);

    {
        Child child([&](int fd) {
            Logbook book(file_, OpenMode::Existing);
            logbook::ImportCsv(book, csv_, [fd](std::size_t i) {
                if (i == kImportRuns - 10) {
                    Send(fd, static_cast<std::int64_t>(i));
                    ::pause();
                }
            });
        });
        std::int64_t at = 0;
        ASSERT_TRUE(child.Read(at));
        child.Kill();
        EXPECT_EQ(child.Wait(), -SIGKILL);
    }
    ExpectWholeWithAllOrNone("SIGKILL near the end");
    EXPECT_EQ(Logbook(file_, OpenMode::Existing).Runs().size(), 1u);
}

// Killed at moments nobody chose: before, during or after the commit, the import is all there or
// not at all. The last child is left to finish: then all of it is there.
TEST_F(LogbookFaults, AnImportKilledAnyMomentIsAllOrNothing) {
    for (int delayUs : {0, 1000, 3000, 8000, 15000, 30000, 60000}) {
        Child child([&](int fd) {
            Logbook book(file_, OpenMode::Existing);
            Send(fd, 0);
            logbook::ImportCsv(book, csv_);
        });
        std::int64_t started = 0;
        ASSERT_TRUE(child.Read(started));
        ::usleep(delayUs);
        child.Kill();
        child.Wait();
        ExpectWholeWithAllOrNone(("killed after " + std::to_string(delayUs) + " us").c_str());
        if (Logbook(file_, OpenMode::Existing).Runs().size() > 1)
            break; // it had committed; later rounds would add a second copy
    }
    Logbook book(file_, OpenMode::Existing);
    if (book.Runs().size() == 1) {
        Child finisher([&](int) {
            Logbook child(file_, OpenMode::Existing);
            logbook::ImportCsv(child, csv_);
        });
        EXPECT_EQ(finisher.Wait(), 0);
    }
    ExpectWholeWithAllOrNone("finished");
    EXPECT_EQ(Logbook(file_, OpenMode::Existing).Runs().size(), 1u + kImportRuns);
}

// A child adds runs one by one and reports each id that came back; killed among them, every
// reported run is there and whole, and at most the one in flight besides.
TEST_F(LogbookFaults, RunsAddedBeforeAKillAreAllThere) {
    std::vector<std::int64_t> reported;
    {
        Child child([&](int fd) {
            Logbook book(file_, OpenMode::Existing);
            auto run = SoundRun();
            for (int i = 0;; ++i) {
                run.notes = "run " + std::to_string(i);
                Send(fd, book.AddRun(run).id);
            }
        });
        std::int64_t id = 0;
        while (reported.size() < 40 && child.Read(id))
            reported.push_back(id);
        child.Kill();
        EXPECT_EQ(child.Wait(), -SIGKILL);
    }
    ASSERT_EQ(reported.size(), 40u);
    Logbook book(file_, OpenMode::Existing);
    logbook::Statement check(book.connection(), "PRAGMA integrity_check");
    ASSERT_TRUE(check.Step());
    EXPECT_EQ(check.Text(0), "ok");
    const auto runs = book.Runs();
    EXPECT_GE(runs.size(), 1 + reported.size());
    EXPECT_LE(runs.size(), 1 + reported.size() + 1);
    for (std::size_t i = 0; i < reported.size(); ++i) {
        const auto run = book.GetRun(reported[i]);
        EXPECT_EQ(run.notes, "run " + std::to_string(i));
        EXPECT_EQ(run.times.et, 11.52);
        EXPECT_EQ(run.car, "Nova");
    }
    // And the logbook takes new runs after the kill.
    EXPECT_GT(book.AddRun(SoundRun()).id, reported.back());
}

} // namespace
} // namespace cs::test
