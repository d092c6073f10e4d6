/*
 * Packs the clip content's cached clips into one message shared by all callers.
 */
#include "server/protocol/ClipReplies.h"

#include "corvelle/donnees/DonneesInitialisation.h"
#include "server/protocol/Codes.h"
#include "tools/content/rig/GameContent.h"

const MsgNyx& clipCacheMessage() {
    // The first call builds it; later calls return the same object.
    static const MsgNyx message = [] {
        auto m = MsgNyx::nv(codes::CLIP_CACHE);
        CachePicto::ecrire(m, rig::cachedClips());
        return m;
    }();
    return message;
}
