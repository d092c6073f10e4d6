/*
 * Reads a world map from JSON, checks it and writes it back. parseMap wraps the document in a
 * Field, which carries its path so that a refusal names the exact place. The read helpers then
 * fill the map, and the first bad value throws MapError, so a caller does not receive a half-read
 * map. The bounds have to be read before the villagers, whose homes are checked against them.
 * loadMap feeds a file's text to parseMap, and saveMap stores what mapText produces.
 */
#include "server/world/WorldMap.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tools/content/rig/GameContent.h"
#include "tools/content/rig/Wardrobe.h"

namespace {

using json = nlohmann::json;

constexpr int FORMAT_VERSION = 1;
constexpr double COORDINATE_LIMIT = 32767;  // segment ends travel as signed 16 bits
constexpr std::size_t MAX_SEGMENTS = 65535, MAX_FLATS = 65535, MAX_VILLAGERS = 10000;  // 16-bit counts
constexpr std::size_t MAX_TEXT_BYTES = 65535;                                          // 16-bit lengths
constexpr int MAX_SPEED = 2000;

// A field of the map being read, with its path for messages.
class Field {
public:
    // Keeps references to the JSON value and to the source name, so both must outlive the Field;
    // the path is its own copy.
    Field(const json& value, std::string path, const std::string& source)
        : value_(value), path_(std::move(path)), source_(source) {}

    [[noreturn]] void fail(const std::string& why) const {
        throw MapError("map " + source_ + ": field '" + path_ + "': " + why);
    }

    Field at(const std::string& name) const {
        if (!value_.is_object()) fail("must be an object");
        auto it = value_.find(name);
        // There is no child value to wrap, so the parent's stands in: fail uses only the path,
        // which then names the missing key, such as 'spawn.x'.
        if (it == value_.end()) Field(value_, child(name), source_).fail("missing");
        return Field(*it, child(name), source_);
    }
    bool has(const std::string& name) const { return value_.is_object() && value_.contains(name); }

    // The index becomes part of an entry's path, so a bad second coordinate is reported as
    // 'segments[0].from[1]'.
    std::vector<Field> items() const {
        if (!value_.is_array()) fail("must be a list");
        std::vector<Field> out;
        for (std::size_t i = 0; i < value_.size(); ++i)
            out.emplace_back(value_[i], path_ + "[" + std::to_string(i) + "]", source_);
        return out;
    }

    double number(double low, double high) const {
        if (!value_.is_number()) fail("must be a number");
        double v = value_.get<double>();
        if (!std::isfinite(v) || v < low || v > high)
            fail("must be from " + text(low) + " to " + text(high));
        return v;
    }
    int whole(int low, int high) const {
        if (!value_.is_number_integer()) fail("must be a whole number");
        auto v = value_.get<std::int64_t>();
        // Compared in 64 bits before the cast, so 4294967297 is refused instead of wrapping to 1.
        if (v < low || v > high) fail("must be from " + std::to_string(low) + " to " + std::to_string(high));
        return static_cast<int>(v);
    }
    std::string string(bool allowEmpty = false) const {
        if (!value_.is_string()) fail("must be a text");
        auto s = value_.get<std::string>();
        if (s.empty() && !allowEmpty) fail("must not be empty");
        if (s.size() > MAX_TEXT_BYTES) fail("must be at most 65535 bytes");
        return s;
    }
    bool boolean() const {
        if (!value_.is_boolean()) fail("must be true or false");
        return value_.get<bool>();
    }
    std::int32_t colour() const {
        // Anything but a text becomes an empty string, which fails the length test, so one message
        // covers the wrong type and the wrong form.
        std::string s = value_.is_string() ? value_.get<std::string>() : "";
        if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            fail("must be a colour \"#RRGGBB\"");
        // Six hex digits reach at most 0xFFFFFF, so the result fits and is not negative: "#0000FF"
        // gives 255.
        return static_cast<std::int32_t>(std::stol(s.substr(1), nullptr, 16));
    }
    WorldMap::Point point(double limit) const {
        return {static_cast<float>(at("x").number(-limit, limit)), static_cast<float>(at("y").number(-limit, limit))};
    }
    WorldMap::Area area() const {
        WorldMap::Area a;
        a.x = static_cast<float>(at("x").number(-COORDINATE_LIMIT, COORDINATE_LIMIT));
        a.y = static_cast<float>(at("y").number(-COORDINATE_LIMIT, COORDINATE_LIMIT));
        // Twice the limit lets one area span the whole range from -32767 to 32767. The minimum of
        // 1 keeps the far corner beyond the near one, which the clamping in Zone.cpp needs.
        a.width = static_cast<float>(at("width").number(1, 2 * COORDINATE_LIMIT));
        a.height = static_cast<float>(at("height").number(1, 2 * COORDINATE_LIMIT));
        return a;
    }

private:
    static std::string text(double v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }
    // The root's path is empty, so top-level keys get no leading dot.
    std::string child(const std::string& name) const { return path_.empty() ? name : path_ + "." + name; }

