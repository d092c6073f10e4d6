#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "server/world/Collision.h"
#include "server/world/WorldMap.h"

// One running world: its map, the mobiles in it and their movement, stepped
// at a fixed tick. It knows nothing of connections: the caller turns what a
// tick started into messages.
class Zone {
public:
    static constexpr int TICKS_PER_SECOND = 20;
    static constexpr double TICK_SECONDS = 1.0 / TICKS_PER_SECOND;
    static constexpr std::uint8_t STOP = 255;

    enum class Kind { Player, Villager, Bot };

    struct Mobile {
        std::int32_t id = 0;
        Kind kind = Kind::Player;
        std::string name;
        std::string clip;
        std::vector<int> look;
        int speed = 0;
        collision::Point position;
        bool facingRight = true;
        std::uint8_t angle = STOP;  // players: the direction they walk in
        // Wanderers: where they go, or the tick before which they stand.
        std::optional<collision::Point> target;
        std::uint64_t idleUntil = 0;
        WorldMap::Area home;
    };

    // A wanderer set off: the others are told its position and its target.
    struct Trip {
        std::int32_t id;
        collision::Point from, to;
    };

    // Identifiers from `firstId` up go to villagers, then bots.
    Zone(int id, WorldMap map, std::uint64_t seed, int bots, std::int32_t firstId);

    int id() const { return id_; }
    const WorldMap& map() const { return map_; }
    std::uint64_t ticks() const { return ticks_; }

    Mobile& addPlayer(std::int32_t id, std::string name);  // at the spawn point
    void remove(std::int32_t id);
    Mobile* find(std::int32_t id);
    const std::map<std::int32_t, Mobile>& mobiles() const { return mobiles_; }

    // A player's new direction (STOP, or 0 to 239). False for a mobile that
    // is no player of this zone.
    bool walk(std::int32_t id, std::uint8_t angle);

    // One fixed step. The trips it started stay readable until the next one.
    const std::vector<Trip>& tick();

private:
    void stepPlayer(Mobile& m);
    void stepWanderer(Mobile& m);
    void chooseTarget(Mobile& m);
    double uniform(double low, double high);

    int id_;
    WorldMap map_;
    std::mt19937_64 random_;
    std::map<std::int32_t, Mobile> mobiles_;  // by identifier: ticks run in a fixed order
    std::vector<Trip> trips_;
    std::uint64_t ticks_ = 0;
};

// The angle byte as the client writes it: 255 stops; a negative direction
// arrives as its low eight bits, read back as signed and turned into 0..239.
std::uint8_t normalisedAngle(std::uint8_t wire);
