/*
 * Stores string pairs in one SQLite table through three statements prepared at opening and reused
 * by each get, set and remove. Opening checks the file: a damaged one is renamed and replaced by
 * an empty store, and if no file can be used the data lives in memory for the run. Either the
 * handle and all three statements exist or none do, so the methods test for null and report
 * failure. The statements are shared state, and each call must reset and unbind the one it used.
 */
#include "platform/store/KeyValueStore.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <spdlog/spdlog.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// How long SQLite waits for a lock held by another connection before a call fails as busy.
constexpr int kBusyTimeoutMs = 5000;
constexpr const char* kMemory = ":memory:";

enum class OpenResult { Ok, Corrupt, Failed };

bool isCorruption(int rc)
{
    // Extended result codes keep the primary code in the low byte: 267 is 11 + 256, so the mask
    // gives 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string utcStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

// "<path>.corrupt-<time>", with a counter when a recovery already took that name.
fs::path asideName(const fs::path& path)
{
    const std::string base = path.string() + ".corrupt-" + utcStamp();
    fs::path candidate = base;
    std::error_code ec;
    // The stamp counts whole seconds, so two recoveries can share one; the later names end in
    // "-2", "-3" and so on. An error in exists() reads as "not there" and ends the loop.
    for (int n = 2; fs::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Resets and unbinds a statement when a call is done with it.
struct StatementUse {
    sqlite3_stmt* statement;
    ~StatementUse()
    {
        // A statement left on a row would keep its read transaction open and refuse new bindings.
        // The bindings are cleared because they point into the caller's strings, which may be gone
        // after the call.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

void bindText(sqlite3_stmt* statement, int index, const std::string& text)
{
    // SQLITE_STATIC makes no copy, so text must stay unchanged until the statement is reset. The
    // length is passed explicitly, so the value does not end at a zero byte.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

struct KeyValueStore::Impl {
    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* getStatement = nullptr;
    sqlite3_stmt* setStatement = nullptr;
    sqlite3_stmt* removeStatement = nullptr;
    // True only when the file itself was opened, also after a damaged one was replaced; false for
    // memory.
    bool persistent = false;
    std::string lastError;

    explicit Impl(const std::string& requested)
    {
        if (requested == kMemory) {
            openMemory();
            return;
        }
        std::error_code ec;
        // Made absolute once, so a later change of the current folder does not affect the names
        // used in recovery.
        path = requested.empty() ? std::string() : fs::absolute(requested, ec).string();
        if (path.empty()) {
            spdlog::error("[store] no usable storage path \"{}\"; keeping data in memory for this run", requested);
            openMemory();
            return;
        }
        OpenResult result = open(path);
        // Recovery is tried once. If the new file cannot be opened either, the store falls back to
        // memory.
        if (result == OpenResult::Corrupt && moveAside()) result = open(path);
        if (result == OpenResult::Ok) {
            persistent = true;
            return;
        }
        spdlog::error("[store] cannot open {}: {}; keeping data in memory for this run", path, lastError);
        openMemory();
    }

    ~Impl() { close(); }

    void openMemory()
    {
        // If even this fails the handle stays null: get() then finds nothing and the writing
        // methods return false.
        if (open(kMemory) != OpenResult::Ok) spdlog::critical("[store] cannot open an in-memory store: {}", lastError);
    }

    void close()
    {
        // Statements go first, because sqlite3_close() refuses to close a handle that still has
        // some. The finalize and close calls accept null, so close() may run on a store that is
        // not open or only partly open.
        for (sqlite3_stmt* s : {getStatement, setStatement, removeStatement}) sqlite3_finalize(s);
        getStatement = setStatement = removeStatement = nullptr;
        sqlite3_close(db);
        db = nullptr;
    }

    OpenResult fail(int rc)
    {
        // The message belongs to the handle, so it must be copied before close().
        lastError = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        close();
        return isCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    }

    OpenResult open(const std::string& file)
    {
        close();
        if (file != kMemory) {
            std::error_code ec;
            fs::create_directories(fs::path(file).parent_path(), ec);
            if (ec) {
                lastError = "cannot create its folder: " + ec.message();
                return OpenResult::Failed;
            }
        }
        // A failed open can still leave a handle behind, which fail() closes. Damage often shows
        // only when the file is first read, so the steps below may report corruption too.
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);

        std::string answer;
        if ((rc = pragma("PRAGMA journal_mode=WAL", answer)) != SQLITE_OK) return fail(rc);
        if (file != kMemory && answer != "wal")
            spdlog::warn("[store] {} cannot use a write-ahead log (journal mode {})", file, answer);
        // In write-ahead mode FULL syncs the log at each commit, so a write reported as done
        // survives a power cut, at the cost of slower writes.
        if ((rc = pragma("PRAGMA synchronous=FULL", answer)) != SQLITE_OK) return fail(rc);
        if ((rc = pragma("PRAGMA quick_check", answer)) != SQLITE_OK) return fail(rc);
        // quick_check gives the single row "ok" or describes a problem in its first row. It is a
        // successful query either way, so rc says nothing about damage and lastError is set by
        // hand. It reads through the database, so opening takes longer as the store grows.
        if (answer != "ok") {
            lastError = "integrity check: " + answer;
            close();
            return OpenResult::Corrupt;
        }
        rc = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT)", nullptr, nullptr,
                          nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        // The chain stops at the first failure with its code in rc, and fail() then finalizes the
        // statements that were already prepared.
        if ((rc = prepare("SELECT value FROM kv WHERE key = ?1", getStatement)) != SQLITE_OK ||
            (rc = prepare("INSERT INTO kv(key, value) VALUES(?1, ?2) "
                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                          setStatement)) != SQLITE_OK ||
            (rc = prepare("DELETE FROM kv WHERE key = ?1", removeStatement)) != SQLITE_OK)
            return fail(rc);
        return OpenResult::Ok;
    }

    int prepare(const char* sql, sqlite3_stmt*& statement)
    {
        // The flag tells SQLite that the statement will be kept and reused for a long time.
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    }

    // Runs a pragma and keeps the first column of its first row.
    int pragma(const char* sql, std::string& answer)
    {
        answer.clear();
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW) {
                if (auto* text = sqlite3_column_text(statement, 0)) answer = reinterpret_cast<const char*>(text);
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(statement);
        return rc;
    }

    // The write-ahead log belongs to the damaged file: it moves with it, never into the new one.
    bool moveAside()
    {
        // Runs only after open() has failed and closed the handle, so no connection of this store
        // uses the files being renamed.
        const fs::path aside = asideName(path);
        std::error_code ec;
        fs::rename(path, aside, ec);
        if (ec) {
            spdlog::error("[store] {} is damaged ({}) and cannot be moved aside: {}", path, lastError, ec.message());
            return false;
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            std::error_code ignored;
            // SQLite finds a log by adding the suffix to the database name, so the moved pair
            // still belongs together. A failure here is ignored.
            if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, aside.string() + suffix, ignored);
        }
        spdlog::error("[store] {} is damaged ({}); moved it to {} and started an empty store", path, lastError,
                      aside.string());
        return true;
    }

    // Expects bound parameters and a StatementUse in the caller, which resets the statement after
    // the error text has been read. Removing a missing key also ends in SQLITE_DONE, so it returns
    // true.
    bool write(sqlite3_stmt* statement, const char* what, const std::string& key)
    {
        if (!statement) return false;
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) return true;
        spdlog::error("[store] cannot {} key \"{}\": {}", what, key, sqlite3_errmsg(db));
        return false;
    }
};

KeyValueStore::KeyValueStore(const std::string& path) : impl_(std::make_unique<Impl>(path)) {}

KeyValueStore::~KeyValueStore() = default;

std::optional<std::string> KeyValueStore::get(const std::string& key) const
{
    sqlite3_stmt* statement = impl_->getStatement;
    if (!statement) return std::nullopt;
    StatementUse use{statement};
    bindText(statement, 1, key);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // The value column may hold NULL. The key exists then, so the result is an empty string,
        // not nullopt.
        if (!text) return std::string();
        // The text is fetched before its size, so the byte count matches that form. The copy is
        // made before StatementUse resets the statement and invalidates the pointer.
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
    if (rc != SQLITE_DONE) spdlog::error("[store] cannot read key \"{}\": {}", key, sqlite3_errmsg(impl_->db));
    // A missing key and a failed read look the same to the caller; only the failure is logged.
    return std::nullopt;
}

bool KeyValueStore::set(const std::string& key, const std::string& value)
{
    sqlite3_stmt* statement = impl_->setStatement;
    if (!statement) return false;
    StatementUse use{statement};
    bindText(statement, 1, key);
    bindText(statement, 2, value);
    return impl_->write(statement, "write", key);
}

bool KeyValueStore::remove(const std::string& key)
{
    sqlite3_stmt* statement = impl_->removeStatement;
    if (!statement) return false;
    StatementUse use{statement};
    bindText(statement, 1, key);
    return impl_->write(statement, "remove", key);
}

bool KeyValueStore::clear()
{
    if (!impl_->db) return false;
    char* error = nullptr;
    // A single statement is its own transaction, so either all rows go or none do. The table
    // stays, and the prepared statements remain usable.
    if (sqlite3_exec(impl_->db, "DELETE FROM kv", nullptr, nullptr, &error) == SQLITE_OK) return true;
    spdlog::error("[store] cannot empty the store: {}", error ? error : "unknown error");
    sqlite3_free(error);
    return false;
}

bool KeyValueStore::persistent() const { return impl_->persistent; }

std::string KeyValueStore::defaultPath(const std::string& file)
{
    fs::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative or empty value is ignored and the home folder is used instead.
    if (xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            // Without HOME, the user database supplies the home folder.
            const passwd* entry = getpwuid(getuid());
            home = entry ? entry->pw_dir : nullptr;
        }
        if (!home || !*home) {
            spdlog::warn("[store] no home folder; storing data under the current folder");
            home = ".";
        }
        base = fs::path(home) / ".local" / "share";
    }
    // Only builds the name; the folder is created when a store is opened there. An absolute file
    // would replace the whole base.
    return (base / "com.varnok.burrowlark-odyssey" / file).string();
}

}  // namespace platform