    const json& value_;
    std::string path_;
    const std::string& source_;
};

// Two opposite corners are enough, since both areas are upright rectangles.
bool inside(const WorldMap::Area& outer, const WorldMap::Area& inner) {
    return outer.contains({inner.x, inner.y}) && outer.contains({inner.x + inner.width, inner.y + inner.height});
}

std::set<std::string> knownClips() {
    std::set<std::string> codes;
    for (const auto& [code, clip] : rig::cachedClips()) codes.insert(code);
    return codes;
}

std::set<int> knownClothing() {
    std::set<int> ids;
    for (const auto& [id, element] : rig::clothing()) ids.insert(id);
    return ids;
}

// What the world's messages can carry: a map beyond it would fail every login.
void refuseMoreThan(const Field& list, std::size_t n, std::size_t max) {
    if (n > max) list.fail("must hold at most " + std::to_string(max) + " entries");
}

void readSegments(const Field& list, WorldMap& map) {
    std::set<std::int32_t> ids;
    refuseMoreThan(list, list.items().size(), MAX_SEGMENTS);
    for (const Field& s : list.items()) {
        WorldMap::Segment segment;
        segment.id = s.at("id").whole(1, INT32_MAX);
        // Segments and flats each have their own set, so a flat may share its number with a
        // segment but not with another flat.
        if (!ids.insert(segment.id).second) s.at("id").fail("used twice");
        auto end = [&](const char* name, int& x, int& y) {
            Field f = s.at(name);
            auto xy = f.items();
            if (xy.size() != 2) f.fail("must be [x, y]");
            x = xy[0].whole(-COORDINATE_LIMIT, COORDINATE_LIMIT);
            y = xy[1].whole(-COORDINATE_LIMIT, COORDINATE_LIMIT);
        };
        end("from", segment.x1, segment.y1);
        end("to", segment.x2, segment.y2);
        // A wall without length has no direction, and a moving point would pass through it: meet
        // finds a d of 0 and reports no hit.
        if (segment.x1 == segment.x2 && segment.y1 == segment.y2) s.at("to").fail("must differ from 'from'");
        map.segments.push_back(segment);
    }
}

void readFlats(const Field& list, WorldMap& map) {
    std::set<std::int32_t> ids;
    refuseMoreThan(list, list.items().size(), MAX_FLATS);
    for (const Field& f : list.items()) {
        WorldMap::Flat flat;
        flat.id = f.at("id").whole(1, INT32_MAX);
        if (!ids.insert(flat.id).second) f.at("id").fail("used twice");
        flat.image = f.at("image").string();
        auto p = f.point(COORDINATE_LIMIT);
        flat.x = p.x;
        flat.y = p.y;
        // A key left out keeps the default of WorldMap::Flat; one that is present must still pass
        // its check.
        if (f.has("layer")) flat.layer = f.at("layer").whole(0, 255);
        if (f.has("order")) flat.order = f.at("order").whole(0, 65535);
        if (f.has("mirror")) flat.mirror = f.at("mirror").boolean();
        // The same range as the angles in Zone.cpp, where 240 units make a full turn.
        if (f.has("rotation")) flat.rotation = f.at("rotation").whole(0, 239);
        map.flats.push_back(flat);
    }
}

void readVillagers(const Field& list, WorldMap& map) {
    refuseMoreThan(list, list.items().size(), MAX_VILLAGERS);
    // Both sets are built on the first call that gets here and kept for the life of the process,
    // so a clip or piece of clothing added later is not known until a restart.
    static const std::set<std::string> clips = knownClips();
    static const std::set<int> clothing = knownClothing();
    for (const Field& v : list.items()) {
        WorldMap::Villager villager;
        villager.name = v.at("name").string();
        if (villager.name.size() > 40) v.at("name").fail("must be at most 40 bytes");
        villager.clip = v.at("clip").string();
        if (!clips.count(villager.clip)) v.at("clip").fail("names no clip of the clip cache ('" + villager.clip + "')");
        if (v.has("look"))
            for (const Field& piece : v.at("look").items()) {
                int id = piece.whole(0, 65535);
                if (!clothing.count(id)) piece.fail("names no clothing (" + std::to_string(id) + ")");
                villager.look.push_back(id);
            }
        villager.speed = v.at("speed").whole(1, MAX_SPEED);
        villager.home = v.at("home").area();
        // Zone does not clamp wanderers to the bounds as it does players: it draws their targets
        // from the home, so this check is what keeps a villager inside the world.
        if (!inside(map.bounds, villager.home)) v.at("home").fail("must lie inside 'bounds'");
        villager.start = v.at("start").point(COORDINATE_LIMIT);
        if (!villager.home.contains(villager.start)) v.at("start").fail("must lie inside 'home'");
        map.villagers.push_back(villager);
    }
}

// The mask holds the value to six digits, so the text is seven characters and its terminator fills
// the buffer exactly. This is the form colour() reads back.
std::string colourText(std::int32_t colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour) & 0xFFFFFF);
    return text;
}

