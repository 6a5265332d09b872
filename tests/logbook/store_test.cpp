// The logbook's file: where it lives, what opening refuses (and leaves byte for byte as it was),
// the schema it writes, and two writers at once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "core/logbook/logbook.h"
#include "core/logbook/schema.h"
#include "core/logbook/sqlite_db.h"
#include "logbook_fixture.h"

namespace cs::test {
namespace {

using logbook::ErrorKind;
using logbook::Logbook;
using logbook::LogbookError;
using logbook::OpenMode;

// Just an absolute XDG folder counts. Unset, empty and relative values all fall back to
// .local/share under the home folder, so "relative/data" with /home/ann gives the same path as no
// setting at all.
TEST(LogbookPath, FollowsXdgDataHomeWhenAbsolute) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "/home/ann", "/data/Cranksmith/Cranksmith Calculator/logbook.sqlite"},
        {nullptr, "/home/ann", "/home/ann/.local/share/Cranksmith/Cranksmith Calculator/logbook.sqlite"},
        {"", "/home/ann", "/home/ann/.local/share/Cranksmith/Cranksmith Calculator/logbook.sqlite"},
        {"relative/data", "/home/ann",
         "/home/ann/.local/share/Cranksmith/Cranksmith Calculator/logbook.sqlite"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(logbook::DefaultLogbookPath(c.xdg, c.home), c.expected) << (c.xdg ? c.xdg : "(unset)");
}

TEST(LogbookPath, ReadsTheEnvironment) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied before setenv runs, because the pointer from getenv may no longer be
    // valid once the variable is changed. After that, old serves only to tell whether the variable
    // was set.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", "/srv/xdg", 1);
    EXPECT_EQ(logbook::DefaultLogbookPath(), "/srv/xdg/Cranksmith/Cranksmith Calculator/logbook.sqlite");
    // Set-but-empty and unset are restored as different states, so tests that run later in this
    // process see the environment they would have seen without this one.
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

// GoogleTest builds a new fixture object for each test, so folder_ and file_ are not shared
// between tests. Tests open their own Logbook, often in a small scope, so that it is closed before
// the file's bytes are read or another connection changes it.
class LogbookStore : public ::testing::Test {
protected:
    // Must stay declared before file_, whose initialiser calls folder_.File(); members are
    // initialised in the order of their declaration.
    LogbookFolder folder_;
    std::string file_ = folder_.File();

    // Tries to open path and returns the kind of the LogbookError thrown, copying its text to
    // message when one is given. An open that succeeds is recorded as a failure here, and the
    // Storage it then returns matches no kind that the callers expect. Another type of exception
    // is not caught and fails the test by itself.
    ErrorKind OpenFails(const std::string& path, OpenMode mode, std::string* message = nullptr) {
        try {
            Logbook book(path, mode);
        } catch (const LogbookError& e) {
            if (message)
                *message = e.what();
            return e.kind();
        }
        ADD_FAILURE() << path << " opened";
        return ErrorKind::Storage;
    }

