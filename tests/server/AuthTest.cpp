/*
 * Tests login, guest entry, account creation, captchas and throttling from outside: each test
 * starts its own server process, connects clients and checks the replies. Accounts, online players
 * and failure counts therefore do not carry over between tests, but inside one test they do, and
 * several tests build on that. A client greets before it sends any request. Two tests also open
 * the server's SQLite file, one to lock it and one to read the stored secrets.
 */
#include <algorithm>
#include <memory>
#include <set>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "GameClient.h"
#include "server/protocol/Codes.h"
#include "support/ServerProcess.h"

namespace {

// Accounts are given as name:password, with an optional third part listing rights. Admin has two
// and Bob has none.
const std::vector<std::string> SEEDED{"--account", "Admin:hunter2:admin,moderateur", "--account", "Bob:bobpass"};

// True for the name, "#" and exactly four digits, as in "Admin#0042": 5 + 5 = 10 characters. The
// length is checked first, so the later positions exist. Letter case must match.
bool hasTagOf(const std::string& fullName, const std::string& name) {
    return fullName.size() == name.size() + 5 && fullName.compare(0, name.size() + 1, name + "#") == 0 &&
           fullName.find_first_not_of("0123456789", name.size() + 1) == std::string::npos;
}

// Reads the file while the server is running, hence the read-only open. Gives an empty string when
// no account has that name.
std::string storedSecret(const std::filesystem::path& file, const std::string& name) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT secret FROM accounts WHERE name = ?1", -1, &q, nullptr);
    sqlite3_bind_text(q, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    std::string secret;
    // SQLite owns the column text and frees it on finalize, so it is copied into `secret` first.
    if (sqlite3_step(q) == SQLITE_ROW) secret = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    sqlite3_finalize(q);
    sqlite3_close(db);
    return secret;
}

TEST(Auth, SeededAdminLogsInWithItsRights) {
    ServerProcess server(SEEDED);
    GameClient client(server.wsPort());
    client.greet();
    client.send(request::login("Admin", clientHash("hunter2")));
    LoginReply reply = client.awaitLoginReply();
    ASSERT_FALSE(reply.error);
    EXPECT_TRUE(hasTagOf(reply.name, "Admin")) << reply.name;
    // The two values answer to "admin,moderateur" in SEEDED, in that order.
    EXPECT_EQ(reply.rights, (std::vector<std::uint8_t>{10, 5}));
    EXPECT_FALSE(reply.guest);
    EXPECT_EQ(reply.maxChatLength, 200);

    // The clip cache and the world (its own tests read it) come first.
    for (std::uint16_t code : {codes::CLIP_CACHE, codes::LOADING_STEP, codes::WORLD, codes::WORLD_OPTIONS,
                               codes::SECTOR_DATA, codes::NEW_MOBILE, codes::MOBILE_LIST})
        EXPECT_EQ(client.receive().code(), code);
    MsgNyx presence = client.receive();
    ASSERT_EQ(presence.code(), codes::PRESENCE);
    // Each lChaine() call reads the next string of the message, so the order of these four lines
    // matters.
    EXPECT_EQ(presence.lChaine(), "Exploring");
    EXPECT_EQ(presence.lChaine(), "Version: 1.2.1");
    EXPECT_EQ(presence.lChaine(), "Burrowlark Odyssey");
    EXPECT_EQ(presence.lChaine(), reply.name);
    Notice welcome = client.awaitNotice();
    EXPECT_EQ(welcome.text, "$serveur.bienvenue");
    // The notice carries the bare name, while the reply and the presence message carry it with its
    // tag.
    EXPECT_EQ(welcome.parameters, std::vector<std::string>{"Admin"});
}

TEST(Auth, GuestLogin) {
    ServerProcess server(SEEDED);
    GameClient client(server.wsPort());
    client.greet("fr");
    // An empty password asks for a guest login, which needs no account.
    LoginReply reply = client.logIn("Souris", "");
    ASSERT_FALSE(reply.error);
    EXPECT_TRUE(reply.guest);
    EXPECT_TRUE(hasTagOf(reply.name, "Souris")) << reply.name;
    EXPECT_TRUE(reply.rights.empty());
    EXPECT_EQ(reply.community, 1) << "French speakers chat in the French community";
}

// `login` and `password` are what the client sends; `name` only labels the case in failure output.
struct LoginCase {
    std::string name;
    std::string login;
    std::string password;
    std::uint8_t error;
};

// `bob` and `guest` stay connected to the end of the test, as the two "already online" cases need
// them. The first of those sends "bob" with the right password and still gets 1, so the match
// ignores letter case.
TEST(Auth, LoginFailures) {
    ServerProcess server(SEEDED);
    GameClient bob(server.wsPort());
    bob.greet();
    ASSERT_FALSE(bob.logIn("Bob", "bobpass").error);
    GameClient guest(server.wsPort());
    guest.greet();
    ASSERT_FALSE(guest.logIn("Nibbler", "").error);

    const LoginCase cases[] = {
        {"wrong password", "Admin", "hunter3", 2},
        {"unknown name", "Nobody", "whatever", 2},
        {"account already online", "bob", "bobpass", 1},
        {"guest taking a registered name", "Admin", "", 14},
        {"guest name already online", "Nibbler", "", 1},
        {"guest name too short", "ab", "", 4},
        {"guest name with a space", "two words", "", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new connection for each case keeps one case's failure from counting towards the next
        // one's limit.
        GameClient client(server.wsPort());
        client.greet();
        EXPECT_EQ(client.logIn(c.login, c.password).error, c.error);
    }
}

// `captcha` says what the client does first: send back the solved answer, ask for a captcha but
// answer wrongly, or not ask at all. An empty `error` means that the account is created.
struct CreationCase {
    std::string name;
    std::string account;
    std::string mail;
    enum { Solved, Wrong, NotRequested } captcha;
    std::optional<std::uint8_t> error;
};

TEST(Auth, AccountCreation) {
    ServerProcess server({"--strict-captcha", "--account", "Bob:bobpass"});
    // The order matters. The mail clash needs the address that Pip registered in the first case,
    // and "Quill" is refused three times before the last case creates it, which shows that a
    // refusal does not reserve the name.
    const CreationCase cases[] = {
        {"fresh name and mail", "Pip", "pip@example.org", CreationCase::Solved, std::nullopt},
        {"name taken, whatever the case", "BOB", "", CreationCase::Solved, 3},
        {"name too long", "abcdefghijklmnopq", "", CreationCase::Solved, 4},
        {"name with a dot", "pip.two", "", CreationCase::Solved, 4},
        {"wrong captcha", "Quill", "", CreationCase::Wrong, 7},
        {"no captcha asked for", "Quill", "", CreationCase::NotRequested, 7},
        {"mail taken, whatever the case", "Quill", "PIP@example.org", CreationCase::Solved, 10},
        {"empty mail is no mail", "Quill", "", CreationCase::Solved, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameClient client(server.wsPort());
        client.greet();
        std::string answer = "AAAAA";
        if (c.captcha != CreationCase::NotRequested) {
            std::string solved = client.requestCaptcha();
            // Stops here with the answer printed if it contains a "?", rather than leaving a
            // puzzling error 7 further down.
            ASSERT_EQ(solved.find('?'), std::string::npos) << solved;
            if (c.captcha == CreationCase::Solved) answer = solved;
        }
        // The password comes from the account name, so Pip gets "pass-Pip", which the login at the
        // end uses.
        client.send(request::createAccount(c.account, clientHash("pass-" + c.account), c.mail, answer));
        LoginReply reply = client.awaitLoginReply();
        EXPECT_EQ(reply.error, c.error);
        if (!c.error) {
            EXPECT_TRUE(hasTagOf(reply.name, c.account)) << reply.name;
        }
    }

    SCOPED_TRACE("the new account logs in again");
    GameClient again(server.wsPort());
    again.greet();
    // Pip's first client was destroyed with its loop turn; were it still online, this would be
    // refused with 1.
    EXPECT_FALSE(again.logIn("Pip", "pass-Pip").error);
}

TEST(Auth, CaptchaAnswerIsSingleUse) {
    ServerProcess server({"--strict-captcha"});
    GameClient client(server.wsPort());
    client.greet();
    std::string answer = client.requestCaptcha();
    client.send(request::createAccount("ab", clientHash("x"), "", answer));
    // The name is too short, so the request fails with 4, but it uses up the captcha all the same.
    // The valid name that follows gets 7 for the same answer.
    EXPECT_EQ(client.awaitLoginReply().error, 4);
    client.send(request::createAccount("Valid", clientHash("x"), "", answer));
    EXPECT_EQ(client.awaitLoginReply().error, 7);
}

TEST(Auth, CreationIsBlockedAfterFiveAttemptsInAMinute) {
    ServerProcess server({"--strict-captcha"});
    GameClient client(server.wsPort());
    client.greet();
    for (int attempt = 1; attempt <= 6; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        // A new captcha before each try leaves the number of tries as the only thing that changes:
        // the first five get 7 and the sixth gets 5. AccountCreation makes eight tries on one
        // server over separate connections and expects no 5.
        client.requestCaptcha();
        client.send(request::createAccount("Hopeful", clientHash("x"), "", "wrong"));
        EXPECT_EQ(client.awaitLoginReply().error, attempt <= 5 ? 7 : 5);
    }
}

// The desktop client answers "empty" without showing the picture.
TEST(Auth, ByDefaultAnyAnswerPassesButACaptchaRequestIsStillNeeded) {
    ServerProcess server;
    GameClient client(server.wsPort());
    client.greet();
    client.send(request::createAccount("Pip", clientHash("x"), "", "empty"));
    // Without --strict-captcha the answer itself is not judged, so this 7 comes from the missing
    // request. The same answer passes once a captcha was asked for.
    EXPECT_EQ(client.awaitLoginReply().error, 7);
    client.requestCaptcha();
    client.send(request::createAccount("Pip", clientHash("x"), "", "empty"));
    EXPECT_FALSE(client.awaitLoginReply().error);
}

// The codes of the messages that follow a login or creation request, up to the
// welcome notice that closes the sequence.
std::vector<std::uint16_t> loginSequence(GameClient& client) {
    // The closing notice is part of the result. The check for an empty list lets the first message
    // be read before back() is used.
    std::vector<std::uint16_t> seen;
    while (seen.empty() || seen.back() != codes::SERVER_NOTICE) seen.push_back(client.receive().code());
    return seen;
}

TEST(Auth, CreationEntersTheGameExactlyAsALoginDoes) {
    ServerProcess server(SEEDED);
    GameClient created(server.wsPort());
    created.greet();
    created.requestCaptcha();
    created.send(request::createAccount("Pip", clientHash("pip-pass"), "", "empty"));
    GameClient logged(server.wsPort());
    logged.greet();
    logged.send(request::login("Bob", clientHash("bobpass")));
    // Creation must open with LOGIN_SUCCESS too, with no message of its own, and entering second
    // must not change what `logged` receives.
    const std::vector<std::uint16_t> expected{codes::LOGIN_SUCCESS, codes::CLIP_CACHE,  codes::LOADING_STEP,
                                             codes::WORLD,         codes::WORLD_OPTIONS, codes::SECTOR_DATA,
                                             codes::NEW_MOBILE,    codes::MOBILE_LIST, codes::PRESENCE,
                                             codes::ROOM,          codes::SERVER_NOTICE};
    EXPECT_EQ(loginSequence(created), expected);
    EXPECT_EQ(loginSequence(logged), expected);
}

// Another process holding the database: requests fail with code 6 until it lets go.
TEST(Auth, DatabaseFailureIsAnInternalErrorAndTheServerCarriesOn) {
    ServerProcess server(SEEDED);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(server.dataFile().c_str(), &db), SQLITE_OK);
    // An exclusive transaction keeps the server's own connection out of the file until the COMMIT
    // below.
    ASSERT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    GameClient client(server.wsPort());
    client.greet();
    // The password is right, so the code reports the database and not the login. The captcha
    // request that follows must still work.
    EXPECT_EQ(client.logIn("Bob", "bobpass").error, 6);
    std::string answer = client.requestCaptcha();
    client.send(request::createAccount("Pip", clientHash("x"), "", answer));
    EXPECT_EQ(client.awaitLoginReply().error, 6);

    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Same connection and same password as in the failed try: the failure neither closed the
    // connection nor left Bob marked as online.
    EXPECT_FALSE(client.logIn("Bob", "bobpass").error);
}

TEST(Auth, StoredSecretIsASlowHashNotTheClientValue) {
    ServerProcess server({"--account", "Admin:hunter2:admin"});
    GameClient client(server.wsPort());
    client.greet();
    std::string answer = client.requestCaptcha();
    client.send(request::createAccount("Pip", clientHash("pip-secret"), "", answer));
    ASSERT_FALSE(client.awaitLoginReply().error);

    // The two accounts arrive by different ways, Admin from the command line and Pip from a
    // client's request, and both must be stored alike.
    const std::pair<std::string, std::string> accounts[] = {{"Admin", "hunter2"}, {"Pip", "pip-secret"}};
    for (const auto& [name, password] : accounts) {
        SCOPED_TRACE(name);
        std::string secret = storedSecret(server.dataFile(), name);
        // rfind with position 0 can only match at the start, so this tests the prefix. It also
        // fails on the empty string that stands for a missing row.
        EXPECT_EQ(secret.rfind("$argon2id$", 0), 0u) << secret;
        EXPECT_EQ(secret.find(clientHash(password)), std::string::npos);
        EXPECT_EQ(secret.find(password), std::string::npos);
    }
}

// Also the answer for a name that has no account.
constexpr std::uint8_t WRONG_PASSWORD = 2;
// The same code that creation gives after too many tries.
constexpr std::uint8_t TRY_LATER = 5;

// Known and unknown names are throttled alike, so that the answer tells
// nothing about which names are accounts.
TEST(Auth, FailedLoginsAreLimitedPerConnectionAndPerName) {
    ServerProcess server(SEEDED);
    for (std::string name : {"Bob", "Nobody"}) {
        SCOPED_TRACE(name);
        for (int connection = 1; connection <= 2; ++connection) {
            GameClient client(server.wsPort());
            client.greet();
            // Two connections with five tries each make ten failures per name. The second
            // connection still gets the wrong password code for tries six to ten, so the name is
            // not blocked before the tenth.
            for (int attempt = 1; attempt <= 5; ++attempt) EXPECT_EQ(client.logIn(name, "wrong").error, WRONG_PASSWORD);
            // Sent with Admin's right password, so only the five failures on this connection can
            // explain the refusal.
            EXPECT_EQ(client.logIn("Admin", "hunter2").error, TRY_LATER) << "this connection is throttled";
        }
        GameClient fresh(server.wsPort());
        fresh.greet();
        // "bobpass" is Bob's real password and this connection has no failures, so the refusal
        // comes from the name alone.
        EXPECT_EQ(fresh.logIn(name, "bobpass").error, TRY_LATER) << "this name is throttled";
    }
    GameClient admin(server.wsPort());
    admin.greet();
    EXPECT_FALSE(admin.logIn("Admin", "hunter2").error) << "other names are not";
}

// Passwords are checked beside the loop: a player's line comes back while the
// checks of many wrong passwords are still queued.
TEST(Auth, ChatStaysPromptWhileWrongPasswordsAreChecked) {
    ServerProcess server(SEEDED);
    GameClient player(server.wsPort());
    player.greet();
    ASSERT_FALSE(player.logIn("Chatty", "").error);
    std::vector<std::unique_ptr<GameClient>> attackers;
    // All twelve connect and greet beforehand, so that only the password checks compete with the
    // chat line.
    for (int i = 0; i < 12; ++i) {
        attackers.push_back(std::make_unique<GameClient>(server.wsPort()));
        attackers.back()->greet();
    }
    // Six tries go to each name, below the ten failures per name that the test above reaches, so
    // each reply is the wrong password code and not the throttling one.
    for (std::size_t i = 0; i < attackers.size(); ++i)
        attackers[i]->send(request::login(i % 2 ? "Bob" : "Nobody", clientHash("wrong")));
    player.send(request::text(codes::CHAT, "still here?"));
    player.receiveCode(codes::CHAT);

    std::vector<bool> answered;
    for (auto& attacker : attackers) {
        // Waits briefly for each reply and takes the exception as not answered yet. At least one
        // of the twelve must still be pending after the echo.
        try {
            attacker->receiveCode(codes::LOGIN_FAILURE, WsTestClient::Ms(10));
            answered.push_back(true);
        } catch (const std::runtime_error&) {
            answered.push_back(false);
        }
    }
    EXPECT_LT(std::count(answered.begin(), answered.end(), true), 12) << "the echo waited for every check";
    // Replies already read above are gone from their connections, so only the pending ones are
    // awaited here.
    for (std::size_t i = 0; i < attackers.size(); ++i)
        if (!answered[i]) {
            EXPECT_EQ(attackers[i]->awaitLoginReply().error, WRONG_PASSWORD);
        }
}

TEST(Auth, OneLoginAtATimeAndClientsMayLeaveMidCheck) {
    ServerProcess server(SEEDED);
    {
        // The block ends the client's life right after sending, without waiting for its reply.
        GameClient leaver(server.wsPort());
        leaver.greet();
        leaver.send(request::login("Bob", clientHash("bobpass")));
    }
    GameClient eager(server.wsPort());
    eager.greet();
    eager.send(request::login("Bob", clientHash("wrong")));
    // Sent without waiting for the first reply. The second request is turned away with TRY_LATER
    // although its password is right.
    eager.send(request::login("Bob", clientHash("bobpass")));
    std::multiset<int> errors;
    // A multiset, because the refusal may overtake the slower password check. A success would
    // count as 0 and fail the comparison.
    for (int reply = 0; reply < 2; ++reply) errors.insert(eager.awaitLoginReply().error.value_or(0));
    EXPECT_EQ(errors, (std::multiset<int>{WRONG_PASSWORD, TRY_LATER}));
    // Were Bob still held online by the client that left, this would be error 1.
    EXPECT_FALSE(eager.logIn("Bob", "bobpass").error) << "the leaver's login is gone with it";
}

}  // namespace
