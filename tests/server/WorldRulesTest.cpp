// The world's rules in the server's own classes: the map written back and
// read again, repeatable choices, and walking into walls.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

#include "server/world/Collision.h"
#include "server/world/WorldMap.h"
#include "server/world/Zone.h"

namespace {

// A field from (-300, -200) to (300, 200): walls 1 to 4 fence its edges, and wall 5 splits it from
// top to bottom at x = 0. The fractions used, such as 20.5 and 40.25, are exact in binary, which
// suits the tests that compare a reloaded map for equality.
WorldMap field() {
    WorldMap map;
    map.background = 0x6E9A4A;
    map.music = {"musique/a#0.5"};
    map.bounds = {-300, -200, 600, 400};
    map.spawn = {-20.5f, 40.25f};
    map.segments = {{1, -300, -200, 300, -200}, {2, 300, -200, 300, 200}, {3, 300, 200, -300, 200},
                    {4, -300, 200, -300, -200}, {5, 0, -200, 0, 200}};
    map.flats = {{3, "sol/herbe.png", -150.5f, 10, 1, 4, true, 30}};
    WorldMap::Villager v;
    v.name = "Mirabelle";
    v.clip = "souris";
    v.look = {101, 104};
    v.speed = 60;
    v.home = {-100, -100, 200, 200};
    v.start = {-50, 0};
    // Both villagers share one home, which the middle wall cuts in two, and they start on opposite
    // sides of it.
    map.villagers = {v, v};
    map.villagers[1].name = "Gaspard";
    map.villagers[1].start = {50, 0};
    return map;
}

struct TempDir {
    TempDir() {
        auto pattern = (std::filesystem::temp_directory_path() / "brl-map-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    // A test may have taken away the right to write here. It is given back first, or the folder's
    // contents could not be removed.
    ~TempDir() {
        ::chmod(path.c_str(), 0700);
        std::filesystem::remove_all(path);
    }
    std::filesystem::path path;
};

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(MapWriteBack, ReplacesTheFileWholeAndReadsBackTheSameMap) {
    TempDir dir;
    auto file = dir.path / "map.json";
    // Content that is no map, so loading succeeds only if it was replaced. The unnamed stream
    // closes at the end of the statement, before saveMap runs.
    std::ofstream(file) << "old";
    WorldMap map = field();
    saveMap(map, file);
    EXPECT_EQ(loadMap(file), map);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1) << "no temporary file left";

    // The second map has one wall fewer, so remains of the longer first file would show up when it
    // is read back.
    map.segments.pop_back();
    map.villagers[0].speed = 75;
    saveMap(map, file);
    EXPECT_EQ(loadMap(file), map);
}

TEST(MapWriteBack, AFailedWriteLeavesTheOldFile) {
    // Root ignores the folder's permissions, so the write would succeed and the expected error
    // would not come.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempDir dir;
    auto file = dir.path / "map.json";
    saveMap(field(), file);
    const std::string before = contents(file);
    ::chmod(dir.path.c_str(), 0500);
    // The folder can now be read and entered, but no file can be created in it. The changed speed
    // makes the new map differ from the old one, so the comparison below would notice a write.
    WorldMap changed = field();
    changed.playerSpeed = 999;
    EXPECT_THROW(saveMap(changed, file), MapError);
    EXPECT_EQ(contents(file), before);
}

// Holds for root too: nothing may replace a folder standing where the map goes.
TEST(MapWriteBack, ATargetThatCannotBeReplacedIsAMapErrorAndLeavesNoTemporary) {
    TempDir dir;
    const auto file = dir.path / "map.json";
    // The folder has something in it, so a rename cannot replace it as it might an empty one.
    std::filesystem::create_directories(file / "occupied");
    EXPECT_THROW(saveMap(field(), file), MapError);
    EXPECT_TRUE(std::filesystem::is_directory(file / "occupied"));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path)) ++entries;
    EXPECT_EQ(entries, 1u) << "the temporary file is removed";
}

TEST(MapWriteBack, AMissingFolderIsAMapError) {
    TempDir dir;
    EXPECT_THROW(saveMap(field(), dir.path / "gone" / "map.json"), MapError);
}

