// The world against the real server: the login burst, players seeing each
// other come, walk and go, villagers that wander without crossing walls, and
// movement requests the server checks instead of believing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>

#include "GameClient.h"
#include "corvelle/donnees/DonneeCreationMobile.h"
#include "corvelle/donnees/DonneeMonde.h"
#include "corvelle/donnees/DonneeOptionMonde.h"
#include "corvelle/donnees/DonneeSecteur.h"
#include "server/protocol/Codes.h"
#include "support/ServerProcess.h"

namespace {

using namespace std::chrono_literals;

// A small field: a wall splits the villagers' home in two, so that a target
// chosen without looking would often be behind it. The spawn point is negative
// on both axes.
constexpr const char* FIELD = R"({
  "version": 1, "background": "#6E9A4A", "light": "#808080", "music": ["musique/x#0.5"],
  "bounds": {"x": -200, "y": -200, "width": 400, "height": 400},
  "spawn": {"x": -40.5, "y": -30.25},
  "playerSpeed": 200,
  "segments": [
    {"id": 11, "from": [-200, -200], "to": [200, -200]},
    {"id": 12, "from": [200, -200], "to": [200, 200]},
    {"id": 13, "from": [200, 200], "to": [-200, 200]},
    {"id": 14, "from": [-200, 200], "to": [-200, -200]},
    {"id": 15, "from": [100, -150], "to": [100, 150]},
    {"id": 16, "from": [0, -100], "to": [0, 100]}
  ],
  "flats": [{"id": 7, "image": "sol/herbe.png", "x": -50, "y": 60, "layer": 1, "order": 2}],
  "villagers": [
    {"name": "Ada", "clip": "souris", "look": [101], "speed": 400,
     "home": {"x": 40, "y": -120, "width": 120, "height": 240}, "start": {"x": 60, "y": 0}},
    {"name": "Bert", "clip": "souris", "speed": 400,
     "home": {"x": 40, "y": -120, "width": 120, "height": 240}, "start": {"x": 140, "y": 0}},
    {"name": "Cleo", "clip": "souris", "speed": 400,
     "home": {"x": 40, "y": -120, "width": 120, "height": 240}, "start": {"x": 60, "y": 100}}
  ]
})";

struct Wall {
    double x1, y1, x2, y2;
};
// The same six segments as FIELD, in the same order, since the villager test checks trips against
// these numbers. The burst test compares the counts and just a few values, so a wall moved in the
// map has to be moved here by hand too.
const std::vector<Wall> FIELD_WALLS{{-200, -200, 200, -200}, {200, -200, 200, 200}, {200, 200, -200, 200},
                                    {-200, 200, -200, -200}, {100, -150, 100, 150}, {0, -100, 0, 100}};
// Equal to the spawn in FIELD. Halves and quarters are exact in a float, so the tests can compare
// these with EXPECT_EQ after a trip over the wire.
constexpr float SPAWN_X = -40.5f, SPAWN_Y = -30.25f;

// Two segments cross when the ends of each lie on opposite sides of the other's line. For the wall
// at x = 100 and a trip from (60, 0) to (140, 0), d1 and d2 are 12000 and -12000, d3 and d4 are
// -12000 and 12000, so both products are negative. Zero is included: touching a wall counts as
// crossing it, and so does lying on the same line.
bool crosses(const Wall& w, double ax, double ay, double bx, double by) {
    auto side = [](double px, double py, double qx, double qy, double rx, double ry) {
        return (qx - px) * (ry - py) - (qy - py) * (rx - px);
    };
    double d1 = side(w.x1, w.y1, w.x2, w.y2, ax, ay), d2 = side(w.x1, w.y1, w.x2, w.y2, bx, by);
    double d3 = side(ax, ay, bx, by, w.x1, w.y1), d4 = side(ax, ay, bx, by, w.x2, w.y2);
    return d1 * d2 <= 0 && d3 * d4 <= 0;
}

// The stream is a temporary, so the file is flushed and closed before the path is returned, and a
// server started with that path reads the whole text.
std::filesystem::path writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
    return path;
}

