/*
 * Builds the start data in memory: the lists are written one after another, compressed as a block,
 * and wrapped in a message.
 */
#include "server/http/StartData.h"

#include "corvelle/reseau/MsgNyx.h"
#include "server/app/Deflate.h"
#include "server/protocol/Codes.h"
#include "server/world/StartIndexes.h"

std::string startDataFile() {
    ChaineOctet lists;
    auto animations = animationIndex();
    lists.e8(animations.size());
    for (const auto& a : animations) lists.e8(a.id).eChaine(a.name);
    // An empty list still writes its zero count, so the following lists keep their place.
    lists.e16(0);  // effects
    lists.e16(0);  // monsters
    auto sounds = soundIndex();
    lists.e16(sounds.size());
    for (const auto& s : sounds) lists.e16(s.id).eChaine(s.name);
    lists.e16(0);  // clothing
    auto packed = deflateBytes(lists.octets());
    auto file = MsgNyx::nv(codes::START_DATA);
    file.e32(packed.size()).eOctets(packed);
    auto bytes = file.octets();
    return {bytes.begin(), bytes.end()};
}
