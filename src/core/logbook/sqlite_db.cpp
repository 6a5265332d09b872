/*
 * Wraps SQLite's handles so that destructors release them and failing result codes become
 * SqlError. A Statement is prepared on a Connection, bound, stepped and read by column, and it
 * reports failures through that connection's Fail. A Transaction sends its BEGIN, COMMIT and
 * ROLLBACK through Execute. Both keep hold of their Connection, which must outlive them.
 */
#include "core/logbook/sqlite_db.h"

#include <sqlite3.h>

namespace cs::logbook {

Statement::Statement(Connection& db, std::string_view sql) : db_(&db) {
    // Only the first statement in sql is compiled. The explicit length means the text needs no
    // terminating zero.
    const int rc = sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK)
        db.Fail(rc);
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) {
    // Finalizing null does nothing, so the handle is released once, by the new owner.
    other.stmt_ = nullptr;
}

void Statement::Check(int rc) const {
    if (rc != SQLITE_OK)
        db_->Fail(rc);
}

Statement& Statement::Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    Check(sqlite3_bind_double(stmt_, index, value));
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes now, so the caller's text may go away before
    // Step.
    Check(sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

Statement& Statement::Bind(int index, const std::optional<double>& value) {
    return value ? Bind(index, *value) : BindNull(index);
}

Statement& Statement::BindNull(int index) {
    Check(sqlite3_bind_null(stmt_, index));
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Ends the failed execution before the exception leaves, so the statement is not left active.
    sqlite3_reset(stmt_);
    db_->Fail(rc);
}

void Statement::Run() {
    while (Step()) {
    }
}

void Statement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double Statement::Real(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::optional<double> Statement::OptionalReal(int column) const {
    if (IsNull(column))
        return std::nullopt;
    return Real(column);
}

std::string Statement::Text(int column) const {
    const auto* text = sqlite3_column_text(stmt_, column);
    // NULL reads as empty text; IsNull tells the two apart.
    if (!text)
        return {};
    return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt_, column));
}

Connection::Connection(const std::string& path, int flags) {
    // NOMUTEX means two threads must not use this connection at the same time.
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // The message is copied before the close frees the handle that owns it. The destructor
        // does not run when a constructor throws, so the handle is closed here.
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqlError(rc & 0xff, message);
    }
    sqlite3_extended_result_codes(db_, 0);
}

Connection::~Connection() {
    sqlite3_close_v2(db_);
}

void Connection::Fail(int rc) const {
    // The low byte is the primary code: an extended 266 becomes 10.
    throw SqlError(rc & 0xff, sqlite3_errmsg(db_));
}

void Connection::Execute(const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw SqlError(rc & 0xff, message);
    }
}

std::int64_t Connection::QueryInt(const char* sql) {
    Statement s(*this, sql);
    // A query without rows gives 0.
    return s.Step() ? s.Int(0) : 0;
}

std::int64_t Connection::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Connection::Changes() const {
    return sqlite3_changes(db_);
}

void Connection::SetBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db_, milliseconds);
}

Transaction::Transaction(Connection& db) : db_(db) {
    db_.Execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            db_.Execute("ROLLBACK");
        } catch (const SqlError&) {
            // SQLite has already rolled back (a failed COMMIT after an I/O error, say).
        }
    }
}

void Transaction::Commit() {
    db_.Execute("COMMIT");
    // Set only after COMMIT succeeds; if it throws, the destructor still tries ROLLBACK.
    done_ = true;
}

} // namespace cs::logbook
