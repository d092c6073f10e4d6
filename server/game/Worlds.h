#pragma once
#include <cstdint>
#include <map>

#include "server/protocol/WorldRequests.h"
#include "server/world/Zone.h"

class ClientSession;
class Roster;

// The zones and who is in which: turns joins, leaves, requests and ticks
// into the messages the zone's players get. Messages wait in the sessions
// until the caller flushes.
class Worlds {
public:
    static constexpr int DEFAULT_ZONE = 1;
    // How far a client's idea of its position may stray from the server's
    // before it is corrected, in world units.
    static constexpr double TOLERANCE = 64;

    Worlds(Roster& roster, const WorldMap& map, std::uint64_t seed, int bots);

    // The login burst of the zone, then the others are told. A player already
    // in a zone leaves it first.
    void enter(ClientSession& session, int zone = DEFAULT_ZONE);
    // Where those already walking are going, so that the newcomer sees them
    // go on; after the burst and what closes the login.
    void showJourneys(ClientSession& session);
    void leave(ClientSession& session);

    void sync(ClientSession& session, const PlayerSync& request);  // 0x9001
    void face(ClientSession& session, bool right);                 // 0x9006
    void tick();

    Zone* zone(int id);

private:
    struct Presence {
        int zone;
        std::int32_t mobile;
    };
    template <class Visit>
    void forEachIn(int zone, std::uint32_t except, Visit visit);
    Zone::Mobile* mobileOf(ClientSession& session, Zone*& zone);

    Roster& roster_;
    std::map<int, Zone> zones_;
    std::map<std::uint32_t, Presence> present_;  // by session number
};