// Builds a new zone on each call, so two runs share nothing but the seed. The trips are kept in
// the order the ticks gave them.
std::vector<Zone::Trip> trips(std::uint64_t seed, int ticks) {
    Zone zone(1, field(), seed, 3, 1000);
    std::vector<Zone::Trip> all;
    for (int i = 0; i < ticks; ++i)
        for (const auto& t : zone.tick()) all.push_back(t);
    return all;
}

// Order counts: the trips are compared place by place, by who walks and the exact destination.
bool same(const std::vector<Zone::Trip>& a, const std::vector<Zone::Trip>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].to.x != b[i].to.x || a[i].to.y != b[i].to.y) return false;
    return true;
}

TEST(WorldSeed, TheSameSeedMakesTheSameChoices) {
    auto first = trips(7, 30 * Zone::TICKS_PER_SECOND);
    // Two empty lists would be equal too, so the comparison below means something only if trips
    // were made.
    EXPECT_GT(first.size(), 10u);
    EXPECT_TRUE(same(first, trips(7, 30 * Zone::TICKS_PER_SECOND)));
    EXPECT_FALSE(same(first, trips(8, 30 * Zone::TICKS_PER_SECOND)));
}

// Walking into the middle wall (x = 0) from the left, straight or slanted:
// never through it, stopping within a unit of it (one unit short along the
// path), and a slanted walk slides along it
// into the fence.
TEST(WorldWalls, PlayersStopShortOrSlideButNeverCross) {
    struct Case {
        std::uint8_t angle;
        double endY;  // where the player ends after two seconds, roughly
    };
    // A full turn is 240 steps of 1.5 degrees, so 30 is 45 degrees downwards and 210 is 45 degrees
    // upwards, both to the right. Angle 0 heads straight for the wall.
    for (Case c : {Case{0, 40.25}, Case{30, 100}, Case{210, -100}}) {
        Zone zone(1, field(), 1, 0, 1000);
        // A reference to the zone's own record: setting the position moves the player, and each
        // tick shows through it.
        Zone::Mobile& m = zone.addPlayer(1, "Ana");
        m.position = {-30, 40.25};
        zone.walk(1, c.angle);
        for (int i = 0; i < 2 * Zone::TICKS_PER_SECOND; ++i) {
            zone.tick();
            // Checked after every tick, so a crossing is caught even if the player would later
            // come back.
            ASSERT_LT(m.position.x, 0) << "angle " << int(c.angle) << " crossed the wall at tick " << i;
        }
        EXPECT_GE(m.position.x, -1) << "angle " << int(c.angle);
        // A straight walk has no vertical part, so y must stay exactly the same. A slanted one
        // must slide more than 100 units; from 40.25 the fence leaves room for 159.75 downwards
        // and 240.25 upwards.
        if (c.angle == 0) EXPECT_DOUBLE_EQ(m.position.y, c.endY);
        else EXPECT_GT(std::abs(m.position.y - 40.25), 100) << "slid along the wall, angle " << int(c.angle);
    }
}

TEST(WorldWalls, ACornerWedgesInsteadOfLeaking) {
    WorldMap map = field();
    Zone zone(1, map, 1, 0, 1000);
    Zone::Mobile& m = zone.addPlayer(1, "Ana");
    // Ten units from the top wall and ten from the right one, so both are reached almost together.
    // Sliding along one must not carry the player through the other.
    m.position = {290, -190};
    zone.walk(1, 210);  // up and right, into the field's corner
    for (int i = 0; i < Zone::TICKS_PER_SECOND; ++i) zone.tick();
    EXPECT_LT(m.position.x, 300);
    EXPECT_GT(m.position.y, -200);
}

TEST(WorldAngles, NegativeDirectionsArriveAsTheirLowBits) {
    struct Case {
        std::uint8_t wire, angle;
    };
    // The byte is the low half of a signed number, and a turn has 240 steps: 254 stands for -2 and
    // becomes 238, and 240 stands for -16 and becomes 224. 255 is kept apart as STOP, and 0 to 239
    // pass unchanged.
    for (Case c : {Case{0, 0}, Case{239, 239}, Case{255, Zone::STOP}, Case{254, 238}, Case{240, 224}})
        EXPECT_EQ(normalisedAngle(c.wire), c.angle) << "byte " << int(c.wire);
}

}  // namespace
