// The map in the local server's JSON map format, written by hand so that the
// bytes depend on nothing but the map: one wall, flat or villager a line.
#include <cstdio>
#include <string>

#include "tools/content/meadow/Meadow.h"

namespace meadow {

namespace {

// The mask keeps the low 24 bits, so the text is nine characters plus the terminator, well within
// the buffer. Short values are padded with zeros: 0x0000FF becomes "#0000FF", quotes included.
std::string colour(int rgb) {
    char text[16];
    std::snprintf(text, sizeof text, "\"#%06X\"", rgb & 0xFFFFFF);
    return text;
}

// Names and paths are plain ASCII without quotes or backslashes.
std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string area(const Area& a) {
    return "{\"x\": " + std::to_string(a.x) + ", \"y\": " + std::to_string(a.y) + ", \"width\": " + std::to_string(a.width) +
           ", \"height\": " + std::to_string(a.height) + "}";
}

std::string point(const Point& p) { return "{\"x\": " + std::to_string(p.x) + ", \"y\": " + std::to_string(p.y) + "}"; }

// A bare two-number array, used for the ends of a segment; point() writes the same data as an
// object with named keys.
std::string pair(const Point& p) { return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]"; }

// Calls line() once for each item, in vector order. The separator goes before an item rather than
// after it, so no trailing comma can appear, which JSON forbids. An empty vector gives "[]" on one
// line.
template <class T, class F>
std::string list(const std::vector<T>& items, F line) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ",\n    " : "\n    ") + line(items[i]);
    return out + (items.empty() ? "]" : "\n  ]");
}

}  // namespace

std::string mapJson(const Map& m) {
    std::string out = "{\n";
    out += "  \"version\": 1,\n";
    out += "  \"background\": " + colour(m.background) + ",\n";
    out += "  \"light\": " + colour(m.light) + ",\n";
    out += "  \"canopy\": " + colour(m.canopy) + ",\n";
    out += "  \"water\": " + colour(m.water) + ",\n";
    // This entry and the next are constants; nothing in Map feeds them.
    out += "  \"waterSpeeds\": [0, 0, 0, 0],\n";
    out += "  \"music\": [],\n";
    out += "  \"bounds\": " + area(m.bounds) + ",\n";
    out += "  \"spawn\": " + point(m.spawn) + ",\n";
    out += "  \"playerSpeed\": " + std::to_string(m.playerSpeed) + ",\n";
    out += "  \"segments\": " + list(m.segments, [](const Segment& s) {
        return "{\"id\": " + std::to_string(s.id) + ", \"from\": " + pair(s.from) + ", \"to\": " + pair(s.to) + "}";
    }) + ",\n";
    out += "  \"flats\": " + list(m.flats, [](const Flat& f) {
        return "{\"id\": " + std::to_string(f.id) + ", \"image\": " + quoted(f.image) + ", \"x\": " + std::to_string(f.x) +
               ", \"y\": " + std::to_string(f.y) + ", \"layer\": " + std::to_string(f.layer) + ", \"order\": " +
               std::to_string(f.order) + ", \"mirror\": " + (f.mirror ? "true" : "false") + ", \"rotation\": " +
               std::to_string(f.rotation) + "}";
    }) + ",\n";
    // The last key of the object, so it closes with a newline and no comma. A key added after it
    // needs the comma put in here.
    out += "  \"villagers\": " + list(m.villagers, [](const Villager& v) {
        std::string look = "[";
        // Joined on a single line to keep one villager a line: identifiers 103 and 105 give [103,
        // 105], and none gives [].
        for (std::size_t i = 0; i < v.look.size(); ++i) look += (i ? ", " : "") + std::to_string(v.look[i]);
        look += "]";
        return "{\"name\": " + quoted(v.name) + ", \"clip\": " + quoted(v.clip) + ", \"look\": " + look + ", \"speed\": " +
               std::to_string(v.speed) + ", \"home\": " + area(v.home) + ", \"start\": " + point(v.start) + "}";
    }) + "\n";
    return out + "}\n";
}

}  // namespace meadow
