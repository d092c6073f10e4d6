#include "corvelle/reseau/MsgNyx.h"
#include "server/game/ClientSession.h"
#include "server/handlers/Handlers.h"
#include "server/protocol/Codes.h"
#include "server/protocol/Dispatcher.h"

namespace {

// The panel subscribes when it opens and unsubscribes when it closes; the
// figures (message load, player count) say nothing about anyone in particular.
void onSubscription(ClientSession& session, MsgNyx& body) { session.statistics() = body.lBool(); }

}  // namespace

void registerStatisticsHandlers(Dispatcher& dispatcher, ServerContext&) {
    dispatcher.add(codes::STATISTICS_SUBSCRIPTION, Needs::Login, onSubscription);
}
