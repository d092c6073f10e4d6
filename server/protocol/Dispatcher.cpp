/*
 * Routes a message to its handler after checking what the sender has already done. Handlers are
 * registered with add; dispatch then reports how far the message got and leaves the reaction to
 * its caller.
 */
#include "server/protocol/Dispatcher.h"

#include <stdexcept>

#include "corvelle/reseau/MsgNyx.h"
#include "server/game/ClientSession.h"
#include "server/protocol/Codes.h"
#include "server/protocol/KnownCodes.h"

void Dispatcher::add(std::uint16_t code, Needs needs, Handler handler) {
    // emplace keeps an existing entry, so the first handler is still in place when this throws.
    if (!table_.emplace(code, Entry{needs, std::move(handler)}).second)
        throw std::logic_error("two handlers for " + MsgNyx::libelleCode(code));
}

Dispatcher::Outcome Dispatcher::dispatch(std::uint16_t code, ClientSession& session, MsgNyx& body) const {
    auto it = table_.find(code);
    bool known = it != table_.end() || findUnhandledCode(code);
    if (!known) return Outcome::Unknown;
    // A listed code without a handler counts as needing a login, so an earlier sender gets
    // NoHandshake or NotLoggedIn rather than Unhandled.
    Needs needs = it != table_.end() ? it->second.needs : Needs::Login;
    if (needs != Needs::Nothing && !session.handshake()) return Outcome::NoHandshake;
    if (needs == Needs::Login && !session.player()) return Outcome::NotLoggedIn;
    if (it == table_.end()) return Outcome::Unhandled;
    it->second.handler(session, body);
    return Outcome::Handled;
}
