#pragma once
// A small RAII face on SQLite's C interface: a connection, a prepared statement whose values are
// only ever bound as parameters (no caller text is pasted into SQL), and a write transaction that
// rolls back unless committed. Failures throw SqlError with SQLite's own words and its result code.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace cs::logbook {

class SqlError : public std::runtime_error {
public:
    SqlError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
    int code() const { return code_; } // the primary SQLite result code (SQLITE_BUSY, ...)

private:
    int code_;
};

class Connection;

class Statement {
public:
    Statement(Connection& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;

    // Parameters count from 1, as in SQLite. An empty optional binds NULL.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, const std::optional<double>& value);
    Statement& BindNull(int index);

    // One step: true while a row is there to read, false when the statement is done.
    bool Step();
    // Steps a statement that returns no rows (or whose rows are not wanted) to its end.
    void Run();
    // Ready to run again with new values: resets and clears the bindings.
    void Reset();

    bool IsNull(int column) const;
    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::optional<double> OptionalReal(int column) const;
    std::string Text(int column) const;

private:
    void Check(int rc) const;
    Connection* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class Connection {
public:
    // flags are SQLite's open flags (SQLITE_OPEN_READWRITE, ...); throws SqlError when SQLite
    // cannot open the file.
    Connection(const std::string& path, int flags);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs SQL text of the program's own (never built from user text), several statements allowed.
    void Execute(const char* sql);
    // The first column of the first row of a query of the program's own, as a whole number.
    std::int64_t QueryInt(const char* sql);
    std::int64_t LastInsertId() const;
    int Changes() const;
    void SetBusyTimeout(int milliseconds);

    sqlite3* handle() const { return db_; }
    [[noreturn]] void Fail(int rc) const;

private:
    sqlite3* db_ = nullptr;
};

// BEGIN IMMEDIATE (the write lock is taken at once, so two writers queue on the busy timeout rather
// than failing halfway), ROLLBACK on destruction unless Commit() was called.
class Transaction {
public:
    explicit Transaction(Connection& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Connection& db_;
    bool done_ = false;
};

} // namespace cs::logbook