    // A logbook with a car and enough runs to span several pages.
    void MakeBook(int runs) {
        // The book is local, so it is closed when MakeBook returns and callers can then read the
        // file or open it through a raw connection.
        Logbook book(file_, OpenMode::Create);
        book.AddCar({.name = "Nova"});
        std::vector<logbook::RunInput> inputs(runs, SoundRun());
        // Long notes make the file grow quickly: 60 runs carry 12,000 bytes of notes alone.
        for (auto& r : inputs)
            r.notes = std::string(200, 'n');
        book.AddRuns(inputs);
    }
};

// Existing mode must not leave even a parent folder behind when it fails, which is why the check
// looks for "a", the topmost missing folder, and not just for the file.
TEST_F(LogbookStore, CreatesTheFileAndItsFoldersOnlyWhenAsked) {
    const std::string deep = (folder_.folder() / "a" / "b" / "logbook.sqlite").string();
    EXPECT_EQ(OpenFails(deep, OpenMode::Existing), ErrorKind::Missing);
    EXPECT_FALSE(std::filesystem::exists(folder_.folder() / "a"));
    { Logbook book(deep, OpenMode::Create); }
    ASSERT_TRUE(std::filesystem::is_regular_file(deep));
    // Reopening in Existing mode shows that creation left a complete logbook on disk, even though
    // nothing was ever added to it.
    Logbook again(deep, OpenMode::Existing);
    EXPECT_TRUE(again.Cars().empty());
}

TEST_F(LogbookStore, WritesItsVersionIdWalAndForeignKeys) {
    Logbook book(file_, OpenMode::Create);
    auto& db = book.connection();
    EXPECT_EQ(db.QueryInt("PRAGMA user_version"), logbook::kSchemaVersion);
    EXPECT_EQ(db.QueryInt("PRAGMA application_id"), logbook::kApplicationId);
    EXPECT_EQ(db.QueryInt("PRAGMA foreign_keys"), 1);
    EXPECT_EQ(db.QueryInt("PRAGMA page_size"), 16384);
    logbook::Statement mode(db, "PRAGMA journal_mode");
    ASSERT_TRUE(mode.Step());
    EXPECT_EQ(mode.Text(0), "wal");
    // A run pointing at no car is refused by the database itself.
    EXPECT_THROW(db.Execute("INSERT INTO run (car_id, date, et, temp_f, station_inhg, humidity_pct, "
                            "density_altitude_ft, sae, std) VALUES (99, 'x', 10, 60, 29.92, 0, 0, 1, 1)"),
                 logbook::SqlError);
}

// One car's work does not grow with the book: the SQLite instructions that a prediction and a list
// of one car's 20 runs take (counted through the progress handler) are the same whether the other
// cars have no runs or 3,000.
int CountInstructions(void* count) {
    // SQLite hands back the pointer given at registration, here the address of the long in the
    // instructions lambda.
    ++*static_cast<long*>(count);
    // Zero lets the statement go on; any other value would make SQLite interrupt it.
    return 0;
}

TEST_F(LogbookStore, OneCarsWorkDoesNotGrowWithTheBook) {
    Logbook book(file_, OpenMode::Create);
    book.AddRuns(Season("Nova", 20, SeasonLine{}));
    const weather::TrackAir today{.temperature = 85, .pressure = 29.4, .humidity = 40};
    // Runs the same prediction and list each time, with the handler called at every virtual
    // machine instruction (interval 1). Instructions are counted rather than time, so the load on
    // the machine does not sway the result.
    auto instructions = [&] {
        long count = 0;
        sqlite3_progress_handler(book.connection().handle(), 1, CountInstructions, &count);
        book.Predict("Nova", today);
        book.Runs({.car = "Nova"});
        // The handler has to be removed before the lambda returns, because it holds the address of
        // count, which is gone afterwards, while the connection lives on and goes on to run
        // AddRuns.
        sqlite3_progress_handler(book.connection().handle(), 0, nullptr, nullptr);
        return count;
    };
    // Measured while Nova's 20 runs are the only ones in the book. It has to come before the other
    // cars are added.
    const long alone = instructions();
    std::vector<logbook::RunInput> others;
    for (const char* car : {"Dart", "Vega", "Pinto"})
        for (auto& run : Season(car, 1000, SeasonLine{}, 99))
            others.push_back(run);
    book.AddRuns(others);
    const long crowded = instructions();
    EXPECT_GT(alone, 0);
    // The limit leaves a tenth of slack: if alone were 5,000, crowded would have to stay below
    // 5,500. Reading all 3,020 runs instead of 20 would go far past that.
    EXPECT_LT(crowded, alone * 11 / 10) << alone << " alone, " << crowded << " among 3,000 other runs";
}

TEST(LogbookSchema, StepsRiseOneByOneToTheCurrentVersion) {
    int count = 0;
    const logbook::SchemaStep* steps = logbook::SchemaSteps(count);
    // Fatal, because with a count of zero the last check would read steps[-1].
    ASSERT_GT(count, 0);
    // Versions start at 1 and have no gaps or repeats, so the step at index i leads to version i +
    // 1. A new step goes at the end, and kSchemaVersion has to rise with it.
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(steps[i].version, i + 1);
    EXPECT_EQ(steps[count - 1].version, logbook::kSchemaVersion);
}

// Two programs creating the same new logbook at once: each step is applied once and both open it.
TEST_F(LogbookStore, TwoCreatorsAtOnceMakeOneLogbook) {
    // How the two threads interleave differs from run to run, so the race is repeated five times,
    // each round on a file that does not exist yet.
    for (int round = 0; round < 5; ++round) {
        const std::string path = folder_.File("new" + std::to_string(round) + ".sqlite");
        std::string errors;
        std::mutex guard;
        auto create = [&](const char* car) {
            try {
                // The Logbook is a temporary: it opens, adds one car and closes again within this
                // statement.
                Logbook(path, OpenMode::Create).AddCar({.name = car});
            } catch (const LogbookError& e) {
                // Both threads may fail at the same time and append to one string, hence the lock.
                // The error is caught inside the thread because an exception that leaves a
                // thread's function ends the whole process.
                std::lock_guard lock(guard);
                errors += e.what();
            }
        };
        std::thread a(create, "Nova"), b(create, "Dart");
        a.join();
        b.join();
        // Read without the lock, which is fine once both threads are joined.
        EXPECT_EQ(errors, "");
        Logbook book(path, OpenMode::Existing);
        // Two cars mean that neither creator replaced the file that the other had already written
        // to.
        EXPECT_EQ(book.Cars().size(), 2u);
        EXPECT_EQ(book.connection().QueryInt("PRAGMA user_version"), logbook::kSchemaVersion);
    }
}

// Files that are not logbooks: each is refused with a reason, and not one byte of it changes.
TEST_F(LogbookStore, RefusesWhatIsNotALogbookAndLeavesItAsItWas) {
    MakeBook(60);
    const std::string book = ReadBytes(file_);
    // Pages are 16,384 bytes, so a larger file has at least two. Half of two pages, 32,768 / 2,
    // still holds the whole first page, so the truncated case keeps a valid header that promises
    // more pages than are there.
    ASSERT_GT(book.size(), 16384u);

    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    std::string damaged = book;
    // Starts at 100 because a SQLite file begins with a 100-byte header. With that intact the file
    // still passes for a database, and the damage shows only when the rest of the first page is
    // read.
    for (std::size_t i = 100; i < 4096; ++i)
        damaged[i] = static_cast<char>(i * 7);
    const Case cases[] = {
        {"notes.txt", "Nova 11.52 @ 118.3\n", "not a database"},
        {"short.sqlite", "SQLite format 3", "not a database"},
        {"truncated.sqlite", book.substr(0, book.size() / 2), "truncated"},
        {"damaged.sqlite", damaged, "cannot be read"},
    };
    for (const Case& c : cases) {
        const std::string path = folder_.File(c.name);
        WriteBytes(path, c.bytes);
        // Create mode gives no licence to overwrite: both modes are tried in turn on the same
        // file, and its bytes are compared after the two attempts.
        for (OpenMode mode : {OpenMode::Existing, OpenMode::Create}) {
            std::string message;
            EXPECT_EQ(OpenFails(path, mode, &message), ErrorKind::NotALogbook) << c.name;
            EXPECT_NE(message.find(c.reason), std::string::npos) << c.name << ": " << message;
            EXPECT_NE(message.find(c.name), std::string::npos) << message;
        }
        EXPECT_EQ(ReadBytes(path), c.bytes) << c.name;
    }
}

TEST_F(LogbookStore, RefusesAnotherProgramsDatabaseAndAnEmptyOne) {
    const std::string foreign = folder_.File("other.sqlite");
    {
        // Opened through the bare Connection, so that none of what Logbook writes to a new file
        // gets in. The scope closes it before its bytes are read below.
        logbook::Connection db(foreign, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        db.Execute("CREATE TABLE recipes (name TEXT); INSERT INTO recipes VALUES ('stew')");
    }
    const std::string blank = folder_.File("blank.sqlite");
    {
        logbook::Connection db(blank, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // SQLite writes nothing to a new file just for opening it, so a statement is needed that
        // touches the file without making a table.
        db.Execute("VACUUM");
    }
    const std::string empty = folder_.File("empty.sqlite");
    WriteBytes(empty, "");
    const std::string before = ReadBytes(foreign);
    for (OpenMode mode : {OpenMode::Existing, OpenMode::Create}) {
        std::string message;
        EXPECT_EQ(OpenFails(foreign, mode, &message), ErrorKind::NotALogbook);
        EXPECT_NE(message.find("another program's database"), std::string::npos) << message;
    }
    EXPECT_EQ(ReadBytes(foreign), before);
    // The refused opens must not leave a write-ahead log beside a database that belongs to another
    // program.
    EXPECT_FALSE(std::filesystem::exists(foreign + "-wal"));
    // An empty file or database is what a cut-off creation leaves: refused for reading, made a
    // logbook when asked to create.
    EXPECT_EQ(OpenFails(empty, OpenMode::Existing), ErrorKind::NotALogbook);
    EXPECT_EQ(ReadBytes(empty), "");
    const std::string blankBefore = ReadBytes(blank);
    EXPECT_EQ(OpenFails(blank, OpenMode::Existing), ErrorKind::NotALogbook);
    EXPECT_EQ(ReadBytes(blank), blankBefore);
    // Comes last on purpose: Create turns both files into logbooks, after which the refusals above
    // could no longer be checked.
    for (const std::string& path : {empty, blank}) {
        Logbook book(path, OpenMode::Create);
        book.AddCar({.name = "Nova"});
        EXPECT_EQ(book.Cars().size(), 1u);
    }
}

TEST_F(LogbookStore, RefusesFoldersPipesAndDevicesWithoutWaiting) {
    const std::string fifo = folder_.File("pipe");
    // Nothing ever opens the other end of this pipe. An ordinary blocking open for reading would
    // wait for a writer and hang the test, so the kind of file has to be found out before such an
    // open.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* kind;
    };
    const Case cases[] = {
        {fifo, "named pipe"}, {folder_.folder().path().string(), "folder"}, {"/dev/null", "device"}};
    for (const Case& c : cases) {
        for (OpenMode mode : {OpenMode::Existing, OpenMode::Create}) {
            std::string message;
            EXPECT_EQ(OpenFails(c.path, mode, &message), ErrorKind::NotALogbook) << c.path;
            EXPECT_NE(message.find(c.kind), std::string::npos) << message;
        }
    }
    struct stat st {};
    // Asks for the file's type without opening it, to show that the pipe was not replaced by a
    // regular file, not even by the attempt in Create mode.
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(LogbookStore, RefusesANewerLogbookAndNeverChangesIt) {
    MakeBook(3);
    {
        logbook::Connection db(file_, SQLITE_OPEN_READWRITE);
        // Stands for a version above kSchemaVersion. If the schema ever reaches 7, this number and
        // the text expected below have to rise.
        db.Execute("PRAGMA user_version = 7");
    }
    const std::string before = ReadBytes(file_);
    for (OpenMode mode : {OpenMode::Existing, OpenMode::Create}) {
        std::string message;
        EXPECT_EQ(OpenFails(file_, mode, &message), ErrorKind::TooNew);
        EXPECT_NE(message.find("version 7"), std::string::npos) << message;
        EXPECT_NE(message.find("left as it is"), std::string::npos) << message;
    }
    EXPECT_EQ(ReadBytes(file_), before);
}

TEST_F(LogbookStore, ALogbookWithItsTablesGoneIsDamaged) {
    MakeBook(1);
    {
        logbook::Connection db(file_, SQLITE_OPEN_READWRITE);
        // Only the table goes; the application id and the version stay as they were. Opening
        // therefore has to look at the tables too, since those two numbers still describe a good
        // logbook.
        db.Execute("DROP TABLE run");
    }
    std::string message;
    EXPECT_EQ(OpenFails(file_, OpenMode::Existing, &message), ErrorKind::NotALogbook);
    EXPECT_NE(message.find("tables are missing"), std::string::npos) << message;
}

TEST_F(LogbookStore, AReadOnlyLogbookReadsButRefusesChanges) {
    // Permission bits do not stop root, so the write below would succeed and the test would fail
    // for no reason.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes read-only files";
    MakeBook(2);
    ::chmod(file_.c_str(), 0444);
    Logbook book(file_, OpenMode::Existing);
    EXPECT_EQ(book.Runs().size(), 2u);
    try {
        book.AddCar({.name = "Vega"});
        // Reached only if AddCar did not throw. The try block is written out, rather than
        // EXPECT_THROW, so that both the kind and the text of the error can be checked.
        ADD_FAILURE() << "added to a read-only logbook";
    } catch (const LogbookError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Storage);
        EXPECT_NE(std::string(e.what()).find("readonly"), std::string::npos) << e.what();
    }
}

// A window and a command line adding at once: each waits for the other's transaction (busy
// timeout) and every run arrives.
TEST_F(LogbookStore, TwoWritersAtOnceLoseNothing) {
    { Logbook(file_, OpenMode::Create).AddCar({.name = "Nova"}); }
    constexpr int kEach = 150;
    auto writer = [&](const std::string& track) {
        // Each thread opens its own Logbook, as two separate programs would, and adds its runs one
        // call at a time, which gives the two writers 300 occasions to meet.
        Logbook book(file_, OpenMode::Existing);
        auto run = SoundRun();
        run.track = track;
        for (int i = 0; i < kEach; ++i)
            book.AddRun(run);
    };
    std::thread a(writer, "A"), b(writer, "B");
    a.join();
    b.join();
    Logbook book(file_, OpenMode::Existing);
    const auto runs = book.Runs();
    ASSERT_EQ(runs.size(), 2u * kEach);
    // With the total fixed at 300, finding 150 runs from track A leaves exactly 150 for B.
    EXPECT_EQ(std::count_if(runs.begin(), runs.end(), [](const auto& r) { return r.track == "A"; }), kEach);
}

} // namespace
} // namespace cs::test
