#pragma once
#include <string>
#include <vector>

#include "tools/content/rig/Drawing.h"

// The meadow, described once: the pictures it names as shapes (the content
// tool draws them) and the world map that places them (a generator writes it
// in the local server's map format). No Cairo, no server code: either side
// may link it. Built fresh on each call, the same on every run.
namespace meadow {

struct Point {
    int x = 0, y = 0;
};
struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};
struct Segment {
    int id = 0;
    Point from, to;
};
struct Flat {
    int id = 0;
    std::string image;  // content path, one of drawings()
    int x = 0, y = 0;
    int layer = 0;  // 1: water
    int order = 0;
    bool mirror = false;
    int rotation = 0;  // angle byte, 0 to 239
};
struct Villager {
    std::string name;
    std::string clip;
    std::vector<int> look;  // clothing identifiers of the wardrobe
    int speed = 0;
    Area home;
    Point start;
};

struct Map {
    int background = 0, light = 0, canopy = 0, water = 0;  // 0xRRGGBB
    Area bounds;
    Point spawn;
    int playerSpeed = 0;
    std::vector<Segment> segments;
    std::vector<Flat> flats;
    std::vector<Villager> villagers;
};

// Every picture the map names, each path once.
std::vector<rig::Drawing> drawings();

Map map();

// The map as the local server's JSON map file; the same bytes on every run.
std::string mapJson(const Map& map);

}  // namespace meadow
