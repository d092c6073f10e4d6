#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// The world a zone runs, as the map file holds it: what the world's records
// need and what the server's own rules need (bounds, speeds, villagers' homes).
// Plain data, with no idea of where the file came from.
struct WorldMap {
    struct Point {
        float x = 0, y = 0;
        bool operator==(const Point&) const = default;
    };
    struct Area {
        float x = 0, y = 0, width = 0, height = 0;
        bool contains(Point p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
        bool operator==(const Area&) const = default;
    };
    struct Segment {
        std::int32_t id = 0;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // signed 16-bit on the wire
        bool operator==(const Segment&) const = default;
    };
    struct Flat {
        std::int32_t id = 0;
        std::string image;  // content path of the picture
        float x = 0, y = 0;
        int layer = 0;  // 1: water
        int order = 0;  // smaller draws first
        bool mirror = false;
        int rotation = 0;  // angle byte
        bool operator==(const Flat&) const = default;
    };
    struct Villager {
        std::string name;
        std::string clip;       // cache code of the login's clip cache block
        std::vector<int> look;  // clothing identifiers
        int speed = 0;          // world units per second
        Area home;              // where it wanders
        Point start;
        bool operator==(const Villager&) const = default;
    };

    std::int32_t background = 0;  // 0xRRGGBB
    std::int32_t light = 0x7F7F7F;
    std::int32_t canopy = 0x4B3D0A;
    std::int32_t water = 0;
    std::vector<int> waterSpeeds{0, 0, 0, 0};
    std::vector<std::string> music;
    Area bounds;  // nobody leaves it
    Point spawn;
    int playerSpeed = 200;
    std::vector<Segment> segments;
    std::vector<Flat> flats;
    std::vector<Villager> villagers;

    bool operator==(const WorldMap&) const = default;
};

// A map refused: the message names the file and the field.
class MapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `source` names the text in messages (a path, usually).
WorldMap parseMap(const std::string& text, const std::string& source);
WorldMap loadMap(const std::filesystem::path& file);  // throws MapError
std::string mapText(const WorldMap& map);             // the JSON form, read back to the same map
// Writes a temporary file beside `file`, flushes it to disk and renames it
// over `file`: a reader sees the old map or the new one, never a part. Throws
// MapError and leaves the old file as it was when anything fails.
void saveMap(const WorldMap& map, const std::filesystem::path& file);
