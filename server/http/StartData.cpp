/*
 * Builds the start data from the animation index, the sound index and the clip content, then
 * serialises it as one message held in a string.
 */
#include "server/http/StartData.h"

#include "corvelle/donnees/DonneesInitialisation.h"
#include "corvelle/reseau/MsgNyx.h"
#include "server/protocol/Codes.h"
#include "server/world/StartIndexes.h"
#include "tools/content/rig/GameContent.h"

DonneesInitialisation startData() {
    DonneesInitialisation data;
    // Entries are stored by id: a repeated id keeps the last name.
    for (const auto& a : animationIndex()) data.indexAnimation[a.id] = std::string(a.name);
    for (const auto& s : soundIndex()) data.indexSon[s.id] = std::string(s.name);
    rig::fillStartData(data);
    return data;
}

std::string startDataFile() {
    auto file = MsgNyx::nv(codes::START_DATA);
    startData().ecrire(file);
    auto bytes = file.octets();
    // Copied by range, so zero bytes stay in the string.
    return {bytes.begin(), bytes.end()};
}
