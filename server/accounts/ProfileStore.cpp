/*
 * Keeps a player's profile in three tables: one row of plain values, one row per title and one row
 * per pet. Constructing the store creates the tables, load() joins the profile to its account and
 * fills a ProfileState, and save() writes the whole state back in one transaction. A first load
 * also writes, since it saves the starting profile it hands out.
 */
#include "server/accounts/ProfileStore.h"

#include <exception>

#include "server/accounts/StartingProfile.h"

namespace {

// The registration date is the account's creation time, so it is not kept here.
constexpr std::string_view SCHEMA = R"(
CREATE TABLE IF NOT EXISTS profiles(
  account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
  title INTEGER NOT NULL DEFAULT 0,
  make_up INTEGER NOT NULL DEFAULT 0,
  background INTEGER NOT NULL DEFAULT 0,
  main_job INTEGER NOT NULL DEFAULT 0,
  second_job INTEGER NOT NULL DEFAULT 0,
  gender INTEGER NOT NULL DEFAULT 0,
  tribe TEXT NOT NULL DEFAULT '',
  level INTEGER NOT NULL DEFAULT 1,
  pet_out INTEGER
);
CREATE TABLE IF NOT EXISTS profile_titles(
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  code INTEGER NOT NULL,
  PRIMARY KEY(account_id, code)
);
CREATE TABLE IF NOT EXISTS pets(
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  slot INTEGER NOT NULL,
  monster INTEGER NOT NULL,
  name TEXT NOT NULL,
  PRIMARY KEY(account_id, slot)
))";

// Rolls back unless committed, so a failed save leaves the old profile whole.
class Transaction {
public:
    // IMMEDIATE takes the write lock at the start, so a busy database fails here and not halfway
    // through the writes. SQLite does not nest BEGIN, so no other transaction may be open on this
    // connection.
    explicit Transaction(SqliteDb& db) : db_(db) { db_.execute("BEGIN IMMEDIATE"); }
    ~Transaction() {
        // The destructor may run while a StoreError is unwinding, and a second exception leaving
        // it would end the process.
        if (open_) try { db_.execute("ROLLBACK"); } catch (const std::exception&) {}
    }
    void commit() {
        db_.execute("COMMIT");
        // Cleared only after COMMIT succeeds: if that throws, open_ is still true and the
        // destructor rolls back.
        open_ = false;
    }

private:
    SqliteDb& db_;
    bool open_ = true;
};

}  // namespace

