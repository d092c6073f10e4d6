/*
 * Decodes the handshake and pong bodies; the handshake has more fields than are kept, and the
 * others are read only to reach those behind them.
 */
#include "server/protocol/SessionRequests.h"

#include "corvelle/reseau/MsgNyx.h"

Handshake readHandshake(MsgNyx& body) {
    Handshake h;
    h.protocol = body.l16();
    h.language = body.lChaine();
    body.lChaine();  // "-"
    body.lChaine();  // "js"
    h.userAgent = body.lChaine();
    body.l32s();
    body.lChaine();
    body.lChaine();
    body.lChaine();
    body.l32s();
    body.l32s();
    h.game = body.lChaine();
    h.version = body.lChaine();
    h.room = body.lChaine();
    return h;
}

std::int8_t readPong(MsgNyx& body) { return body.l8s(); }