json areaJson(const WorldMap::Area& a) { return {{"x", a.x}, {"y", a.y}, {"width", a.width}, {"height", a.height}}; }
json pointJson(const WorldMap::Point& p) { return {{"x", p.x}, {"y", p.y}}; }

}  // namespace

WorldMap parseMap(const std::string& text, const std::string& source) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        throw MapError("map " + source + ": not JSON: " + e.what());
    }
    Field root(document, "", source);
    if (!document.is_object()) root.fail("must be an object");
    // Checked before the other fields, so a map of another format is refused for its version and
    // not for some field it lays out differently.
    if (root.at("version").whole(0, INT32_MAX) != FORMAT_VERSION)
        root.at("version").fail("must be " + std::to_string(FORMAT_VERSION));

    WorldMap map;
    map.background = root.at("background").colour();
    // Keys tested with has are optional and leave the defaults of WorldMap in place; those read
    // with at alone must be present.
    if (root.has("light")) map.light = root.at("light").colour();
    if (root.has("canopy")) map.canopy = root.at("canopy").colour();
    if (root.has("water")) map.water = root.at("water").colour();
    if (root.has("waterSpeeds")) {
        Field speeds = root.at("waterSpeeds");
        auto items = speeds.items();
        if (items.size() != 4) speeds.fail("must hold four numbers");
        // waterSpeeds starts out with four zeros, so these writes stay inside it, and the zeros
        // remain when the key is absent.
        for (std::size_t i = 0; i < 4; ++i) map.waterSpeeds[i] = items[i].whole(-32768, 32767);
    }
    if (root.has("music")) {
        Field music = root.at("music");
        auto items = music.items();
        if (items.size() > 255) music.fail("must hold at most 255 entries");
        for (const Field& entry : items) map.music.push_back(entry.string());
    }
    map.bounds = root.at("bounds").area();
    map.spawn = root.at("spawn").point(COORDINATE_LIMIT);
    // contains includes the edges, so a spawn exactly on the border is accepted.
    if (!map.bounds.contains(map.spawn)) root.at("spawn").fail("must lie inside 'bounds'");
    map.playerSpeed = root.at("playerSpeed").whole(1, MAX_SPEED);
    readSegments(root.at("segments"), map);
    if (root.has("flats")) readFlats(root.at("flats"), map);
    if (root.has("villagers")) readVillagers(root.at("villagers"), map);
    return map;
}