// A folder of its own, removed at the end.
struct TempDir {
    TempDir() {
        auto pattern = (std::filesystem::temp_directory_path() / "brl-world-XXXXXX").string();
        // mkdtemp writes the chosen name over the XXXXXX in place, which is why the pattern is a
        // mutable string and becomes the path afterwards.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

struct World {
    World() : server({"--map", writeFile(dir.path / "field.json", FIELD).string(), "--seed", "5"}) {}
    // Declared before the server on purpose: members are built in this order, so the folder exists
    // when the map is written into it, and it is removed after the server has been stopped.
    TempDir dir;
    ServerProcess server;
};

namespace ask {
// What a client claims about itself. In these tests angle 0 means walking right and 255 means
// standing still.
MsgNyx sync(float x, float y, std::uint8_t angle) {
    auto m = MsgNyx::nv(codes::PLAYER_SYNC);
    m.eFloat(x).eFloat(y).e8(angle);
    return m;
}
MsgNyx facing(bool right) {
    auto m = MsgNyx::nv(codes::PLAYER_FACING);
    m.eBool(right);
    return m;
}
}  // namespace ask

struct Sync {
    std::int32_t id;
    float x, y;
    std::uint8_t angle;
};

// The next message of `code` about mobile `id`, skipping everything else.
MsgNyx awaitAbout(GameClient& client, std::uint16_t code, std::int32_t id, WsTestClient::Ms wait = 5000ms) {
    // One deadline covers the whole search, so a steady flow of other messages, such as villagers
    // setting off, does not stretch the wait.
    auto deadline = std::chrono::steady_clock::now() + wait;
    while (true) {
        auto left = std::chrono::duration_cast<WsTestClient::Ms>(deadline - std::chrono::steady_clock::now());
        // The time left can reach zero or go negative between two messages; the floor of 1 ms
        // keeps the wait positive.
        MsgNyx m = client.receive(std::max(left, WsTestClient::Ms(1)));
        if (m.code() != code) continue;
        // Reading the id moves the read position, so it is done on a copy. The message returned
        // still begins with its id, and callers have to read or skip it first.
        MsgNyx copy = m;
        if (copy.l32s() == id) return m;
    }
}

// The first message about mobile `id` among these codes.
MsgNyx firstAbout(GameClient& client, std::int32_t id, std::initializer_list<std::uint16_t> codesOfInterest) {
    // Returns whichever of the codes arrives first, so a test can show that one kind of message
    // did not come before another.
    while (true) {
        MsgNyx m = client.receive();
        bool wanted = false;
        for (auto c : codesOfInterest) wanted = wanted || m.code() == c;
        if (!wanted) continue;
        MsgNyx copy = m;
        if (copy.l32s() == id) return m;
    }
}

Sync readSync(MsgNyx& m) {
    // Braces evaluate their items from left to right, so the four reads follow the order of the
    // message. The same calls as function arguments would have no fixed order.
    Sync s{m.l32s(), m.lFloat(), m.lFloat(), m.l8()};
    EXPECT_EQ(m.restant(), 0u);
    return s;
}

// A client that has already logged in: once the constructor returns, the login reply has been read
// and id is the number by which other clients hear about this player. A refused login is recorded
// as a failure but does not stop the test, as GoogleTest's fatal assertions cannot be used in a
// constructor.
struct Player {
    explicit Player(std::uint16_t port, std::string_view name) : client(port) {
        client.greet();
        LoginReply reply = client.logIn(name, "");
        EXPECT_FALSE(reply.error);
        id = reply.playerCode;
    }
    GameClient client;
    std::int32_t id = 0;
};

TEST(WorldBurst, ComesRightAfterLoginInOrderAndDecodes) {
    World world;
    GameClient client(world.server.wsPort());
    client.greet();
    client.send(request::login("Ana", ""));
    LoginReply reply = client.awaitLoginReply();
    ASSERT_FALSE(reply.error);

    // The burst has to match this list message by message. The loop takes the very next message
    // each time instead of skipping to a code, so an extra, missing or swapped message fails at
    // once, and the later lookups in the map find all seven.
    const std::vector<std::uint16_t> order{codes::CLIP_CACHE, codes::LOADING_STEP, codes::WORLD, codes::WORLD_OPTIONS,
                                           codes::SECTOR_DATA, codes::NEW_MOBILE, codes::MOBILE_LIST};
    std::map<std::uint16_t, MsgNyx> got;
    for (std::uint16_t expected : order) {
        MsgNyx m = client.receive();
        ASSERT_EQ(m.code(), expected) << "expected " << MsgNyx::libelleCode(expected) << ", got "
                                      << MsgNyx::libelleCode(m.code());
        got.emplace(expected, m);
    }
    EXPECT_EQ(got.at(codes::LOADING_STEP).restant(), 0u);

    DonneeMonde w = DonneeMonde::lire(got.at(codes::WORLD));
    // Nothing may be left over after decoding: a field written by the server but not read here, or
    // read with another width, would show up as remaining bytes.
    EXPECT_EQ(got.at(codes::WORLD).restant(), 0u);
    EXPECT_EQ(w.couleurFond, 0x6E9A4A);
    ASSERT_EQ(w.segments.size(), FIELD_WALLS.size());
    EXPECT_EQ(w.segments[4].identifiant, 15);
    // Ends are signed 16-bit values: read as unsigned, -200 would come out as 65336.
    EXPECT_EQ((std::array{w.segments[0].x1, w.segments[0].y1}), (std::array{-200, -200})) << "signed ends";

    DonneeOptionMonde o = DonneeOptionMonde::lire(got.at(codes::WORLD_OPTIONS));
    EXPECT_EQ(got.at(codes::WORLD_OPTIONS).restant(), 0u);
    EXPECT_EQ(o.apparitionX, SPAWN_X);
    EXPECT_EQ(o.lumiereMonde, 0x808080);
    EXPECT_EQ(o.listeMusique, std::vector<std::string>{"musique/x#0.5"});

    DonneeSecteur s = DonneeSecteur::lire(got.at(codes::SECTOR_DATA));
    EXPECT_EQ(got.at(codes::SECTOR_DATA).restant(), 0u);
    ASSERT_EQ(s.aplats.size(), 1u);
    EXPECT_EQ(s.aplats[0].identifiantMobile, 7);
    // The map's image name "sol/herbe.png" is sent with an "@" in front, and its layer 1 is
    // expected as COUCHE_EAU.
    EXPECT_EQ(s.aplats[0].clip.codeAffichage, "@sol/herbe.png");
    EXPECT_EQ(s.aplats[0].couche, DonneeAplat::COUCHE_EAU);

    MsgNyx& local = got.at(codes::NEW_MOBILE);
    // The flag comes before the record, so it must be read first or the decoding starts one field
    // too early.
    EXPECT_TRUE(local.lBool()) << "the local player";
    DonneeCreationMobile me = DonneeCreationMobile::lire(local);
    EXPECT_EQ(local.restant(), 0u);
    EXPECT_EQ(me.mobile.identifiantMobile, reply.playerCode);
    EXPECT_EQ(me.mobile.typeMobile, DonneeMobile::JOUEUR);
    EXPECT_EQ(me.mobile.nom, reply.name);
    EXPECT_EQ(std::pair(me.mobile.x, me.mobile.y), std::pair(SPAWN_X, SPAWN_Y));
    ASSERT_TRUE(me.mobile.clip);
    EXPECT_EQ(me.mobile.clip->codeCache, "souris");
    EXPECT_EQ(me.caracteristique.vitesseDeplacement, 200);

    MsgNyx& list = got.at(codes::MOBILE_LIST);
    std::vector<std::string> names;
    // The list is a 16-bit count, then a flag and a record for each mobile. The new player is not
    // in it, having been sent alone just before, and the villagers come in the map's order.
    for (int n = list.l16(); n > 0; --n) {
        EXPECT_FALSE(list.lBool());
        DonneeCreationMobile other = DonneeCreationMobile::lire(list);
        EXPECT_NE(other.mobile.identifiantMobile, reply.playerCode);
        names.push_back(other.mobile.nom);
    }
    EXPECT_EQ(list.restant(), 0u);
    EXPECT_EQ(names, (std::vector<std::string>{"Ada", "Bert", "Cleo"}));
    // The rest of the login follows the world.
    EXPECT_EQ(client.awaitNotice().text, "$serveur.bienvenue");
}

// The next mobile created for this client: (local flag, record).
std::pair<bool, DonneeCreationMobile> awaitNewMobile(GameClient& client) {
    MsgNyx m = client.receiveCode(codes::NEW_MOBILE);
    bool local = m.lBool();
    DonneeCreationMobile c = DonneeCreationMobile::lire(m);
    EXPECT_EQ(m.restant(), 0u);
    return {local, c};
}

TEST(WorldPlayers, SeeEachOtherComeWalkTurnAndGo) {
    World world;
    Player ana(world.server.wsPort(), "Ana");
    // Held by pointer so that her connection can be dropped in the middle of the test while Ana's
    // stays open.
    auto bea = std::make_unique<Player>(world.server.wsPort(), "Bea");
    const std::int32_t beaId = bea->id;

    auto [local, seen] = awaitNewMobile(ana.client);
    EXPECT_FALSE(local);
    EXPECT_EQ(seen.mobile.identifiantMobile, beaId);
    EXPECT_EQ(seen.mobile.nom.substr(0, 4), "Bea#");

    // Bea says where she is (the negative spawn point, read as such: no
    // correction) and walks right for a while, then stops.
    bea->client.send(ask::sync(SPAWN_X, SPAWN_Y, 0));
    // readSync needs a named message it can advance, so a small lambda holds the one returned by
    // awaitAbout.
    Sync start = [&] { MsgNyx m = awaitAbout(ana.client, codes::ANGLE_SYNC, beaId); return readSync(m); }();
    EXPECT_EQ(std::tuple(start.x, start.y, start.angle), std::tuple(SPAWN_X, SPAWN_Y, 0));
    // At 200 units a second, 300 ms is worth 60 units, but the wall at x = 0 is 40.5 units from
    // the spawn point, so she reaches it after about 200 ms and the rest of the time must not
    // carry her through.
    std::this_thread::sleep_for(300ms);
    bea->client.send(ask::sync(SPAWN_X + 60, SPAWN_Y, 255));
    // Bea claimed x = 19.5, beyond the wall. What Ana receives is the server's own position, just
    // left of x = 0, even though the claim is close enough to go uncorrected.
    Sync stop = [&] { MsgNyx m = awaitAbout(ana.client, codes::ANGLE_SYNC, beaId); return readSync(m); }();
    EXPECT_EQ(stop.angle, 255);
    EXPECT_GT(stop.x, SPAWN_X + 30) << "the server walked her at its own speed";
    EXPECT_GE(stop.x, -1.0f) << "and stopped her within a unit of the wall at x = 0";
    EXPECT_LT(stop.x, 0.0f);
    EXPECT_EQ(stop.y, SPAWN_Y);

    bea->client.send(ask::facing(false));
    MsgNyx turned = awaitAbout(ana.client, codes::FACING_RIGHT, beaId);
    // awaitAbout leaves the id unread, so it is skipped here to get to the flag.
    turned.l32s();
    EXPECT_FALSE(turned.lBool());

    // A client that never heard of a correction sent until now.
    bea->client.send(request::text(codes::COMMAND, "who"));
    // The command's answer gives the loop something to end on: the absence of a correction is
    // shown by reaching a notice without meeting one, not by waiting for a timeout.
    while (true) {
        MsgNyx m = bea->client.receive();
        EXPECT_NE(m.code(), codes::POSITION_CORRECTION) << "her positions were within the tolerance";
        if (m.code() == codes::SERVER_NOTICE) break;
    }

    // Destroying the player closes her connection with no farewell message, and Ana must still be
    // told that she is gone.
    bea.reset();
    MsgNyx gone = awaitAbout(ana.client, codes::REMOVE_MOBILE, beaId);
    gone.l32s();
    EXPECT_EQ(gone.restant(), 0u);
}

TEST(WorldPlayers, ANewcomerSeesThoseAlreadyThere) {
    World world;
    Player ana(world.server.wsPort(), "Ana");
    GameClient bea(world.server.wsPort());
    bea.greet();
    bea.send(request::login("Bea", ""));
    MsgNyx list = bea.receiveCode(codes::MOBILE_LIST);
    std::vector<std::int32_t> ids;
    for (int n = list.l16(); n > 0; --n) {
        // The flag is read just to bring the position to the start of the record.
        list.lBool();
        ids.push_back(DonneeCreationMobile::lire(list).mobile.identifiantMobile);
    }
    EXPECT_NE(std::find(ids.begin(), ids.end(), ana.id), ids.end());
    EXPECT_EQ(ids.size(), 4u) << "Ana and the three villagers";
}

// The server keeps its own position; a claim too far from it gets the
// server's position back, and nothing the others see changes.
TEST(WorldMovement, StrayPositionsAreCorrected) {
    World world;
    Player ana(world.server.wsPort(), "Ana");
    Player bea(world.server.wsPort(), "Bea");
    // About 262 units from the spawn point, against the 20 or so that went uncorrected in the
    // walking test.
    bea.client.send(ask::sync(150, 150, 255));
    MsgNyx fix = awaitAbout(bea.client, codes::POSITION_CORRECTION, bea.id);
    fix.l32s();
    EXPECT_EQ(fix.lFloat(), SPAWN_X);
    EXPECT_EQ(fix.lFloat(), SPAWN_Y);
    EXPECT_TRUE(fix.lBool()) << "snapped";
    // Ana still gets a message for this request, but with the position the server holds, not the
    // one Bea claimed.
    Sync relayed = [&] { MsgNyx m = awaitAbout(ana.client, codes::ANGLE_SYNC, bea.id); return readSync(m); }();
    EXPECT_EQ(std::pair(relayed.x, relayed.y), std::pair(SPAWN_X, SPAWN_Y));
}

// Bad or early requests change nothing and the server carries on: what Ana
// hears about Bea next is what Bea did properly afterwards.
TEST(WorldMovement, MalformedAndEarlyRequestsChangeNothing) {
    World world;
    Player ana(world.server.wsPort(), "Ana");

    GameClient early(world.server.wsPort());
    early.greet();
    early.send(ask::sync(SPAWN_X, SPAWN_Y, 0));  // before login
    early.send(ask::facing(false));
    early.send(request::login("Bea", ""));
    std::int32_t beaId = early.awaitLoginReply().playerCode;
    auto [local, seen] = awaitNewMobile(ana.client);
    EXPECT_EQ(seen.mobile.identifiantMobile, beaId);
    // New players face right, so a left turn kept from before the login would show here as false.
    EXPECT_TRUE(seen.mobile.estVersLaDroite) << "the early facing was dropped";

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Not-a-number and infinity are tried on each axis and then together. NaN needs its own case
    // because comparisons such as "distance greater than the tolerance" are false for it, so a
    // plain distance check would let it through.
    for (auto [x, y] : {std::pair{nan, SPAWN_Y}, std::pair{SPAWN_X, inf}, std::pair{-inf, nan}})
        early.send(ask::sync(x, y, 0));
    // This proper request acts as a marker. It is sent after the three bad positions, so if one of
    // them had been relayed, Ana would receive an ANGLE_SYNC before the turn and firstAbout would
    // return that instead.
    early.send(ask::facing(false));
    MsgNyx next = firstAbout(ana.client, beaId, {codes::ANGLE_SYNC, codes::FACING_RIGHT, codes::REMOVE_MOBILE});
    EXPECT_EQ(next.code(), codes::FACING_RIGHT) << "no movement relayed from a position that is not a number";

    // A truncated request costs its sender the connection, no one else.
    auto cut = MsgNyx::nv(codes::PLAYER_SYNC);
    // Just x is written; y and the angle are missing.
    cut.eFloat(1);
    early.send(cut);
    early.waitClosed();
    awaitAbout(ana.client, codes::REMOVE_MOBILE, beaId);
    // A fresh login, seen by Ana, shows that both the server and her connection outlived the
    // broken request.
    Player cleo(world.server.wsPort(), "Cleo");
    EXPECT_EQ(awaitNewMobile(ana.client).second.mobile.identifiantMobile, cleo.id);
}

TEST(WorldVillagers, WalkToTargetsInTheirHomeWithoutCrossingWalls) {
    World world;
    Player ana(world.server.wsPort(), "Ana");
    int trips = 0;
    std::map<std::int32_t, int> byVillager;
    auto deadline = std::chrono::steady_clock::now() + 20s;
    // Stops at six trips or after 20 seconds; the count checked after the loop tells the two
    // apart.
    while (trips < 6 && std::chrono::steady_clock::now() < deadline) {
        MsgNyx m = ana.client.receiveCode(codes::TARGET_SYNC, 10s);
        std::int32_t id = m.l32s();
        float x = m.lFloat(), y = m.lFloat(), tx = m.lFloat(), ty = m.lFloat();
        EXPECT_EQ(m.restant(), 0u);
        ++trips;
        ++byVillager[id];
        // The home runs from x = 40 to 40 + 120 = 160 and from y = -120 to -120 + 240 = 120. Both
        // the start and the target of a trip must lie in it, edges included.
        for (auto [px, py] : {std::pair{x, y}, std::pair{tx, ty}}) {
            EXPECT_GE(px, 40);
            EXPECT_LE(px, 160);
            EXPECT_GE(py, -120);
            EXPECT_LE(py, 120);
        }
        // The wall at x = 100 spans the full height of the home, so Ada and Cleo, starting at x =
        // 60, must stay left of it and Bert, starting at x = 140, right of it.
        for (const Wall& w : FIELD_WALLS)
            EXPECT_FALSE(crosses(w, x, y, tx, ty)) << "trip (" << x << ", " << y << ") -> (" << tx << ", " << ty << ")";
    }
    EXPECT_EQ(trips, 6);
    EXPECT_EQ(byVillager.size(), 3u) << "every villager wanders";
}

struct BadMap {
    // Also part of the map's file name and of the test's name, so it has to be different for each
    // case.
    const char* what;
    // An empty `from` means that `to` is the whole file.
    std::string from, to;  // replaced in the good map
    std::string field;     // named in the message
};
// GoogleTest finds this by its name and argument type, and uses it instead of dumping the struct's
// bytes when it shows the parameter.
void PrintTo(const BadMap& bad, std::ostream* out) { *out << bad.what; }

class WorldMapRefused : public testing::TestWithParam<BadMap> {};

// Runs the server on a broken map: it must stop at once, naming file and field.
TEST_P(WorldMapRefused, AtStartNamingFileAndField) {
    const BadMap& bad = GetParam();
    std::string text = FIELD;
    if (!bad.from.empty()) {
        // The first match is the one replaced, so a pattern must carry enough text to pick its
        // entry. The clip followed directly by the speed skips Ada, who has a look in between, and
        // lands on Bert, hence 'villagers[1].clip'. A pattern no longer found in FIELD stops the
        // test here, before a good map is run as a bad one.
        auto at = text.find(bad.from);
        ASSERT_NE(at, std::string::npos) << bad.from;
        text.replace(at, bad.from.size(), bad.to);
    } else {
        text = bad.to;
    }
    TempDir dir;
    auto file = writeFile(dir.path / (std::string("bad-") + bad.what + ".json"), text);
    // popen captures standard output alone, so 2>&1 brings the error messages into the same pipe.
    std::string command = std::string(std::getenv("BRL_SERVER_BIN")) + " --ws-port 0 --http-port 0 --data " +
                          (dir.path / "bad.sqlite").string() + " --map " + file.string() + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    int status = ::pclose(pipe);
    // An exit status of exactly 1 tells a deliberate refusal from a crash, which the shell reports
    // as another status.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << output;
    // The line giving the ports starts with "ws=", the same one ServerProcess waits for, so its
    // absence shows the start never got that far.
    EXPECT_EQ(output.find("ws="), std::string::npos) << "it never listened";
    EXPECT_NE(output.find(file.string()), std::string::npos) << output;
    EXPECT_NE(output.find(bad.field), std::string::npos) << output;
}

// Each case breaks one thing and names the field expected in the message. For instance, a home of
// width 520 starting at x = 40 ends at 560, outside bounds that end at 200, and -40000 is below
// -32768, the lowest signed 16-bit value.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldMapRefused,
    testing::Values(BadMap{"not-json", "", "{\"version\": 1,", "not JSON"},
                    BadMap{"no-segments", "\"segments\"", "\"walls\"", "'segments': missing"},
                    BadMap{"spawn-outside", "\"x\": -40.5", "\"x\": -400", "'spawn'"},
                    BadMap{"colour", "\"#808080\"", "\"grey\"", "'light'"},
                    BadMap{"wall-beyond-16-bits", "[-200, -200], \"to\": [200, -200]",
                           "[-40000, -200], \"to\": [200, -200]", "'segments[0].from[0]'"},
                    BadMap{"twice-the-same-wall", "\"id\": 12", "\"id\": 11", "'segments[1].id': used twice"},
                    BadMap{"unknown-clip", "\"clip\": \"souris\", \"speed\"", "\"clip\": \"licorne\", \"speed\"",
                           "'villagers[1].clip'"},
                    BadMap{"unknown-clothing", "[101]", "[9999]", "'villagers[0].look[0]'"},
                    BadMap{"home-outside", "\"width\": 120, \"height\": 240}, \"start\": {\"x\": 60, \"y\": 0}",
                           "\"width\": 520, \"height\": 240}, \"start\": {\"x\": 60, \"y\": 0}", "'villagers[0].home'"},
                    BadMap{"speed-text", "\"playerSpeed\": 200", "\"playerSpeed\": \"fast\"", "'playerSpeed'"},
                    // More than a 16-bit length: it would fail every login's world message.
                    BadMap{"image-name-too-long", "\"sol/herbe.png\"", "\"" + std::string(70000, 'h') + "\"",
                           "'flats[0].image'"}),
    [](const testing::TestParamInfo<BadMap>& info) {
        std::string name = info.param.what;
        // GoogleTest accepts just letters, digits and underscores in these names, so "not-json"
        // becomes "not_json".
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

}  // namespace