ProfileStore::ProfileStore(const std::filesystem::path& file) : db_(file) {
    // execute() runs one statement at a time.
    std::string_view rest = SCHEMA;
    // Cuts at each semicolon, so the schema must not hold one inside a literal or a comment. The
    // last statement has none: find() gives npos, substr() takes all that is left, and rest
    // becomes empty.
    while (!rest.empty()) {
        auto end = rest.find(';');
        std::string_view statement = rest.substr(0, end);
        if (statement.find_first_not_of(" \n") != std::string_view::npos) db_.execute(statement);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
}

// Throws StoreError for an unknown account, so a missing account is never mistaken for one that
// merely has no profile.
ProfileState ProfileStore::load(std::int64_t accountId) {
    SqliteStatement q(db_,
        "SELECT a.created_at, p.account_id, p.title, p.make_up, p.background, p.main_job, p.second_job, "
        "p.gender, p.tribe, p.level, p.pet_out "
        "FROM accounts a LEFT JOIN profiles p ON p.account_id = a.id WHERE a.id = ?1");
    q.bind(1, accountId);
    if (!q.step()) throw StoreError("no account " + std::to_string(accountId), 0);
    std::int64_t registered = q.integer(0);
    // The profile's account_id is its primary key and cannot be NULL in a stored row, so NULL here
    // means that the LEFT JOIN found no profile.
    if (q.isNull(1)) {
        ProfileState fresh = starting_profile::make(registered);
        save(accountId, fresh);
        return fresh;
    }
    ProfileState s;
    s.registered = registered;
    s.title = static_cast<int>(q.integer(2));
    s.makeUp = q.integer(3) != 0;
    s.background = static_cast<int>(q.integer(4));
    s.mainJob = static_cast<int>(q.integer(5));
    s.secondJob = static_cast<int>(q.integer(6));
    s.gender = static_cast<int>(q.integer(7));
    s.tribe = q.text(8);
    s.level = static_cast<int>(q.integer(9));
    // Held back until the pets are read, since it is a position among them: with two pets, 0 and 1
    // are accepted, while 2 leaves none out.
    std::optional<std::int64_t> petOut;
    if (!q.isNull(10)) petOut = q.integer(10);

    SqliteStatement titles(db_, "SELECT code FROM profile_titles WHERE account_id = ?1 ORDER BY code");
    titles.bind(1, accountId);
    while (titles.step()) s.titles.push_back(static_cast<int>(titles.integer(0)));

    SqliteStatement pets(db_, "SELECT monster, name FROM pets WHERE account_id = ?1 ORDER BY slot");
    pets.bind(1, accountId);
    while (pets.step()) s.pets.push_back({static_cast<int>(pets.integer(0)), pets.text(1)});

    // A cell edited by hand that names no pet means none is out.
    if (petOut && *petOut >= 0 && s.hasPet(static_cast<std::size_t>(*petOut))) s.petOut = static_cast<std::size_t>(*petOut);
    return s;
}

// Replaces everything stored for the account, so the state must be complete: a title or pet absent
// from it is deleted. The transaction is declared first so that, on an exception, the statements
// are finalized before the rollback runs.
void ProfileStore::save(std::int64_t accountId, const ProfileState& s) {
    Transaction transaction(db_);
    SqliteStatement profile(db_,
        "INSERT INTO profiles(account_id, title, make_up, background, main_job, second_job, gender, tribe, level, pet_out) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10) "
        "ON CONFLICT(account_id) DO UPDATE SET title = excluded.title, make_up = excluded.make_up, "
        "background = excluded.background, main_job = excluded.main_job, second_job = excluded.second_job, "
        "gender = excluded.gender, tribe = excluded.tribe, level = excluded.level, pet_out = excluded.pet_out");
    profile.bind(1, accountId).bind(2, std::int64_t{s.title}).bind(3, std::int64_t{s.makeUp})
           .bind(4, std::int64_t{s.background}).bind(5, std::int64_t{s.mainJob}).bind(6, std::int64_t{s.secondJob})
           .bind(7, std::int64_t{s.gender}).bind(8, s.tribe).bind(9, std::int64_t{s.level});
    // NULL stands for no pet out, because 0 is the position of the first pet.
    if (s.petOut) profile.bind(10, static_cast<std::int64_t>(*s.petOut)); else profile.bindNull(10);
    profile.step();

    SqliteStatement clearTitles(db_, "DELETE FROM profile_titles WHERE account_id = ?1");
    clearTitles.bind(1, accountId).step();
    // A code listed twice is stored once, since OR IGNORE skips the row that would repeat the
    // primary key.
    for (int code : s.titles) {
        SqliteStatement title(db_, "INSERT OR IGNORE INTO profile_titles(account_id, code) VALUES(?1, ?2)");
        title.bind(1, accountId).bind(2, std::int64_t{code}).step();
    }

    SqliteStatement clearPets(db_, "DELETE FROM pets WHERE account_id = ?1");
    clearPets.bind(1, accountId).step();
    // Slots are renumbered from 0 in vector order, which keeps petOut pointing at the same pet
    // after a load.
    for (std::size_t slot = 0; slot < s.pets.size(); ++slot) {
        SqliteStatement pet(db_, "INSERT INTO pets(account_id, slot, monster, name) VALUES(?1, ?2, ?3, ?4)");
        pet.bind(1, accountId).bind(2, static_cast<std::int64_t>(slot)).bind(3, std::int64_t{s.pets[slot].monster})
           .bind(4, s.pets[slot].name).step();
    }
    transaction.commit();
}
