/*
 * Builds the world messages the server sends. A builder opens a MsgNyx with its code, appends its
 * fields in wire order and returns it by value. Records such as the world or a sector write
 * themselves through their own ecrire, so their layout is not repeated here. Nothing is kept
 * between calls.
 */
#include "server/protocol/WorldReplies.h"

#include <algorithm>

#include "corvelle/donnees/DonneeCreationMobile.h"
#include "corvelle/donnees/DonneeMonde.h"
#include "corvelle/donnees/DonneeOptionMonde.h"
#include "corvelle/donnees/DonneeSecteur.h"
#include "server/protocol/Codes.h"

MsgNyx buildLoadingStep() { return MsgNyx::nv(codes::LOADING_STEP); }

MsgNyx buildWorld(const DonneeMonde& world) {
    auto m = MsgNyx::nv(codes::WORLD);
    world.ecrire(m);
    return m;
}

MsgNyx buildWorldOptions(const DonneeOptionMonde& options) {
    auto m = MsgNyx::nv(codes::WORLD_OPTIONS);
    options.ecrire(m);
    return m;
}

MsgNyx buildSectorData(const DonneeSecteur& sector) {
    auto m = MsgNyx::nv(codes::SECTOR_DATA);
    sector.ecrire(m);
    return m;
}

MsgNyx buildNewMobile(bool local, const DonneeCreationMobile& mobile) {
    auto m = MsgNyx::nv(codes::NEW_MOBILE);
    // The flag goes before the record, as it does for an entry of buildMobileList.
    m.eBool(local);
    mobile.ecrire(m);
    return m;
}

MsgNyx buildMobileList(const std::vector<DonneeCreationMobile>& others) {
    auto m = MsgNyx::nv(codes::MOBILE_LIST);
    // A 16-bit count: a crowd beyond it is shown in part rather than not at all.
    const std::size_t n = std::min<std::size_t>(others.size(), 65535);
    // The count precedes the entries and must equal what the loop writes: with 70000 mobiles both
    // are 65535, and the last 4465 are left out.
    m.e16(n);
    for (std::size_t i = 0; i < n; ++i) {
        m.eBool(false);
        others[i].ecrire(m);
    }
    return m;
}

MsgNyx buildRemoveMobile(std::int32_t id) {
    auto m = MsgNyx::nv(codes::REMOVE_MOBILE);
    m.e32(id);
    return m;
}

MsgNyx buildPositionCorrection(std::int32_t id, float x, float y, bool snap) {
    auto m = MsgNyx::nv(codes::POSITION_CORRECTION);
    // The chain runs left to right, so this is also the field order on the wire.
    m.e32(id).eFloat(x).eFloat(y).eBool(snap);
    return m;
}

MsgNyx buildAngleSync(std::int32_t id, float x, float y, std::uint8_t angle) {
    auto m = MsgNyx::nv(codes::ANGLE_SYNC);
    m.e32(id).eFloat(x).eFloat(y).e8(angle);
    return m;
}

MsgNyx buildTargetSync(std::int32_t id, float x, float y, float targetX, float targetY) {
    auto m = MsgNyx::nv(codes::TARGET_SYNC);
    m.e32(id).eFloat(x).eFloat(y).eFloat(targetX).eFloat(targetY);
    return m;
}

MsgNyx buildFacing(std::int32_t id, bool right) {
    auto m = MsgNyx::nv(codes::FACING_RIGHT);
    m.e32(id).eBool(right);
    return m;
}
