// The generated meadow against the real server: it loads, its flats name
// pictures the server has at the size the description gives, its villagers
// wander where no wall stands, and the generator writes the same bytes on
// every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "GameClient.h"
#include "corvelle/donnees/DonneeMonde.h"
#include "corvelle/donnees/DonneeSecteur.h"
#include "server/protocol/Codes.h"
#include "server/world/WorldMap.h"
#include "support/HttpGet.h"
#include "support/ServerProcess.h"
#include "tools/content/meadow/Meadow.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, because the stream iterator then starts
// at its end. The generator test therefore checks that its first file is not empty before it
// compares anything. Binary mode keeps the bytes as they are on disk.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool crosses(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
    // The sign tells on which side of the line through p and q the point r lies; zero means on it.
    // For (0,0)-(10,0) against (5,-5)-(5,5), d1 is -50 and d2 is 50, and d3 and d4 also differ in
    // sign, so the two cross.
    auto side = [](double px, double py, double qx, double qy, double rx, double ry) {
        return (qx - px) * (ry - py) - (qy - py) * (rx - px);
    };
    const double d1 = side(ax, ay, bx, by, cx, cy), d2 = side(ax, ay, bx, by, dx, dy);
    const double d3 = side(cx, cy, dx, dy, ax, ay), d4 = side(cx, cy, dx, dy, bx, by);
    // Without this branch, two segments far apart on the same line would count as crossing, since
    // all four values are zero and both products pass the test below.
    if (d1 == 0 && d2 == 0)  // on one line: they meet when their extents overlap
        return std::max(std::min(ax, bx), std::min(cx, dx)) <= std::min(std::max(ax, bx), std::max(cx, dx)) &&
               std::max(std::min(ay, by), std::min(cy, dy)) <= std::min(std::max(ay, by), std::max(cy, dy));
    return d1 * d2 <= 0 && d3 * d4 <= 0;
}

// Whether any part of the wall lies in the area (edges included).
bool touches(const WorldMap::Segment& s, const WorldMap::Area& a) {
    // Needed for a wall that lies wholly inside the area: it crosses none of the four edges, so
    // the loop below would miss it.
    if (a.contains({float(s.x1), float(s.y1)}) || a.contains({float(s.x2), float(s.y2)})) return true;
    const double l = a.x, t = a.y, r = a.x + a.width, b = a.y + a.height;
    const double edges[4][4] = {{l, t, r, t}, {r, t, r, b}, {r, b, l, b}, {l, b, l, t}};
    for (const auto& e : edges)
        if (crosses(s.x1, s.y1, s.x2, s.y2, e[0], e[1], e[2], e[3])) return true;
    return false;
}

TEST(Meadow, LoadsInTheServerAndItsFlatsAreServedAtTheirDescribedSize) {
    ServerProcess server({"--map", BRL_MEADOW_MAP});
    GameClient client(server.wsPort());
    client.greet();
    client.send(request::login("Flaneur", ""));
    ASSERT_FALSE(client.awaitLoginReply().error);

    MsgNyx worldMessage = client.receiveCode(codes::WORLD);
    DonneeMonde world = DonneeMonde::lire(worldMessage);
    EXPECT_GE(world.segments.size(), 200u);
    EXPECT_LT(world.segments.size(), 1000u);

    MsgNyx sectorMessage = client.receiveCode(codes::SECTOR_DATA);
    DonneeSecteur sector = DonneeSecteur::lire(sectorMessage);
    ASSERT_GT(sector.aplats.size(), 100u);

    std::map<std::string, std::pair<int, int>> described;
    for (const auto& d : meadow::drawings()) described[d.path] = {d.width, d.height};
    // Several flats may name the same picture; the set makes the loop below fetch each path once.
    std::set<std::string> named;
    for (const auto& flat : sector.aplats) {
        const std::string& code = flat.clip.codeAffichage;
        // The code is "@" followed by the picture's path, so "@a/b.png" gives "a/b.png" after
        // substr(1). The "@+" form is refused because that cut would leave a plus sign in the
        // path.
        ASSERT_TRUE(code.starts_with("@") && !code.starts_with("@+")) << code;
        named.insert(code.substr(1));
    }
    for (const auto& path : named) {
        SCOPED_TRACE(path);
        auto it = described.find(path);
        // Stops the test here, because the size check below reads through the iterator.
        ASSERT_NE(it, described.end()) << "named by a flat but not described";
        HttpResult picture = httpRequest(server.httpPort(), "/content/" + path + "?v=1.2.1");
        EXPECT_EQ(picture.status, 200u);
        EXPECT_EQ(pngSize(picture.body), it->second);
    }
    // Each named path was found among the described ones, so equal counts mean the two sets are
    // the same.
    EXPECT_EQ(named.size(), described.size()) << "every described picture is placed somewhere";
}

TEST(Meadow, VillagersHomesAndTheSpawnAreFreeOfWalls) {
    const WorldMap map = loadMap(BRL_MEADOW_MAP);
    // With no villagers the loop below would pass without checking anything.
    ASSERT_GE(map.villagers.size(), 3u);
    for (const auto& v : map.villagers) {
        SCOPED_TRACE(v.name);
        EXPECT_EQ(v.clip, "souris");
        for (const auto& s : map.segments) EXPECT_FALSE(touches(s, v.home)) << "wall " << s.id;
    }
    // A square of 80 by 80 centred on the spawn: a spawn at (100, 50) gives x from 60 to 140 and y
    // from 10 to 90.
    const WorldMap::Area aroundSpawn{map.spawn.x - 40, map.spawn.y - 40, 80, 80};
    for (const auto& s : map.segments) EXPECT_FALSE(touches(s, aroundSpawn)) << "wall " << s.id << " at the spawn";
}

TEST(Meadow, TheGeneratorWritesTheSameBytesOnEveryRun) {
    // The process number in the name keeps test processes running side by side out of each other's
    // folder.
    const fs::path dir = fs::temp_directory_path() / ("brl-meadow-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const char* name : {"a.json", "b.json"}) {
        const std::string command = std::string(BRL_MAKE_MEADOW) + " " + (dir / name).string();
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    const std::string first = readAll(dir / "a.json");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, readAll(dir / "b.json"));
    // Ties the map file that the other tests load to what the generator writes now; a stale map
    // fails here.
    EXPECT_EQ(first, readAll(BRL_MEADOW_MAP)) << "the build's map is the generator's";
    fs::remove_all(dir);
}

}  // namespace