WorldMap loadMap(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw MapError("map " + file.string() + ": cannot be read");
    std::ostringstream text;
    // An empty file leaves the text empty, which parseMap then refuses as not JSON.
    text << in.rdbuf();
    return parseMap(text.str(), file.string());
}

std::string mapText(const WorldMap& map) {
    // Made an array at once: a plain json value starts as null, and a map without segments would
    // then be written in a form that items() refuses.
    json segments = json::array();
    // The library turns a braced list into an object when its entries are pairs led by a text; the
    // two ends hold bare numbers and so become [x, y] lists.
    for (const auto& s : map.segments)
        segments.push_back({{"id", s.id}, {"from", {s.x1, s.y1}}, {"to", {s.x2, s.y2}}});
    json flats = json::array();
    for (const auto& f : map.flats)
        flats.push_back({{"id", f.id}, {"image", f.image}, {"x", f.x}, {"y", f.y}, {"layer", f.layer},
                         {"order", f.order}, {"mirror", f.mirror}, {"rotation", f.rotation}});
    json villagers = json::array();
    for (const auto& v : map.villagers)
        villagers.push_back({{"name", v.name}, {"clip", v.clip}, {"look", v.look}, {"speed", v.speed},
                             {"home", areaJson(v.home)}, {"start", pointJson(v.start)}});
    json document = {
        {"version", FORMAT_VERSION},
        {"background", colourText(map.background)},
        {"light", colourText(map.light)},
        {"canopy", colourText(map.canopy)},
        {"water", colourText(map.water)},
        {"waterSpeeds", map.waterSpeeds},
        {"music", map.music},
        {"bounds", areaJson(map.bounds)},
        {"spawn", pointJson(map.spawn)},
        {"playerSpeed", map.playerSpeed},
        {"segments", segments},
        {"flats", flats},
        {"villagers", villagers},
    };
    // Object keys come out sorted by name, whatever their order above, so equal maps give equal
    // text.
    return document.dump(2) + "\n";
}

void saveMap(const WorldMap& map, const std::filesystem::path& file) {
    // Built before any file is touched, so a failure here leaves nothing to clean up.
    const std::string text = mapText(map);
    // The temporary goes in the target's own directory because a rename can replace a file in one
    // step only within a file system.
    std::filesystem::path directory = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::string temporary = (directory / ("." + file.filename().string() + ".XXXXXX")).string();
    // mkstemp fills in the X's in this very string, which is the name renamed or removed further
    // down.
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) throw MapError("map " + file.string() + ": cannot write beside it");
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        // write may take fewer bytes than it is offered, so done moves on by what was taken: after
        // 4096 of 10000, the next call starts at 4096.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    // mkstemp opens the file to its owner alone, hence the wider mode. The flush has to come
    // before the rename, or a crash could leave the map's name on data that never reached the
    // disk.
    ok = ok && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failure; with ok in front, && would skip it
    // and leak the descriptor.
    ok = ::close(fd) == 0 && ok;
    // After a failed write the rename is not attempted, so the old map stays in place and only the
    // temporary is removed.
    if (!ok || std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw MapError("map " + file.string() + ": cannot be written");
    }
    // The rename itself reaches the disk with the directory.
    if (int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}
