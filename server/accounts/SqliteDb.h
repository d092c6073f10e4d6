#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// Any failure of the database: open, prepare, step. Its text never holds bound values.
class StoreError : public std::runtime_error {
public:
    StoreError(const std::string& what, int code) : std::runtime_error(what), code_(code) {}
    bool isConstraint() const;
private:
    int code_;
};

class SqliteDb;

// One prepared statement. Values are always bound, never spliced into SQL.
class SqliteStatement {
public:
    SqliteStatement(SqliteDb& db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& bind(int index, std::string_view text);   // 1-based
    SqliteStatement& bind(int index, std::int64_t value);
    SqliteStatement& bindNull(int index);
    bool step();  // true while a row is available
    std::string text(int column) const;  // 0-based; NULL gives ""
    std::int64_t integer(int column) const;
    bool isNull(int column) const;

private:
    SqliteDb& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteDb {
public:
    explicit SqliteDb(const std::filesystem::path& file);  // creates the file and its folder
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    void execute(std::string_view sql);  // statements without values only
    std::int64_t lastInsertId() const;
    sqlite3* handle() { return db_; }
    [[noreturn]] void fail(std::string_view action, int code);

private:
    sqlite3* db_ = nullptr;
};
