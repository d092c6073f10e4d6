/*
 * Moves the mobiles of one map in fixed ticks. walk only records a player's angle; the next tick
 * moves the player, sliding along walls. Villagers and bots alternate between waiting and walking
 * straight to a target, and tick returns the trips begun during it. One seeded generator serves
 * the random choices, so the order of the draws shapes the result.
 */
#include "server/world/Zone.h"

#include <algorithm>
#include <cmath>

namespace {

// 240 units make a full turn, so 60 is a quarter turn, towards +y in stepPlayer.
constexpr double RADIANS_PER_UNIT = 3.14159265358979323846 / 120;
// A wanderer's path keeps this far from walls, so that the client's own
// slide, one unit short of a wall, never turns it.
constexpr double CLEARANCE = 8;
constexpr int TARGET_ATTEMPTS = 8;
constexpr double MIN_IDLE_SECONDS = 1, MAX_IDLE_SECONDS = 4;

collision::Point clamped(const WorldMap::Area& area, collision::Point p) {
    return {std::clamp<double>(p.x, area.x, area.x + area.width), std::clamp<double>(p.y, area.y, area.y + area.height)};
}

}  // namespace

std::uint8_t normalisedAngle(std::uint8_t wire) {
    if (wire == Zone::STOP || wire < 240) return wire;
    // Read as a negative signed byte and brought back by one turn: 250 is -6, which becomes 234.
    return static_cast<std::uint8_t>(static_cast<std::int8_t>(wire) + 240);
}

// Ids run on from firstId, villagers first: with firstId 100 and three villagers, the first bot is
// 103. Mixing the zone's id into the seed gives zones that share a seed different draws.
Zone::Zone(int id, WorldMap map, std::uint64_t seed, int bots, std::int32_t firstId)
    : id_(id), map_(std::move(map)), random_(seed ^ (static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ull)) {
    std::int32_t next = firstId;
    for (const auto& v : map_.villagers) {
        Mobile m;
        m.id = next++;
        m.kind = Kind::Villager;
        m.name = v.name;
        m.clip = v.clip;
        m.look = v.look;
        m.speed = v.speed;
        m.position = {v.start.x, v.start.y};
        m.home = v.home;
        m.idleUntil = static_cast<std::uint64_t>(uniform(0, MAX_IDLE_SECONDS) * TICKS_PER_SECOND);
        mobiles_.emplace(m.id, m);
    }
    for (int n = 1; n <= bots; ++n) {
        Mobile m;
        m.id = next++;
        m.kind = Kind::Bot;
        m.name = "Bot" + std::to_string(n);
        m.speed = map_.playerSpeed;
        m.position = {map_.spawn.x, map_.spawn.y};
        m.home = map_.bounds;
        m.idleUntil = static_cast<std::uint64_t>(uniform(0, MAX_IDLE_SECONDS) * TICKS_PER_SECOND);
        mobiles_.emplace(m.id, m);
    }
}

Zone::Mobile& Zone::addPlayer(std::int32_t id, std::string name) {
    Mobile m;
    m.id = id;
    m.kind = Kind::Player;
    m.name = std::move(name);
    m.speed = map_.playerSpeed;
    m.position = {map_.spawn.x, map_.spawn.y};
    // An id already in the zone is replaced by a fresh mobile at the spawn.
    return mobiles_.insert_or_assign(id, std::move(m)).first->second;
}

void Zone::remove(std::int32_t id) { mobiles_.erase(id); }

Zone::Mobile* Zone::find(std::int32_t id) {
    auto it = mobiles_.find(id);
    return it == mobiles_.end() ? nullptr : &it->second;
}

bool Zone::walk(std::int32_t id, std::uint8_t angle) {
    Mobile* m = find(id);
    // A villager's or bot's id is refused just like an unknown one.
    if (!m || m->kind != Kind::Player) return false;
    m->angle = angle;
    return true;
}

// The result refers to a buffer that the next tick clears, so use or copy it before then.
const std::vector<Zone::Trip>& Zone::tick() {
    trips_.clear();
    ++ticks_;
    for (auto& [id, m] : mobiles_) {
        if (m.kind == Kind::Player) stepPlayer(m);
        else stepWanderer(m);
    }
    return trips_;
}

void Zone::stepPlayer(Mobile& m) {
    if (m.angle == STOP) return;
    double a = m.angle * RADIANS_PER_UNIT;
    double step = m.speed * TICK_SECONDS;
    // The clamp comes last because slide knows only the walls and could cross the bounds.
    m.position = clamped(map_.bounds, collision::slide(map_.segments, m.position, std::cos(a) * step, std::sin(a) * step));
}

void Zone::stepWanderer(Mobile& m) {
    if (!m.target) {
        if (ticks_ >= m.idleUntil) chooseTarget(m);
        return;
    }
    double dx = m.target->x - m.position.x, dy = m.target->y - m.position.y;
    double distance = std::hypot(dx, dy);
    double step = m.speed * TICK_SECONDS;
    // Landing on the target itself avoids overshooting it, and what passes this test has a
    // distance above zero to divide by.
    if (distance <= step) {
        m.position = *m.target;
        m.target.reset();
        m.idleUntil = ticks_ + static_cast<std::uint64_t>(uniform(MIN_IDLE_SECONDS, MAX_IDLE_SECONDS) * TICKS_PER_SECOND);
        return;
    }
    m.position.x += dx / distance * step;
    m.position.y += dy / distance * step;
    bool right = dx >= 0;
    m.facingRight = right;
}

// A target the wanderer reaches in a straight line without touching a wall;
// none found, it waits a second and tries again.
void Zone::chooseTarget(Mobile& m) {
    for (int attempt = 0; attempt < TARGET_ATTEMPTS; ++attempt) {
        // Braces fix the order of the draws, x before y, which the arguments of a function call
        // would not.
        collision::Point p{uniform(m.home.x, m.home.x + m.home.width), uniform(m.home.y, m.home.y + m.home.height)};
        // Positions travel as 32-bit floats: choose one the wire keeps exactly.
        p = {static_cast<float>(p.x), static_cast<float>(p.y)};
        if (std::hypot(p.x - m.position.x, p.y - m.position.y) < 1) continue;
        if (!collision::pathClear(map_.segments, m.position, p, CLEARANCE)) continue;
        m.target = p;
        m.facingRight = p.x >= m.position.x;
        trips_.push_back({m.id, m.position, p});
        return;
    }
    m.idleUntil = ticks_ + TICKS_PER_SECOND;
}

// From the generator's own bits: the standard distributions differ between
// libraries, and a seed must give the same world everywhere.
double Zone::uniform(double low, double high) {
    // The shift leaves 53 bits, as many as a double holds exactly, so the fraction runs from 0 to
    // just under 1.
    return low + (high - low) * double(random_() >> 11) * 0x1p-53;
}
