/*
 * Decodes the bodies of the world requests; the reads consume the body in wire order.
 */
#include "server/protocol/WorldRequests.h"

#include "corvelle/reseau/MsgNyx.h"

PlayerSync readPlayerSync(MsgNyx& body) {
    PlayerSync sync;
    sync.x = body.lFloat();
    sync.y = body.lFloat();
    sync.angle = body.l8();
    return sync;
}

bool readFacing(MsgNyx& body) { return body.lBool(); }
