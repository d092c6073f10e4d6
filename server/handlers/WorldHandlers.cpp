/*
 * Registers the two world messages, open only to logged-in players, with handlers that decode the
 * body and pass the result to `context.worlds`.
 */
#include "corvelle/reseau/MsgNyx.h"
#include "server/game/ServerContext.h"
#include "server/game/Worlds.h"
#include "server/handlers/Handlers.h"
#include "server/protocol/Codes.h"
#include "server/protocol/Dispatcher.h"
#include "server/protocol/WorldRequests.h"

void registerWorldHandlers(Dispatcher& dispatcher, ServerContext& context) {
    // The stored handler captures `context` by reference, so the context must outlive the
    // dispatcher's use of it.
    dispatcher.add(codes::PLAYER_SYNC, Needs::Login,
                   [&](ClientSession& s, MsgNyx& b) { context.worlds.sync(s, readPlayerSync(b)); });
    dispatcher.add(codes::PLAYER_FACING, Needs::Login,
                   [&](ClientSession& s, MsgNyx& b) { context.worlds.face(s, readFacing(b)); });
}
