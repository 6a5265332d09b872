/*
 * Stores cars and runs in an SQLite file and hands them out as plain values. Opening goes in
 * stages: the file's kind and header are checked, its application id, version and tables are read
 * in one transaction, and the schema is made or upgraded after that. The public operations run
 * their SQL inside Guarded, which turns an SqlError into a LogbookError, and the writing ones hold
 * a Transaction that they commit as the last step of the change. Batch stretches one transaction
 * and its prepared statements over many added runs. The SELECT and INSERT texts and the functions
 * that read and bind rows go by position, so their column orders belong together.
 */
#include "core/logbook/logbook.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

#include "core/fileio/message_text.h"
#include "core/logbook/schema.h"
#include "core/logbook/sqlite_db.h"

namespace cs::logbook {
namespace {

// The result completes "it is ..." in a refusal, hence the articles. The last return takes
// whatever the tests before it do not name.
const char* KindOfFile(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "not a regular file";
}

[[noreturn]] void NotALogbook(const std::string& path, const std::string& why) {
    throw LogbookError(ErrorKind::NotALogbook, ShownPath(path) + " is not a logbook: " + why);
}

// SQLite stores its header's integers high byte first on every machine, so they are put together
// byte by byte: 00 00 10 00 gives 4096. Widening before the shift keeps a first byte of 0x80 or
// more from overflowing an int.
std::uint32_t BigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// What the file's first 100 bytes (SQLite's header) say, read without following a pipe's or a
// device's promise of data: the file is opened non-blocking and checked to be regular again.
// Refuses a file that is not SQLite, and one shorter than the pages its header counts (a truncated
// copy) when no write-ahead log holds pages that are not in the file yet.
void CheckHeader(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw LogbookError(ErrorKind::Storage, ShownPath(path) + " cannot be read: " + ErrnoText(errno));
    struct stat st {};
    unsigned char header[100];
    ssize_t got = -1;
    // The check is made on the descriptor, so it holds for the file that is read even if the path
    // was replaced since the constructor's stat. st starts zeroed, so a failed fstat ends in the
    // refusal below as well.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        got = ::pread(fd, header, sizeof header, 0);
    ::close(fd);
    if (!S_ISREG(st.st_mode))
        NotALogbook(path, std::string("it is ") + KindOfFile(st.st_mode) + ".");
    // Compares 16 bytes: the 15 characters and the closing zero, which is part of SQLite's
    // signature.
    if (got != static_cast<ssize_t>(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0)
        NotALogbook(path, "it is not a database.");
    const std::uint32_t pageSize = header[16] << 8 | header[17];
    // Two bytes cannot hold 65536, so SQLite writes 1 for that page size. The bytes 10 00 mean
    // 4096, and 00 01 mean 65536.
    const std::uint64_t bytesPerPage = pageSize == 1 ? 65536 : pageSize;
    const std::uint32_t changeCounter = BigEndian(header + 24);
    const std::uint32_t pages = BigEndian(header + 28);
    const std::uint32_t validFor = BigEndian(header + 92);
    struct stat wal {};
    const bool walPending = ::stat((path + "-wal").c_str(), &wal) == 0 && wal.st_size > 0;
    // The page count holds only while the change counter at offset 24 equals the number at 92;
    // otherwise the last writer did not keep it up to date. With 10 pages of 4096 bytes, a file
    // below 40,960 bytes is refused. The product is taken in 64 bits, so it does not wrap.
    if (!walPending && pages > 0 && validFor == changeCounter &&
        static_cast<std::uint64_t>(st.st_size) < pages * bytesPerPage)
        NotALogbook(path, "the database is damaged (the file is shorter than its pages; truncated?).");
}

std::string JournalMode(Connection& db) {
    Statement s(db, "PRAGMA journal_mode");
    return s.Step() ? s.Text(0) : std::string();
}

// getenv gives null for an unset variable, from which no std::string may be made; unset and empty
// are the same to the callers.
std::string FromEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Runs before any SQL. Weight and HP may be absent, but a given figure must be finite and above 0:
// infinity would pass the second test alone, while NaN fails both.
void CheckCar(const CarInput& car) {
    if (car.name.empty())
        throw LogbookError(ErrorKind::Invalid, "A car needs a name.");
    auto positive = [](const std::optional<double>& v) { return !v || (std::isfinite(*v) && *v > 0); };
    if (!positive(car.weightLb))
        throw LogbookError(ErrorKind::Invalid, "The weight must be a number of pounds above 0.");
    if (!positive(car.flywheelHp))
        throw LogbookError(ErrorKind::Invalid, "The flywheel HP must be a number above 0.");
}

// Tells a broken rule of the table, such as a name already taken, from trouble with the storage;
// the callers report the former as a Conflict.
bool IsConstraint(const SqlError& e) {
    return e.code() == SQLITE_CONSTRAINT;
}

// ReadRun picks these columns by position, 0 to 22, so the two must change together. The text ends
// in a blank so that WHERE or ORDER BY can be appended, and the join supplies the car's name in
// place of its id.
constexpr const char* kRunColumns =
    "SELECT r.id, c.name, r.date, r.track, r.lane, r.rt, r.sixty, r.ft330, r.et8, r.mph8, r.ft1000, r.et, "
    "r.mph, r.dial, r.temp_f, r.station_inhg, r.humidity_pct, r.dew_point_f, r.density_altitude_ft, "
    "r.sae, r.std, r.left_out, r.notes FROM run r JOIN car c ON c.id = r.car_id ";

// The statement must stand on a row of a kRunColumns query, that is, after a Step that returned
// true.
Run ReadRun(const Statement& s) {
    Run r;
    r.id = s.Int(0);
    r.car = s.Text(1);
    r.date = s.Text(2);
    r.track = s.Text(3);
    // A lane text that ParseLane does not know reads as none, so one odd row does not fail a whole
    // list.
    r.lane = ParseLane(s.Text(4)).value_or(Lane::None);
    // Filled by position: columns 5 to 12, rt to mph, must come in the order in which SlipTimes
    // declares its members.
    r.times = {s.OptionalReal(5), s.OptionalReal(6),  s.OptionalReal(7),  s.OptionalReal(8),
               s.OptionalReal(9), s.OptionalReal(10), s.OptionalReal(11), s.OptionalReal(12)};
    r.dialIn = s.OptionalReal(13);
    r.temperatureF = s.Real(14);
    r.stationInHg = s.Real(15);
    r.humidityPct = s.OptionalReal(16);
    r.dewPointF = s.OptionalReal(17);
    r.densityAltitudeFt = s.Real(18);
    r.sae = s.Real(19);
    r.stdCorrection = s.Real(20);
    r.leftOut = s.Int(21) != 0;
    r.notes = s.Text(22);
    return r;
}

// Goes by the order of kCarColumns; the sixth value is the run count that its subquery works out.
Car ReadCar(const Statement& s) {
    return {s.Int(0), s.Text(1), s.OptionalReal(2), s.OptionalReal(3), s.Text(4), s.Int(5)};
}

// Counting in a subquery, not a join, keeps a car without runs in the list, with a count of 0.
constexpr const char* kCarColumns = "SELECT c.id, c.name, c.weight_lb, c.hp, c.notes, "
                                    "(SELECT count(*) FROM run WHERE car_id = c.id) FROM car c ";

[[noreturn]] void UnknownCar(const std::string& name) {
    throw LogbookError(ErrorKind::UnknownCar, "There is no car named \"" + EscapeControls(name) + "\".");
}

[[noreturn]] void UnknownRun(std::int64_t id) {
    throw LogbookError(ErrorKind::UnknownRun, "There is no run " + std::to_string(id) + ".");
}

// SQLite's failures as the logbook's: what the user reads, and the kind.
template <class F> auto Guarded(const std::string& path, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const SqlError& e) {
        throw LogbookError(ErrorKind::Storage, "The logbook " + ShownPath(path) + " failed: " + e.what());
    }
}

} // namespace

std::string ShownPath(const std::string& path) {
    return EscapeControls(path);
}

// Only an absolute XDG_DATA_HOME counts, as the XDG base directory specification asks; an empty or
// relative one falls back to the home folder. With home "/home/me" the base is then
// /home/me/.local/share.
std::string DefaultLogbookPath(const char* xdgDataHome, const char* home) {
    std::string base;
    if (xdgDataHome && xdgDataHome[0] == '/')
        base = xdgDataHome;
    else
        base = std::string(home ? home : "") + "/.local/share";
    return base + "/Cranksmith/Cranksmith Calculator/logbook.sqlite";
}

std::string DefaultLogbookPath() {
    const std::string xdg = FromEnv("XDG_DATA_HOME");
    const std::string home = FromEnv("HOME");
    return DefaultLogbookPath(xdg.c_str(), home.c_str());
}

Logbook::Logbook(const std::string& path, OpenMode mode) : path_(path) {
    struct stat st {};
    // Says that this call may create the database. It becomes true for a missing or an empty file,
    // and stays false under OpenMode::Existing, which refuses both.
    bool fresh = false;
    if (::stat(path.c_str(), &st) != 0) {
        // ENOENT alone means that nothing is there. Any other failure, such as a folder that may
        // not be searched, must not lead to making a new file.
        if (errno != ENOENT)
            throw LogbookError(ErrorKind::Storage, ShownPath(path) + " cannot be read: " + ErrnoText(errno));
        if (mode == OpenMode::Existing)
            throw LogbookError(ErrorKind::Missing, "There is no logbook at " + ShownPath(path) + ".");
        std::error_code ec;
        const auto folder = std::filesystem::path(path).parent_path();
        // A bare file name has no parent path and goes into the current folder. ec stays clear
        // then, and also when the folders exist already.
        if (!folder.empty())
            std::filesystem::create_directories(folder, ec);
        if (ec)
            throw LogbookError(ErrorKind::Storage, "The folder " + ShownPath(folder.string()) +
                                                       " cannot be made: " + ec.message());
        fresh = true;
    } else if (!S_ISREG(st.st_mode)) {
        NotALogbook(path, std::string("it is ") + KindOfFile(st.st_mode) + ".");
    } else if (st.st_size == 0) {
        // An empty file is what a creation that was cut off before its first write leaves.
        if (mode == OpenMode::Existing)
            NotALogbook(path, "the file is empty.");
        fresh = true;
    } else {
        CheckHeader(path);
    }

    try {
        // Without the CREATE flag, a file that vanished after the checks makes the opening fail
        // instead of being made anew.
        db_ = std::make_unique<Connection>(path, SQLITE_OPEN_READWRITE | (fresh ? SQLITE_OPEN_CREATE : 0));
    } catch (const SqlError& e) {
        throw LogbookError(ErrorKind::Storage, ShownPath(path) + " cannot be opened: " + e.what());
    }
    // Set before the first query, so that the reads below already wait for a lock another program
    // holds.
    db_->SetBusyTimeout(kBusyTimeoutMs);

    // Read only, until the file is known to be a logbook of a version this program knows.
    std::int64_t applicationId = 0, version = 0, objects = 0, tables = 0;
    // One read transaction, so the four answers come from the same state of a file that another
    // program may be creating at this moment.
    try {
        db_->Execute("BEGIN");
        applicationId = db_->QueryInt("PRAGMA application_id");
        version = db_->QueryInt("PRAGMA user_version");
        objects = db_->QueryInt("SELECT count(*) FROM sqlite_master");
        tables = db_->QueryInt(
            "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('car', 'run')");
        db_->Execute("COMMIT");
    } catch (const SqlError& e) {
        // A lock that outlasts the busy timeout says nothing about the content, so it counts as a
        // storage failure. Other errors here mean that the file cannot be read as a database.
        if (e.code() == SQLITE_BUSY)
            throw LogbookError(ErrorKind::Storage, ShownPath(path) + " is locked: " + e.what());
        NotALogbook(path, std::string("the database cannot be read (") + e.what() + ").");
    }
    // Judges by content where fresh went by the file's size: another program may have filled the
    // file in between, and a database with nothing in it has a size. From here on blank decides
    // whether a schema is made.
    const bool blank = applicationId == 0 && version == 0 && objects == 0;
    if (blank && !fresh && mode == OpenMode::Existing)
        NotALogbook(path, "the database is empty.");
    if (!blank) {
        // The id is compared before the version, since a version number means nothing in another
        // program's file.
        if (applicationId != kApplicationId)
            NotALogbook(path, "it is another program's database.");
        if (version > kSchemaVersion)
            throw LogbookError(ErrorKind::TooNew,
                               ShownPath(path) +
                                   " was written by a newer Cranksmith Calculator (logbook version " +
                                   std::to_string(version) + "; this one knows up to " +
                                   std::to_string(kSchemaVersion) + "). It is left as it is.");
        // Versions start at 1, and 2 is the number of table names the query above looks for.
        if (version < 1 || tables != 2)
            NotALogbook(path, "its tables are missing (damaged).");
    }

    // The order of the steps matters: a page size takes effect only before the file has its first
    // page, and SQLite does not change it once the file is in WAL mode. So it comes ahead of the
    // switch and of the tables.
    Guarded(path, [&] {
        // With the write-ahead log, NORMAL syncs at checkpoints rather than at every commit: a
        // program killed at any moment still leaves every committed change (it is in the log), and
        // the file is never left half written; only a power cut can take back the last commits.
        db_->Execute("PRAGMA synchronous = NORMAL");
        // Pages of 16 KiB for a new file: a large import writes (to the log, then the file) a
        // quarter of the pages it would at SQLite's 4 KiB. Has no effect on an existing file.
        if (blank)
            db_->Execute("PRAGMA page_size = 16384");
        // SQLite keeps this setting with the connection, not in the file, and ignores it inside a
        // transaction, so it is made at each opening and outside of one.
        db_->Execute("PRAGMA foreign_keys = ON");
        // Room for a large import's changed pages (SQLite's default is 2 MiB): pages that do not fit
        // are spilled to the write-ahead log before the commit and written again later.
        db_->Execute("PRAGMA cache_size = -65536");
        // Switching a new file to WAL needs it to itself, and SQLite does not wait for that on the
        // busy timeout: when another program is creating the same file at this moment, try again
        // for as long as the timeout. A logbook stays in WAL, so this switch is made once.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
        // Left by the break on success and by an exception otherwise. Each turn asks for the
        // journal mode again, as another program may have switched it meanwhile.
        while (true) {
            try {
                // SQLite falls back to reading only when the file may not be written. The switch
                // would fail then, so it is skipped and a logbook of the current version still
                // opens.
                if (!sqlite3_db_readonly(db_->handle(), "main") && JournalMode(*db_) != "wal")
                    db_->Execute("PRAGMA journal_mode = WAL");
                // Covers a new file as well as an older logbook, which is upgraded in place. Both
                // values date from before the loop, so MigrateToCurrent must allow for tables that
                // another program has made since.
                if (blank || version < kSchemaVersion)
                    MigrateToCurrent(*db_);
                break;
            } catch (const SqlError& e) {
                // Only a busy file is worth another try. Past the deadline the same error goes out
                // through Guarded as a storage failure.
                if (e.code() != SQLITE_BUSY || std::chrono::steady_clock::now() > deadline)
                    throw;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
    });
}

// Defaulted in this file, where Connection is a complete type, as destroying the unique_ptr
// requires.
Logbook::~Logbook() = default;

// Throws for an unknown name, so callers can use the result directly. It relies on their Guarded,
// and the writing callers hold a transaction too, so that the id stays good until they have used
// it.
std::int64_t Logbook::CarId(const std::string& name) {
    Statement s(*db_, "SELECT id FROM car WHERE name = ?");
    s.Bind(1, name);
    if (!s.Step())
        UnknownCar(name);
    return s.Int(0);
}

std::int64_t Logbook::InsertCar(const CarInput& car) {
    Statement s(*db_, "INSERT INTO car (name, weight_lb, hp, notes) VALUES (?, ?, ?, ?)");
    s.Bind(1, car.name).Bind(2, car.weightLb).Bind(3, car.flywheelHp).Bind(4, car.notes);
    // The table's constraint finds a taken name, not a query beforehand, so no other program can
    // slip in between a check and the insert.
    try {
        s.Run();
    } catch (const SqlError& e) {
        if (IsConstraint(e))
            throw LogbookError(ErrorKind::Conflict,
                               "There is already a car named \"" + EscapeControls(car.name) + "\".");
        throw;
    }
    return db_->LastInsertId();
}

Car Logbook::AddCar(const CarInput& car) {
    CheckCar(car);
    return Guarded(path_, [&] {
        Transaction t(*db_);
        InsertCar(car);
        t.Commit();
        // Read back from the table, so that the caller gets the new id and the values as stored.
        return FindCar(car.name).value();
    });
}

Car Logbook::UpdateCar(const std::string& name, const CarInput& car) {
    CheckCar(car);
    return Guarded(path_, [&] {
        Transaction t(*db_);
        // The row is found by its old name and changed by its id, so car.name may be a new one.
        // Keeping the name is no conflict, as a row does not collide with itself.
        const std::int64_t id = CarId(name);
        Statement s(*db_, "UPDATE car SET name = ?, weight_lb = ?, hp = ?, notes = ? WHERE id = ?");
        s.Bind(1, car.name).Bind(2, car.weightLb).Bind(3, car.flywheelHp).Bind(4, car.notes).Bind(5, id);
        try {
            s.Run();
        } catch (const SqlError& e) {
            if (IsConstraint(e))
                throw LogbookError(ErrorKind::Conflict,
                                   "There is already a car named \"" + EscapeControls(car.name) + "\".");
            throw;
        }
        t.Commit();
        // Looked up by the new name, since the old one may be gone.
        return FindCar(car.name).value();
    });
}

// Returns how many runs went with the car. The count and both deletions share a transaction, so no
// run can be added between them and be lost unasked.
std::int64_t Logbook::DeleteCar(const std::string& name, bool withRuns) {
    return Guarded(path_, [&] {
        Transaction t(*db_);
        const std::int64_t id = CarId(name);
        Statement count(*db_, "SELECT count(*) FROM run WHERE car_id = ?");
        // A count gives one row even when nothing matches, so Step's answer needs no test.
        count.Bind(1, id).Step();
        const std::int64_t runs = count.Int(0);
        if (runs > 0 && !withRuns)
            throw LogbookError(ErrorKind::Conflict, "The car \"" + EscapeControls(name) + "\" has " +
                                                        std::to_string(runs) +
                                                        (runs == 1 ? " run" : " runs") +
                                                        "; delete them with it, or keep the car.");
        // The runs refer to the car by car_id and foreign keys are on for this connection, so the
        // runs go first.
        Statement(*db_, "DELETE FROM run WHERE car_id = ?").Bind(1, id).Run();
        Statement(*db_, "DELETE FROM car WHERE id = ?").Bind(1, id).Run();
        t.Commit();
        return runs;
    });
}

std::vector<Car> Logbook::Cars() {
    return Guarded(path_, [&] {
        std::vector<Car> cars;
        Statement s(*db_, std::string(kCarColumns) + "ORDER BY c.name");
        while (s.Step())
            cars.push_back(ReadCar(s));
        return cars;
    });
}

// A name without a car is an ordinary answer here, nullopt, where CarId throws.
std::optional<Car> Logbook::FindCar(const std::string& name) {
    return Guarded(path_, [&]() -> std::optional<Car> {
        Statement s(*db_, std::string(kCarColumns) + "WHERE c.name = ?");
        s.Bind(1, name);
        if (!s.Step())
            return std::nullopt;
        return ReadCar(s);
    });
}

// Reports all problems at once: the message strings them together, each after its field's key, and
// the list goes along for callers that point at single fields, as the CSV import does.
Run Logbook::CheckedRun(const RunInput& input) {
    RunCheck check = CheckAndForm(input);
    if (!check.problems.empty()) {
        auto& problems = check.problems;
        std::string message;
        for (const RunProblem& p : problems)
            message += (message.empty() ? "" : " ") + std::string(FieldKey(p.field)) + ": " + p.reason;
        // The message has to be finished before the problems are moved away, as it is built from
        // them.
        throw LogbookError(ErrorKind::Invalid, message, std::move(problems));
    }
    // Counts on CheckAndForm giving a run whenever it lists no problems.
    return std::move(*check.run);
}

// The numbers 1 to 22 follow the question marks in both kInsertRun and the UPDATE of EditRun,
// which binds its id as 23. A new column has to go into all three at the same place, or later
// values land in the wrong columns.
void Logbook::BindRun(Statement& s, std::int64_t carId, const Run& r) {
    s.Bind(1, carId).Bind(2, r.date).Bind(3, r.track).Bind(4, std::string_view(LaneName(r.lane)));
    const SlipTimes& t = r.times;
    s.Bind(5, t.reaction).Bind(6, t.sixty).Bind(7, t.ft330).Bind(8, t.et8).Bind(9, t.mph8);
    s.Bind(10, t.ft1000).Bind(11, t.et).Bind(12, t.mph).Bind(13, r.dialIn);
    s.Bind(14, r.temperatureF).Bind(15, r.stationInHg).Bind(16, r.humidityPct).Bind(17, r.dewPointF);
    s.Bind(18, r.densityAltitudeFt).Bind(19, r.sae).Bind(20, r.stdCorrection);
    // SQLite has no boolean type, so the flag is stored as 0 or 1, and ReadRun tests it against 0.
    s.Bind(21, std::int64_t{r.leftOut ? 1 : 0}).Bind(22, r.notes);
}

namespace {
// The id is left out, so the database assigns it and InsertRun reads it afterwards. The other 22
// columns stand in BindRun's order.
constexpr const char* kInsertRun =
    "INSERT INTO run (car_id, date, track, lane, rt, sixty, ft330, et8, mph8, ft1000, et, mph, dial, temp_f, "
    "station_inhg, humidity_pct, dew_point_f, density_altitude_ft, sae, std, left_out, notes) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
} // namespace

// Takes a prepared statement so that a batch can use one for all its rows. SQLite does not accept
// new values on a statement that has run and was not reset, hence the Reset. The transaction and
// the translation of errors are the caller's.
std::int64_t Logbook::InsertRun(Statement& insert, std::int64_t carId, const Run& run) {
    BindRun(insert, carId, run);
    insert.Run();
    insert.Reset();
    return db_->LastInsertId();
}

Run Logbook::AddRun(const RunInput& input) {
    // Checked ahead of the transaction, so a refused input does not touch the database.
    const Run run = CheckedRun(input);
    return Guarded(path_, [&] {
        Transaction t(*db_);
        Statement insert(*db_, kInsertRun);
        const std::int64_t id = InsertRun(insert, CarId(input.car), run);
        t.Commit();
        return GetRun(id);
    });
}

// Replaces all of the run's columns except its id, the computed ones included, so a figure missing
// from the input is cleared and not kept.
Run Logbook::EditRun(std::int64_t id, const RunInput& input) {
    const Run run = CheckedRun(input);
    return Guarded(path_, [&] {
        Transaction t(*db_);
        Statement s(*db_, "UPDATE run SET car_id = ?, date = ?, track = ?, lane = ?, rt = ?, sixty = ?, "
                          "ft330 = ?, et8 = ?, mph8 = ?, ft1000 = ?, et = ?, mph = ?, dial = ?, temp_f = ?, "
                          "station_inhg = ?, humidity_pct = ?, dew_point_f = ?, density_altitude_ft = ?, "
                          "sae = ?, std = ?, left_out = ?, notes = ? WHERE id = ?");
        BindRun(s, CarId(input.car), run);
        s.Bind(23, id).Run();
        // An UPDATE that finds no row is no error to SQLite, so the number of changed rows reveals
        // an unknown id. A row written with the same values still counts as changed.
        if (db_->Changes() == 0)
            UnknownRun(id);
        t.Commit();
        return GetRun(id);
    });
}

void Logbook::DeleteRun(std::int64_t id) {
    Guarded(path_, [&] {
        Transaction t(*db_);
        Statement(*db_, "DELETE FROM run WHERE id = ?").Bind(1, id).Run();
        if (db_->Changes() == 0)
            UnknownRun(id);
        t.Commit();
    });
}

// Touches the flag alone, so the run is not checked or computed again as it would be in EditRun.
void Logbook::SetLeftOut(std::int64_t id, bool leftOut) {
    Guarded(path_, [&] {
        Transaction t(*db_);
        Statement(*db_, "UPDATE run SET left_out = ? WHERE id = ?")
            .Bind(1, std::int64_t{leftOut ? 1 : 0})
            .Bind(2, id)
            .Run();
        if (db_->Changes() == 0)
            UnknownRun(id);
        t.Commit();
    });
}

// AddRun and EditRun return this after their commit, so their callers see the run as it is stored,
// with its id and the car's name.
Run Logbook::GetRun(std::int64_t id) {
    return Guarded(path_, [&] {
        Statement s(*db_, std::string(kRunColumns) + "WHERE r.id = ?");
        s.Bind(1, id);
        if (!s.Step())
            UnknownRun(id);
        return ReadRun(s);
    });
}

// An unknown car throws, while a car without runs gives an empty list. The id breaks ties between
// runs of the same date, so the order is the same at each call.
std::vector<Run> Logbook::Runs(const RunFilter& filter) {
    return Guarded(path_, [&] {
        std::vector<Run> runs;
        if (filter.car) {
            Statement s(*db_, std::string(kRunColumns) + "WHERE r.car_id = ? ORDER BY r.date, r.id");
            s.Bind(1, CarId(*filter.car));
            while (s.Step())
                runs.push_back(ReadRun(s));
        } else {
            Statement s(*db_, std::string(kRunColumns) + "ORDER BY r.date, r.id");
            while (s.Step())
                runs.push_back(ReadRun(s));
        }
        return runs;
    });
}

// Leaves out the marked runs and otherwise sorts like Runs. Predict repeats this condition and
// order in a narrower query, so a change to one belongs in the other.
std::vector<Run> Logbook::RunsForPrediction(const std::string& car) {
    return Guarded(path_, [&] {
        std::vector<Run> runs;
        Statement s(*db_,
                    std::string(kRunColumns) + "WHERE r.car_id = ? AND r.left_out = 0 ORDER BY r.date, r.id");
        s.Bind(1, CarId(car));
        while (s.Step())
            runs.push_back(ReadRun(s));
        return runs;
    });
}

// The order of the steps decides what is reported first: an unknown car, then bad air, then a lack
// of runs.
Prediction Logbook::Predict(const std::string& car, const weather::TrackAir& now) {
    // Only the figures the fit reads, through the car's index.
    const std::vector<Run> runs = Guarded(path_, [&] {
        std::vector<Run> used;
        Statement s(*db_, "SELECT density_altitude_ft, et, mph, et8, mph8 FROM run "
                          "WHERE car_id = ? AND left_out = 0 ORDER BY date, id");
        s.Bind(1, CarId(car));
        while (s.Step()) {
            // Just these five members are set and the rest of the Run keeps its defaults. If
            // PredictFromRuns is to read more, the query has to be widened first.
            Run& r = used.emplace_back();
            r.densityAltitudeFt = s.Real(0);
            r.times.et = s.OptionalReal(1);
            r.times.mph = s.OptionalReal(2);
            r.times.et8 = s.OptionalReal(3);
            r.times.mph8 = s.OptionalReal(4);
        }
        return used;
    });
    const weather::WeatherResult air = weather::ComputeTrackWeather(now);
    // Without a report the air was refused. To word the reasons as for a run, a RunInput with
    // nothing but this air goes through CheckRun, and the filter drops whatever its other, empty
    // fields bring up.
    if (!air.report) {
        RunInput probe;
        probe.air = now;
        std::vector<RunProblem> problems;
        std::string message;
        for (const RunProblem& p : CheckRun(probe)) {
            if (p.field == RunField::Temperature || p.field == RunField::Pressure ||
                p.field == RunField::Elevation || p.field == RunField::Humidity) {
                message += (message.empty() ? "" : " ") + std::string(FieldKey(p.field)) + ": " + p.reason;
                problems.push_back(p);
            }
        }
        throw LogbookError(ErrorKind::Invalid, message, std::move(problems));
    }
    auto prediction = PredictFromRuns(car, runs, air.report->densityAltitudeFt);
    if (!prediction)
        throw LogbookError(ErrorKind::NoRuns,
                           "The car \"" + EscapeControls(car) +
                               "\" has no runs to predict from (runs left out do not count).");
    return *prediction;
}

// What a batch keeps from one Add to the next. transaction is declared first, so it is open before
// the statements are prepared and is destroyed after them, members being destroyed in reverse
// order.
struct Logbook::Batch::Statements {
    explicit Statements(Connection& db)
        : transaction(db), insert(db, kInsertRun), findCar(db, "SELECT id FROM car WHERE name = ?"),
          addCar(db, "INSERT INTO car (name) VALUES (?)") {}
    Transaction transaction;
    Statement insert, findCar, addCar;
    // The ids of the cars met in this batch, so a name costs one search however many rows carry
    // it.
    std::unordered_map<std::string, std::int64_t> carIds;
};

// The transaction opens here and not at the first Add, and stays open until Commit or the end of
// the batch. The batch refers to the logbook, which must outlive it.
Logbook::Batch::Batch(Logbook& book) : book_(book) {
    Guarded(book_.path_, [&] { s_ = std::make_unique<Statements>(*book_.db_); });
}

// Without a Commit before it, the runs and the new cars added so far are given up together.
Logbook::Batch::~Batch() = default;

std::int64_t Logbook::Batch::Add(const RunInput& input) {
    const Run run = CheckedRun(input);
    return Guarded(book_.path_, [&] {
        // Searches the map and makes the entry in one step; the 0 stands in until the id is known.
        // Of three rows for one car, the first asks the database and the other two go straight to
        // InsertRun.
        auto [it, added] = s_->carIds.try_emplace(run.car, 0);
        if (added) {
            s_->findCar.Bind(1, run.car);
            if (s_->findCar.Step()) {
                it->second = s_->findCar.Int(0);
            } else {
                // A car made on the way gets its name alone; its other figures can be given later
                // through UpdateCar.
                s_->addCar.Bind(1, run.car).Run();
                s_->addCar.Reset();
                // Has to be read before InsertRun adds a row, which would replace the last id.
                it->second = book_.db_->LastInsertId();
                newCars_.push_back(run.car);
            }
            // Needed whether or not a car was found, so that the next new name can be bound.
            s_->findCar.Reset();
        }
        return book_.InsertRun(s_->insert, it->second, run);
    });
}

void Logbook::Batch::Commit() {
    Guarded(book_.path_, [&] { s_->transaction.Commit(); });
}

// One refused input refuses them all, as its exception leaves before the commit. progress gets the
// index of the input about to be added, starting at 0, and the ids come back in the order of the
// inputs.
std::vector<std::int64_t> Logbook::AddRuns(const std::vector<RunInput>& inputs,
                                           const std::function<void(std::size_t)>& progress) {
    std::vector<std::int64_t> ids;
    ids.reserve(inputs.size());
    Batch batch(*this);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (progress)
            progress(i);
        ids.push_back(batch.Add(inputs[i]));
    }
    batch.Commit();
    return ids;
}

} // namespace cs::logbook
