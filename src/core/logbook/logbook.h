#pragma once
// The run logbook: one SQLite file of cars and their runs, shared by the window and the command
// line. Opening checks, before anything is written, that the file is a logbook (a regular file,
// SQLite's header, this program's application id and a schema version it knows); a file of a newer
// version is refused and left as it is. The connection runs in WAL mode with foreign keys on and a
// 5 s busy timeout, and every change is one IMMEDIATE transaction, so a window and a command line
// writing at once queue rather than lose a change.
//
// Failures throw LogbookError; its kind tells the caller how to report it (the command line exits
// with status 1 on every kind), its text is one message for the user.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/logbook/prediction.h"
#include "core/logbook/run.h"

namespace cs::logbook {

enum class ErrorKind {
    Missing,     // no file there, and creating was not asked for
    NotALogbook, // a folder, pipe, text file, damaged database or another program's database
    TooNew,      // written by a newer version of the program: left untouched
    UnknownCar,  // no car of that name (or id)
    UnknownRun,  // no run of that id
    Invalid,     // the input breaks a rule; problems() names the fields
    NoRuns,      // a prediction for a car with no runs to go on
    Conflict,    // a car name that is taken, a car that still has runs
    Storage,     // SQLite failed (disk full, read-only file, locked longer than the busy timeout)
};

class LogbookError : public std::runtime_error {
public:
    LogbookError(ErrorKind kind, const std::string& message, std::vector<RunProblem> problems = {})
        : std::runtime_error(message), kind_(kind), problems_(std::move(problems)) {}
    ErrorKind kind() const { return kind_; }
    const std::vector<RunProblem>& problems() const { return problems_; }

private:
    ErrorKind kind_;
    std::vector<RunProblem> problems_;
};

// The schema version this program writes; older logbooks are brought up to it step by step.
inline constexpr int kSchemaVersion = 1;
// PRAGMA application_id of a logbook: "CSLB".
inline constexpr std::int32_t kApplicationId = 0x43534C42;
inline constexpr int kBusyTimeoutMs = 5000;

// $XDG_DATA_HOME/Cranksmith/Cranksmith Calculator/logbook.sqlite, with ~/.local/share in place of
// XDG_DATA_HOME when that is unset, empty or not absolute. The two-argument form takes the values of
// XDG_DATA_HOME and HOME (null when unset); the other reads the environment.
std::string DefaultLogbookPath(const char* xdgDataHome, const char* home);
std::string DefaultLogbookPath();

enum class OpenMode {
    Existing, // the file must be there
    Create,   // a missing file (and its folders) is created as an empty logbook
};

struct CarInput {
    std::string name;
    std::optional<double> weightLb{};
    std::optional<double> flywheelHp{};
    std::string notes{};
};

struct RunFilter {
    std::optional<std::string> car; // one car's runs only
};

class Connection;
class Statement;

// One open logbook. Not shared between threads: each thread (or program) opens its own, and SQLite
// keeps them in step through the file.
class Logbook {
public:
    Logbook(const std::string& path, OpenMode mode);
    ~Logbook();
    Logbook(const Logbook&) = delete;
    Logbook& operator=(const Logbook&) = delete;

    const std::string& path() const { return path_; }

    // Cars. A weight or HP must be a number above 0; the name must not be empty.
    Car AddCar(const CarInput& car);
    // Changes the car's details; a new name must be free. The car keeps its runs.
    Car UpdateCar(const std::string& name, const CarInput& car);
    // Deletes the car; a car with runs only when withRuns is set (its runs go with it). Returns how
    // many runs were deleted. Refuses a car with runs otherwise (Conflict, naming how many).
    std::int64_t DeleteCar(const std::string& name, bool withRuns);
    std::vector<Car> Cars();
    std::optional<Car> FindCar(const std::string& name);

    // Runs. Add and edit check the input (Invalid with every problem); the car must exist.
    Run AddRun(const RunInput& run);
    Run EditRun(std::int64_t id, const RunInput& run);
    void DeleteRun(std::int64_t id);
    void SetLeftOut(std::int64_t id, bool leftOut);
    Run GetRun(std::int64_t id);
    // In date order, then by id.
    std::vector<Run> Runs(const RunFilter& filter = {});
    // One car's runs that are not left out, in date order: what a prediction uses.
    std::vector<Run> RunsForPrediction(const std::string& car);

    // The dial-in prediction (see prediction.h) for a car in the air now, from its runs that are not
    // left out. UnknownCar, Invalid (the air's problems, naming their fields) or NoRuns.
    Prediction Predict(const std::string& car, const weather::TrackAir& now);

    // Adds many runs in ONE transaction, creating missing cars by name: all are added or, when any
    // fails, none. progress, when given, hears each run's index before it is stored. Returns the
    // new ids.
    std::vector<std::int64_t> AddRuns(const std::vector<RunInput>& runs,
                                      const std::function<void(std::size_t)>& progress = {});

    // Runs added one by one inside ONE write transaction, with the statements prepared once: what
    // AddRuns and the CSV import use. Nothing is kept unless Commit() is called; the transaction
    // holds the logbook's write lock until then, so fill it from data at hand.
    class Batch {
    public:
        explicit Batch(Logbook& book);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Checks the run (Invalid with its problems), creates its car when missing, stores it.
        std::int64_t Add(const RunInput& run);
        void Commit();
        // The cars Add created, in the order it created them.
        const std::vector<std::string>& newCars() const { return newCars_; }

    private:
        struct Statements;
        Logbook& book_;
        std::unique_ptr<Statements> s_;
        std::vector<std::string> newCars_;
    };

    Connection& connection() { return *db_; }

private:
    std::int64_t CarId(const std::string& name);
    std::int64_t InsertCar(const CarInput& car);
    std::int64_t InsertRun(Statement& insert, std::int64_t carId, const Run& run);
    void BindRun(Statement& s, std::int64_t carId, const Run& run);
    static Run CheckedRun(const RunInput& input);

    std::string path_;
    std::unique_ptr<Connection> db_;
};

// The path as messages show it: control characters escaped.
std::string ShownPath(const std::string& path);

} // namespace cs::logbook
