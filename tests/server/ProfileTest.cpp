// The profile window and the stable against the real server: what it answers,
// what it refuses, and what it keeps across a restart.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include <sqlite3.h>

#include "GameClient.h"
#include "corvelle/donnees/DonneeProfilJoueur.h"
#include "corvelle/donnees/DonneesInitialisation.h"
#include "server/protocol/Codes.h"
#include "support/ServerProcess.h"

namespace {

// Flag and value pairs, each value being name:password. The logins below must use the same
// passwords, and a restarted server is given the same list.
const std::vector<std::string> ACCOUNTS{"--account", "Ana:anapass", "--account", "Bruno:brunopass"};
// Sent in place of a pet number when no pet is out. Zero cannot serve for that, as pets are
// numbered from 0.
constexpr std::uint16_t NO_PET = 0xFFFF;

namespace ask {
// An empty name asks for the sender's own profile.
MsgNyx profile(std::string_view name) { return request::text(codes::PROFILE_REQUEST, name); }
MsgNyx command(std::string_view line) { return request::text(codes::COMMAND, line); }
// For requests whose whole body is one 16-bit number, such as a title choice or a pet call.
MsgNyx u16(std::uint16_t code, std::uint16_t value) {
    auto m = MsgNyx::nv(code);
    m.e16(value);
    return m;
}
MsgNyx makeUp(bool on) {
    auto m = MsgNyx::nv(codes::MAKE_UP);
    m.eBool(on);
    return m;
}
// The pet's number comes first, then the name. The cut bodies in MalformedRequestsChangeNothing
// imitate this layout.
MsgNyx rename(std::uint16_t pet, std::string_view name) {
    auto m = MsgNyx::nv(codes::PET_RENAME);
    m.e16(pet).eChaine(name);
    return m;
}
}  // namespace ask

// Whole seconds, the unit of the profile's registration date, so a date taken in the same second
// still falls within inclusive bounds.
std::int64_t nowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Reads up to the message with `code`, failing on any message of `forbidden`
// on the way: a later answer shows that an earlier request got none.
MsgNyx receiveBefore(GameClient& client, std::uint16_t code, std::initializer_list<std::uint16_t> forbidden) {
    // The forbidden codes are checked before the awaited one. A hit is recorded as a failure but
    // reading goes on, so the caller still gets its answer and the connection stays in step.
    while (true) {
        MsgNyx m = client.receive();
        for (std::uint16_t f : forbidden)
            EXPECT_NE(m.code(), f) << "unexpected " << MsgNyx::libelleCode(f);
        if (m.code() == code) return m;
    }
}

DonneeProfilJoueur readProfile(MsgNyx& m) {
    DonneeProfilJoueur p = DonneeProfilJoueur::lire(m);
    // Nothing may be left over after the record is read; a field too many in the message would
    // otherwise go unnoticed.
    EXPECT_EQ(m.restant(), 0u);
    return p;
}

DonneeProfilJoueur awaitProfile(GameClient& client, std::initializer_list<std::uint16_t> forbidden = {}) {
    MsgNyx m = receiveBefore(client, codes::PROFILE, forbidden);
    return readProfile(m);
}

DonneeEcurie awaitStable(GameClient& client, std::initializer_list<std::uint16_t> forbidden = {}) {
    MsgNyx m = receiveBefore(client, codes::STABLE, forbidden);
    DonneeEcurie e = DonneeEcurie::lire(m);
    EXPECT_EQ(m.restant(), 0u);
    return e;
}

// Also serves as a marker after a request that should get no answer: name the unwanted code as
// forbidden, and any such message arriving before the stable fails the test.
DonneeEcurie openStable(GameClient& client, std::initializer_list<std::uint16_t> forbidden = {}) {
    client.send(ask::command("ecurie"));
    return awaitStable(client, forbidden);
}

std::pair<std::uint16_t, std::string> awaitPetName(GameClient& client) {
    MsgNyx m = client.receiveCode(codes::PET_NAME);
    // The number stands before the name in the message, so it has to be read first.
    std::uint16_t pet = m.l16();
    return {pet, m.lChaine()};
}

std::uint16_t awaitCurrentPet(GameClient& client) { return client.receiveCode(codes::CURRENT_PET).l16(); }

std::vector<std::string> petNames(const DonneeEcurie& stable) {
    std::vector<std::string> names;
    for (const auto& pet : stable.familiers) names.push_back(pet.nom);
    return names;
}

// A client that has greeted and logged in by the time it is constructed. An empty password, as for
// Visiteur, makes a guest. The check is an EXPECT because an ASSERT cannot be used in a
// constructor, so after a failed login the test still runs on.
struct Player {
    Player(const ServerProcess& server, std::string_view name, std::string_view password) : client(server.wsPort()) {
        client.greet();
        login = client.logIn(name, password);
        EXPECT_FALSE(login.error) << name;
    }
    GameClient client;
    LoginReply login;
};

TEST(Profile, OwnProfileIsTheStartingOneAndOthersCannotChangeIt) {
    // Taken before the server starts and creates the accounts, so it is a true lower bound for the
    // registration date checked at the end.
    std::int64_t before = nowSeconds();
    ServerProcess server(ACCOUNTS);
    Player ana(server, "Ana", "anapass");
    Player bruno(server, "Bruno", "brunopass");
    Player guest(server, "Visiteur", "");

    ana.client.send(ask::profile(""));
    DonneeProfilJoueur own = awaitProfile(ana.client);
    EXPECT_TRUE(own.localPlayer);
    EXPECT_TRUE(own.modificationPossible);
    EXPECT_EQ(own.nom, ana.login.name);
    EXPECT_EQ(own.playerId, ana.login.playerId);
    EXPECT_EQ(own.clip.typeClipCode, DonneeClipAnim::REFERENCE);
    EXPECT_EQ(own.clip.codeCache, "souris");
    // Dressed in the starting outfit of the clothing table, a sword in the right hand.
    const auto* tete = own.look.morceaux("tete");
    // The ASSERTs here and below guard the values that the following lines read through; a missing
    // one ends the test instead of crashing it.
    ASSERT_TRUE(tete);
    ASSERT_FALSE(tete->empty());
    EXPECT_EQ(tete->front().code, 101);
    ASSERT_TRUE(own.armeDroite);
    EXPECT_EQ(own.armeDroite->identifiant, 201);
    ASSERT_TRUE(own.armeDroite->apparence);
    EXPECT_FALSE(own.armeDroite->apparence->listeMorceaux.empty());
    EXPECT_FALSE(own.armeGauche);
    ASSERT_TRUE(own.familier);
    EXPECT_EQ(own.familier->typeClipCode, DonneeClipAnim::REFERENCE);
    EXPECT_EQ(own.familier->codeCache, "familier-escargot");
    EXPECT_EQ(own.nombreFamiliers, 2);
    EXPECT_NE(own.fond, 0);
    EXPECT_NE(own.metierPrincipal, 0);
    EXPECT_EQ(own.niveau, 1);
    EXPECT_EQ(own.titres, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(own.titreEnCours, 1);
    EXPECT_GE(own.dateInscription, before);
    EXPECT_LE(own.dateInscription, nowSeconds());

    // Every way of naming a player, as the chat shows names and as typed.
    struct Case {
        std::string how;
        MsgNyx request;
        std::string name;
        bool own;
    };
    // The name given at login carries a tag, and the profile is expected to show this full form
    // even when the request used only the short name.
    const std::string tagged = bruno.login.name;
    const std::vector<Case> cases{
        {"request by name", ask::profile("Bruno"), tagged, false},
        {"request by name and tag", ask::profile(tagged), tagged, false},
        {"request in another case", ask::profile("bRUNO"), tagged, false},
        {"command from a name click", ask::command("profil " + tagged), tagged, false},
        {"command in English", ask::command("profile Bruno"), tagged, false},
        {"a guest", ask::profile("Visiteur"), guest.login.name, false},
        {"oneself by name", ask::command("profil Ana"), ana.login.name, true},
    };
    // Each answer is awaited before the next request goes out, so a profile can be matched to its
    // case. Both localPlayer and modificationPossible must follow c.own: asking for oneself by
    // name gives an editable profile, asking for another player does not.
    for (const Case& c : cases) {
        ana.client.send(c.request);
        DonneeProfilJoueur p = awaitProfile(ana.client);
        EXPECT_EQ(p.nom, c.name) << c.how;
        EXPECT_EQ(p.localPlayer, c.own) << c.how;
        EXPECT_EQ(p.modificationPossible, c.own) << c.how;
    }
}

// The records name clips by cache code; the login's clip cache block must
// hold every one of them, or the windows show empty clips.
TEST(Profile, EveryClipNamedIsInTheLoginCache) {
    ServerProcess server(ACCOUNTS);
    GameClient ana(server.wsPort());
    ana.greet();
    // The login is sent by hand rather than through Player, so that the test itself reads the
    // cache block that comes with it.
    ana.send(request::login("Ana", clientHash("anapass")));
    MsgNyx block = ana.receiveCode(codes::CLIP_CACHE);
    std::set<std::string> cached;
    // An entry may hold a code without a clip; it is left out, so a code with nothing to show
    // counts as absent.
    for (const auto& entry : CachePicto::lire(block).entrees)
        if (entry.clip) cached.insert(entry.code);

    ana.send(ask::profile(""));
    DonneeProfilJoueur profile = awaitProfile(ana);
    // Gathers the clips of the player, the pet that is out and all pets in the stable, so that one
    // loop can check them against the cache.
    std::vector<DonneeClipAnim> named{profile.clip, *profile.familier};
    for (const auto& pet : openStable(ana).familiers) named.push_back(pet.clip);
    for (const DonneeClipAnim& clip : named) {
        EXPECT_EQ(clip.typeClipCode, DonneeClipAnim::REFERENCE);
        EXPECT_TRUE(cached.count(clip.codeCache)) << clip.codeCache;
    }
}

TEST(Profile, UnknownNameIsToldAsBefore) {
    ServerProcess server(ACCOUNTS);
    Player ana(server, "Ana", "anapass");
    // The request and the typed command must give the same notice: a text key, with the name as
    // typed passed as its parameter.
    for (const MsgNyx& request : {ask::profile("Personne"), ask::command("profil Personne")}) {
        ana.client.send(request);
        Notice notice = ana.client.awaitNotice();
        EXPECT_EQ(notice.text, "$commande.joueurIntrouvable");
        EXPECT_EQ(notice.parameters, std::vector<std::string>{"Personne"});
    }
    // An account that exists but is not online is no more found.
    ana.client.send(ask::profile("Bruno"));
    EXPECT_EQ(ana.client.awaitNotice().parameters, std::vector<std::string>{"Bruno"});
}

TEST(Profile, OnlyAnOwnedTitleIsTaken) {
    ServerProcess server(ACCOUNTS);
    Player ana(server, "Ana", "anapass");

    ana.client.send(ask::u16(codes::TITLE_CHOICE, 3));
    MsgNyx changed = ana.client.receiveCode(codes::TITLE_CHANGED);
    // The message holds the player's code first and the title second, and reading consumes it in
    // that order.
    EXPECT_EQ(changed.l32s(), ana.login.playerCode);
    EXPECT_EQ(changed.l16(), 3);

    // 4 is the first number past the owned titles 1 to 3, and 0xFFFF is the largest the field can
    // hold. A refusal is silent, so a profile request follows each one: a TITLE_CHANGED arriving
    // before that profile fails, and the title must still be 3.
    for (std::uint16_t notOwned : {4, 999, 0xFFFF}) {
        ana.client.send(ask::u16(codes::TITLE_CHOICE, notOwned));
        ana.client.send(ask::profile(""));
        EXPECT_EQ(awaitProfile(ana.client, {codes::TITLE_CHANGED}).titreEnCours, 3) << notOwned;
    }

    // Title 0 is "no title", which everyone may wear.
    ana.client.send(ask::u16(codes::TITLE_CHOICE, 0));
    changed = ana.client.receiveCode(codes::TITLE_CHANGED);
    // Read only to step over the player's code and reach the title.
    changed.l32s();
    EXPECT_EQ(changed.l16(), 0);
}

TEST(Profile, StableRenamesOnlyOwnPetsWithCleanNames) {
    ServerProcess server(ACCOUNTS);
    Player ana(server, "Ana", "anapass");

    DonneeEcurie stable = openStable(ana.client);
    // The lines below index both pets. A pet's place in this list is also the number that rename
    // and call requests use.
    ASSERT_EQ(stable.familiers.size(), 2u);
    EXPECT_EQ(stable.familiers[0].codeMonstre, 101);
    EXPECT_EQ(stable.familiers[1].codeMonstre, 102);
    EXPECT_EQ(stable.familiers[0].clip.typeClipCode, DonneeClipAnim::REFERENCE);
    EXPECT_EQ(stable.familiers[1].clip.codeCache, "familier-grenouille");
    EXPECT_EQ(stable.familierEnCours, 0);
    const std::string first = stable.familiers[0].nom;

    // Spaces and tabs around a name are stripped, and the answer gives the name as stored.
    ana.client.send(ask::rename(1, "  Pistache \t"));
    EXPECT_EQ(awaitPetName(ana.client), (std::pair<std::uint16_t, std::string>{1, "Pistache"}));

    // Refused names answer the name kept, which undoes the player's edit.
    const std::vector<std::string> refused{"Pis\ttache", "Pis\ntache", std::string("Pis\0che", 7), "Pis\xC2\x85" "che", "   ", ""};
    for (const std::string& bad : refused) {
        ana.client.send(ask::rename(1, bad));
        EXPECT_EQ(awaitPetName(ana.client), (std::pair<std::uint16_t, std::string>{1, "Pistache"}));
    }

    // Long names are cut between characters, not bytes.
    std::string longName;
    // Each é takes two bytes in UTF-8, so 30 of them make 60 bytes. The 40 bytes expected back are
    // 20 whole letters.
    for (int i = 0; i < 30; ++i) longName += "é";
    ana.client.send(ask::rename(0, longName));
    EXPECT_EQ(awaitPetName(ana.client).second, longName.substr(0, 40));

    // Identifiers past the player's own list name nobody's pet of theirs.
    for (std::uint16_t notTheirs : {2, 7, 0xFFFF}) ana.client.send(ask::rename(notTheirs, "Intrus"));
    stable = openStable(ana.client, {codes::PET_NAME});
    EXPECT_EQ(petNames(stable), (std::vector<std::string>{longName.substr(0, 40), "Pistache"}));
    // Makes sure the long name really replaced the starting one, so the comparison above is not
    // met by an unchanged stable.
    EXPECT_NE(first, stable.familiers[0].nom);

    ana.client.send(ask::command("stable"));
    EXPECT_EQ(petNames(awaitStable(ana.client)), petNames(stable)) << "both command words open it";
}

TEST(Profile, CallOutAndRecallShowInStableAndProfile) {
    ServerProcess server(ACCOUNTS);
    Player ana(server, "Ana", "anapass");

    ana.client.send(ask::u16(codes::PET_CALL, 1));
    EXPECT_EQ(awaitCurrentPet(ana.client), 1);
    EXPECT_EQ(openStable(ana.client).familierEnCours, 1);
    ana.client.send(ask::profile(""));
    DonneeProfilJoueur profile = awaitProfile(ana.client);
    ASSERT_TRUE(profile.familier);
    EXPECT_EQ(profile.familier->codeCache, "familier-grenouille");

    // With two pets, number 2 does not exist. The call is refused silently and pet 1 stays out.
    ana.client.send(ask::u16(codes::PET_CALL, 2));
    EXPECT_EQ(openStable(ana.client, {codes::CURRENT_PET}).familierEnCours, 1) << "no third pet";

    // The second recall finds no pet out and is still answered with NO_PET, so a client that
    // repeats it is not left waiting.
    for (int twice = 0; twice < 2; ++twice) {
        ana.client.send(MsgNyx::nv(codes::PET_RECALL));
        EXPECT_EQ(awaitCurrentPet(ana.client), NO_PET);
    }
    EXPECT_EQ(openStable(ana.client).familierEnCours, NO_PET);
    ana.client.send(ask::profile(""));
    EXPECT_FALSE(awaitProfile(ana.client).familier);
}

// A folder for an accounts file that outlives one server.
struct KeptFolder {
    KeptFolder() {
        // mkdtemp replaces the X's in place and creates the folder, so it needs a writable string;
        // the finished name is copied to path afterwards.
        auto pattern = (std::filesystem::temp_directory_path() / "brl-profile-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~KeptFolder() {
        // The overload with an error code does not throw, so a failed removal cannot end the
        // program from the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// Waits for the process to be gone, so the data file is no longer in use when the test opens it
// again. The ASSERT returns only from this helper; the calling test goes on after a failure.
void stop(ServerProcess& server) {
    server.signal(SIGTERM);
    ASSERT_EQ(server.waitExit(std::chrono::seconds(5)), 0);
}

TEST(Profile, MakeUpTitleAndPetsSurviveARestart) {
    KeptFolder folder;
    const auto dataFile = folder.path / "accounts.sqlite";
    {
        ServerProcess server(dataFile, ACCOUNTS);
        Player ana(server, "Ana", "anapass");
        ana.client.send(ask::makeUp(true));
        // A make-up change is answered with a fresh profile, with no request for it.
        DonneeProfilJoueur refreshed = awaitProfile(ana.client);
        EXPECT_TRUE(refreshed.maquillage);
        EXPECT_TRUE(refreshed.localPlayer);
        ana.client.send(ask::u16(codes::TITLE_CHOICE, 2));
        ana.client.send(ask::rename(0, "Noix"));
        ana.client.send(MsgNyx::nv(codes::PET_RECALL));
        // The answer to the last request shows that the title and the new name, sent before it,
        // have been dealt with. Stopping earlier could end the server before it had read them.
        ana.client.receiveCode(codes::CURRENT_PET);
        stop(server);
    }

    // Started with the same accounts on the same file: naming an existing account again must not
    // reset its profile.
    ServerProcess again(dataFile, ACCOUNTS);
    Player ana(again, "Ana", "anapass");
    ana.client.send(ask::profile(""));
    DonneeProfilJoueur p = awaitProfile(ana.client);
    EXPECT_TRUE(p.maquillage);
    EXPECT_EQ(p.titreEnCours, 2);
    EXPECT_FALSE(p.familier);
    DonneeEcurie stable = openStable(ana.client);
    EXPECT_EQ(stable.familiers.at(0).nom, "Noix");
    EXPECT_EQ(stable.familierEnCours, NO_PET);

    // Turning it off is checked as well, since the stored value was on when this server started.
    ana.client.send(ask::makeUp(false));
    EXPECT_FALSE(awaitProfile(ana.client).maquillage);
}

// A database made before profiles existed: its accounts get the starting
// profile, dated by the account's creation.
TEST(Profile, OlderDatabaseGetsStartingProfiles) {
    KeptFolder folder;
    const auto dataFile = folder.path / "accounts.sqlite";
    {
        // This run only creates the database file with its tables and accounts, for the statements
        // below to alter.
        ServerProcess server(dataFile, ACCOUNTS);
        stop(server);
    }
    constexpr std::int64_t CREATED = 1262347200;  // 1 January 2010, noon UTC
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dataFile.c_str(), &db), SQLITE_OK);
    // Dropping the three tables leaves the accounts alone. The creation date is moved far into the
    // past so that a registration date of CREATED can come only from the account and not from the
    // time of the restart.
    const std::string sql = "DROP TABLE profiles; DROP TABLE profile_titles; DROP TABLE pets; "
                            "UPDATE accounts SET created_at = " + std::to_string(CREATED) + " WHERE name = 'Ana';";
    // An EXPECT rather than an ASSERT, so that the database is closed even when the statement
    // fails.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);

    ServerProcess server(dataFile, ACCOUNTS);
    Player ana(server, "Ana", "anapass");
    ana.client.send(ask::profile(""));
    DonneeProfilJoueur p = awaitProfile(ana.client);
    EXPECT_EQ(p.dateInscription, CREATED);
    EXPECT_EQ(p.titres, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(openStable(ana.client).familiers.size(), 2u);
}

// Logs in, waiting while the account's previous connection is still
// leaving the server.
LoginReply logInAgain(GameClient& client, std::string_view name, std::string_view password) {
    constexpr std::uint8_t ALREADY_ONLINE = 1;
    LoginReply login;
    // Up to 50 tries with 50 ms between them, about 2.5 seconds of waiting. Only the "already
    // online" error is tried again; success or another error leaves the loop at once, and the
    // check below reports the error.
    for (int attempt = 0; attempt < 50; ++attempt) {
        login = client.logIn(name, password);
        if (login.error != ALREADY_ONLINE) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(login.error) << name;
    return login;
}

// A cut message loses its sender's connection, as every malformed message
// does; the profile stays as it was and the server goes on.
TEST(Profile, MalformedRequestsChangeNothing) {
    ServerProcess server(ACCOUNTS);
    // Each body ends too early. A single byte is half of a 16-bit number, and the empty MAKE_UP
    // lacks its flag. The longer rename names pet 1 and announces 9 bytes of text, but only two
    // follow.
    const std::vector<std::pair<std::uint16_t, std::vector<std::uint8_t>>> cut{
        {codes::PET_RENAME, {0x00}},
        {codes::PET_RENAME, {0x00, 0x01, 0x00, 0x09, 'N', 'o'}},
        {codes::PET_CALL, {0x01}},
        {codes::TITLE_CHOICE, {0x00}},
        {codes::MAKE_UP, {}},
        {codes::PROFILE_REQUEST, {0x00}},
    };
    for (const auto& [code, body] : cut) {
        // A new connection for each case, because the server closes the previous one. The same
        // account may still be leaving, hence logInAgain.
        GameClient client(server.wsPort());
        client.greet();
        logInAgain(client, "Ana", "anapass");
        auto m = MsgNyx::nv(code);
        // Written byte by byte, since the typed writers would produce complete fields.
        for (std::uint8_t byte : body) m.e8(byte);
        client.send(m);
        EXPECT_EQ(client.waitClosed().reason, "malformed message") << MsgNyx::libelleCode(code);
    }

    GameClient ana(server.wsPort());
    ana.greet();
    logInAgain(ana, "Ana", "anapass");
    // A fresh login reads the state back: the starting names, pet 0 out, no make-up and title 1
    // show that none of the cut requests was applied in part.
    DonneeEcurie stable = openStable(ana);
    EXPECT_EQ(petNames(stable), (std::vector<std::string>{"Noisette", "Caillou"}));
    EXPECT_EQ(stable.familierEnCours, 0);
    ana.send(ask::profile(""));
    DonneeProfilJoueur p = awaitProfile(ana);
    EXPECT_FALSE(p.maquillage);
    EXPECT_EQ(p.titreEnCours, 1);
}

}  // namespace
