#include "server/http/StartData.h"

#include "corvelle/reseau/MsgNyx.h"
#include "server/app/Deflate.h"
#include "server/protocol/Codes.h"

std::string emptyStartDataFile() {
    ChaineOctet lists;
    lists.e8(0);   // animations
    lists.e16(0);  // effects
    lists.e16(0);  // monsters
    lists.e16(0);  // sounds
    lists.e16(0);  // clothing
    auto packed = deflateBytes(lists.octets());
    auto file = MsgNyx::nv(codes::START_DATA);
    file.e32(packed.size()).eOctets(packed);
    auto bytes = file.octets();
    return {bytes.begin(), bytes.end()};
}
