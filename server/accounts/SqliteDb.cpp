/*
 * Thin owners of an SQLite connection and its prepared statements, turning error codes into
 * StoreError. A statement is prepared on construction, bound, stepped for rows, and finalised on
 * destruction. It keeps a reference to its database for error reports, so the database must
 * outlive it.
 */
#include "server/accounts/SqliteDb.h"

#include <sqlite3.h>

// Extended codes keep the primary code in their low byte: a unique violation is 2067, and 2067 &
// 0xFF is 19, SQLITE_CONSTRAINT.
bool StoreError::isConstraint() const { return (code_ & 0xFF) == SQLITE_CONSTRAINT; }

SqliteDb::SqliteDb(const std::filesystem::path& file) {
    std::error_code ec;
    // An error from creating the folder is not thrown here; if the folder is missing, the open
    // below fails and reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = "cannot open " + file.string() + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        // SQLite usually hands out a handle even when opening fails. It must be closed here, after
        // its message is read, because the destructor does not run when a constructor throws.
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError(message, rc);
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to two seconds for a lock held by another connection before giving up as busy.
    sqlite3_busy_timeout(db_, 2000);
}

SqliteDb::~SqliteDb() { sqlite3_close(db_); }

void SqliteDb::execute(std::string_view sql) {
    // SQLite prepares only the first statement of a text, so each call runs one.
    SqliteStatement statement(*this, sql);
    while (statement.step()) {}
}

std::int64_t SqliteDb::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

void SqliteDb::fail(std::string_view action, int code) {
    // The message describes the connection's latest failed call, so this must run before any other
    // call on it.
    throw StoreError(std::string(action) + ": " + sqlite3_errmsg(db_), code);
}

SqliteStatement::SqliteStatement(SqliteDb& db, std::string_view sql) : db_(db) {
    int rc = sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) db.fail("prepare", rc);
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need only last for this call.
    int rc = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) db_.fail("bind", rc);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
    int rc = sqlite3_bind_int64(stmt_, index, value);
    if (rc != SQLITE_OK) db_.fail("bind", rc);
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index) {
    int rc = sqlite3_bind_null(stmt_, index);
    if (rc != SQLITE_OK) db_.fail("bind", rc);
    return *this;
}

bool SqliteStatement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_.fail("step", rc);
}

std::string SqliteStatement::text(int column) const {
    auto* p = sqlite3_column_text(stmt_, column);
    // The byte count is read after the text, as SQLite advises, and keeps any embedded NUL
    // characters.
    return p ? std::string(reinterpret_cast<const char*>(p), sqlite3_column_bytes(stmt_, column)) : std::string();
}

std::int64_t SqliteStatement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

bool SqliteStatement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
