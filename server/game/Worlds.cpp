/*
 * Keeps the zones and a record of which session stands where, and turns each change into messages
 * for the players of the zone concerned. present_ links a session number to a zone and a mobile
 * identifier: entering fills it, leaving clears it, and a player's request goes through it to
 * reach a mobile. Broadcasts look every receiver up in the roster by number, so a connection that
 * is gone or closing is skipped.
 */
#include "server/game/Worlds.h"

#include <cmath>

#include "server/app/Log.h"
#include "server/game/ClientSession.h"
#include "server/game/Roster.h"
#include "server/protocol/WorldReplies.h"
#include "server/world/WorldRecords.h"

namespace {

// Mobiles the server runs take identifiers far above connection numbers.
constexpr std::int32_t FIRST_WORLD_MOBILE = 0x40000000;

auto worldLog() { return server_log::get("world"); }

float wire(double v) { return static_cast<float>(v); }

}  // namespace

Worlds::Worlds(Roster& roster, const WorldMap& map, std::uint64_t seed, int bots) : roster_(roster) {
    // The first DEFAULT_ZONE is the map's key; the rest are the constructor arguments, so the zone
    // is built in place and neither copied nor moved.
    zones_.try_emplace(DEFAULT_ZONE, DEFAULT_ZONE, map, seed, bots, FIRST_WORLD_MOBILE);
}

Zone* Worlds::zone(int id) {
    auto it = zones_.find(id);
    return it == zones_.end() ? nullptr : &it->second;
}

// The visitor must not enter or leave players, because the loop is walking present_ while it runs.
template <class Visit>
void Worlds::forEachIn(int zone, std::uint32_t except, Visit visit) {
    for (const auto& [number, presence] : present_) {
        if (presence.zone != zone || number == except) continue;
        ClientSession* s = roster_.find(number);
        if (s && !s->closing()) visit(*s);
    }
}

// Null when the session is in no zone, or when its zone or mobile can no longer be found. The zone
// argument is only meaningful when the result is not null.
Zone::Mobile* Worlds::mobileOf(ClientSession& session, Zone*& zone) {
    auto it = present_.find(session.number());
    if (it == present_.end()) return nullptr;
    zone = this->zone(it->second.zone);
    return zone ? zone->find(it->second.mobile) : nullptr;
}

void Worlds::enter(ClientSession& session, int zoneId) {
    Zone* zone = this->zone(zoneId);
    const Player* player = session.player();
    if (!zone || !player) {
        worldLog()->error("client {}: no zone {} to enter", session.number(), zoneId);
        return;
    }
    // Done after the checks above, so a refused entry leaves the player where they were.
    leave(session);
    const WorldMap& map = zone->map();
    session.send(buildLoadingStep());
    session.send(buildWorld(world_records::world(map)));
    session.send(buildWorldOptions(world_records::options(map)));
    session.send(buildSectorData(world_records::sector(map)));

    Zone::Mobile& mobile = zone->addPlayer(player->code, player->fullName());
    // leave() and mobileOf() find the player through this entry, so it must carry the identifier
    // the zone has just given.
    present_[session.number()] = {zoneId, mobile.id};
    auto record = world_records::creation(mobile);
    session.send(buildNewMobile(true, record));

    std::vector<DonneeCreationMobile> others;
    for (const auto& [id, other] : zone->mobiles())
        if (id != mobile.id) others.push_back(world_records::creation(other));
    session.send(buildMobileList(others));
    MsgNyx arrival = buildNewMobile(false, record);
    forEachIn(zoneId, session.number(), [&](ClientSession& s) { s.send(arrival); });
    worldLog()->info("{} entered zone {} at ({}, {})", player->fullName(), zoneId, mobile.position.x, mobile.position.y);
}

void Worlds::showJourneys(ClientSession& session) {
    Zone* zone = nullptr;
    Zone::Mobile* self = mobileOf(session, zone);
    if (!self) return;
    for (const auto& [id, other] : zone->mobiles()) {
        if (other.target)
            session.send(buildTargetSync(id, wire(other.position.x), wire(other.position.y), wire(other.target->x),
                                         wire(other.target->y)));
        else if (id != self->id && other.angle != Zone::STOP)
            session.send(buildAngleSync(id, wire(other.position.x), wire(other.position.y), other.angle));
    }
}

void Worlds::leave(ClientSession& session) {
    auto it = present_.find(session.number());
    if (it == present_.end()) return;
    // Copied first, because erasing makes the iterator invalid.
    Presence presence = it->second;
    present_.erase(it);
    if (Zone* zone = this->zone(presence.zone)) zone->remove(presence.mobile);
    MsgNyx gone = buildRemoveMobile(presence.mobile);
    forEachIn(presence.zone, session.number(), [&](ClientSession& s) { s.send(gone); });
}

// The server walks the player itself; what the client says of its position
// is only compared, and corrected when it strays too far.
void Worlds::sync(ClientSession& session, const PlayerSync& request) {
    // With a NaN the distance below would be NaN too, and the comparison with TOLERANCE would be
    // false, so no correction would be sent.
    if (!std::isfinite(request.x) || !std::isfinite(request.y)) {
        worldLog()->warn("client {}: position that is not a number, ignored", session.number());
        return;
    }
    Zone* zone = nullptr;
    Zone::Mobile* mobile = mobileOf(session, zone);
    if (!mobile) {
        worldLog()->warn("client {}: movement with no mobile in a zone, ignored", session.number());
        return;
    }
    std::uint8_t angle = normalisedAngle(request.angle);
    // With the server at (130, 140), a client claiming (100, 100) is 50 units off and left alone;
    // one claiming (70, 60) is 100 off and corrected.
    double off = std::hypot(request.x - mobile->position.x, request.y - mobile->position.y);
    if (off > TOLERANCE) {
        worldLog()->debug("client {}: {} units off, corrected", session.number(), off);
        session.send(buildPositionCorrection(mobile->id, wire(mobile->position.x), wire(mobile->position.y), true));
    }
    zone->walk(mobile->id, angle);
    // The others get the server's position, not the one the client claimed.
    MsgNyx relay = buildAngleSync(mobile->id, wire(mobile->position.x), wire(mobile->position.y), angle);
    forEachIn(zone->id(), session.number(), [&](ClientSession& s) { s.send(relay); });
}

void Worlds::face(ClientSession& session, bool right) {
    Zone* zone = nullptr;
    Zone::Mobile* mobile = mobileOf(session, zone);
    if (!mobile) return;
    mobile->facingRight = right;
    MsgNyx relay = buildFacing(mobile->id, right);
    forEachIn(zone->id(), session.number(), [&](ClientSession& s) { s.send(relay); });
}

void Worlds::tick() {
    for (auto& [id, zone] : zones_) {
        const auto& trips = zone.tick();
        if (trips.empty()) continue;
        std::vector<MsgNyx> messages;
        messages.reserve(trips.size());
        for (const auto& t : trips)
            messages.push_back(buildTargetSync(t.id, wire(t.from.x), wire(t.from.y), wire(t.to.x), wire(t.to.y)));
        // A tick has no sender to leave out; 0 works as long as no session carries that number.
        forEachIn(id, 0, [&](ClientSession& s) {
            for (const auto& m : messages) s.send(m);
        });
    }
}
