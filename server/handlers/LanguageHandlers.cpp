#include "corvelle/reseau/MsgNyx.h"
#include "server/app/Log.h"
#include "server/game/ClientSession.h"
#include "server/handlers/Handlers.h"
#include "server/protocol/Codes.h"
#include "server/protocol/Dispatcher.h"
#include "server/protocol/LanguageReplies.h"
#include "server/protocol/LanguageRequests.h"

namespace {

// The client sends its default language here; the decision keeps the one it
// announced in the handshake when this server has translations for it.
void onLanguageRequest(ClientSession& session, MsgNyx& body) {
    readLanguageCode(body);
    session.send(buildLanguageDecision(session.language()));
}

void onLanguageList(ClientSession& session, MsgNyx&) {
    session.send(buildLanguageList(session.language(), serverLanguages()));
}

// An unknown choice is answered with the language in use, which the client keeps.
void onLanguageChoice(ClientSession& session, MsgNyx& body) {
    auto code = readLanguageCode(body);
    if (const LanguageInfo* language = findLanguage(code))
        session.setLanguage(*language);
    else
        server_log::get("net")->info("client {} chose unknown language '{}'", session.number(), code);
    session.send(buildLanguageChosen(session.language()));
}

}  // namespace

void registerLanguageHandlers(Dispatcher& dispatcher, ServerContext&) {
    dispatcher.add(codes::LANGUAGE_REQUEST, Needs::Handshake, onLanguageRequest);
    dispatcher.add(codes::LANGUAGE_LIST_REQUEST, Needs::Handshake, onLanguageList);
    dispatcher.add(codes::LANGUAGE_CHOICE, Needs::Handshake, onLanguageChoice);
}
