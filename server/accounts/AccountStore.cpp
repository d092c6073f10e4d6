/*
 * Keeps accounts in one SQLite table, with a fresh prepared statement for each query. Rights are
 * stored as text and converted on the way in and out. create() checks name and mail first to
 * report which is taken, but the UNIQUE constraints have the last word when another writer gets in
 * between. createOrUpdate() builds on the same lookup and on create().
 */
#include "server/accounts/AccountStore.h"

#include <chrono>

#include "server/accounts/RightsText.h"

namespace {

constexpr std::string_view SCHEMA = R"(
CREATE TABLE IF NOT EXISTS accounts(
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  tag TEXT NOT NULL,
  mail TEXT UNIQUE COLLATE NOCASE,
  secret TEXT NOT NULL,
  rights TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL
))";

std::int64_t nowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

AccountStore::AccountStore(const std::filesystem::path& file) : db_(file) {
    // Runs at each construction; IF NOT EXISTS leaves an existing table as it is.
    db_.execute(SCHEMA);
}

std::optional<Account> AccountStore::findByName(std::string_view name) {
    // The comparison takes the column's NOCASE collation, so "bob" finds "Bob".
    SqliteStatement q(db_, "SELECT id, name, tag, secret, rights FROM accounts WHERE name = ?1");
    q.bind(1, name);
    if (!q.step()) return std::nullopt;
    Account account{q.integer(0), q.text(1), q.text(2), q.text(3), {}};
    try {
        // The assignment happens only when the whole text parses, so one bad word leaves the
        // rights empty, not partly filled.
        account.rights = parseRights(q.text(4));
    } catch (const std::invalid_argument&) {
        // A hand-edited rights cell must not lock the player out; it grants nothing.
    }
    return account;
}

bool AccountStore::mailTaken(std::string_view mail) {
    if (mail.empty()) return false;
    SqliteStatement q(db_, "SELECT 1 FROM accounts WHERE mail = ?1");
    q.bind(1, mail);
    return q.step();
}

CreateOutcome AccountStore::create(const NewAccount& account) {
    if (findByName(account.name)) return CreateOutcome::NameTaken;
    if (mailTaken(account.mail)) return CreateOutcome::MailTaken;
    SqliteStatement insert(db_,
        "INSERT INTO accounts(name, tag, mail, secret, rights, created_at) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    insert.bind(1, account.name).bind(2, account.tag).bind(4, account.secret)
          .bind(5, formatRights(account.rights)).bind(6, nowSeconds());
    // UNIQUE accepts many NULLs but only one empty string, so accounts without mail must store
    // NULL.
    if (account.mail.empty()) insert.bindNull(3); else insert.bind(3, account.mail);
    try {
        insert.step();
    } catch (const StoreError& e) {
        // Another writer of the same file may have won the race since the checks.
        if (!e.isConstraint()) throw;
        // The error does not say which column clashed here, so the name is looked up again; if it
        // is still free, the mail was the cause.
        return findByName(account.name) ? CreateOutcome::NameTaken : CreateOutcome::MailTaken;
    }
    return CreateOutcome::Created;
}

void AccountStore::createOrUpdate(const NewAccount& account) {
    // An existing account keeps its tag and mail, whatever the argument holds.
    if (findByName(account.name)) {
        SqliteStatement update(db_, "UPDATE accounts SET secret = ?1, rights = ?2 WHERE name = ?3");
        update.bind(1, account.secret).bind(2, formatRights(account.rights)).bind(3, account.name);
        update.step();
        return;
    }
    // A taken mail or a lost race ends here as an exception, since this method has no outcome to
    // return.
    if (create(account) != CreateOutcome::Created) throw StoreError("cannot create account " + account.name, 0);
}
