// One client frame as the server receives it: split, then its message read by
// the decoder of its code, as the handlers read it. Texts then go through the
// chat and name rules, whose results must hold no control character and stay
// within their length.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "corvelle/reseau/MsgNyx.h"
#include "server/accounts/NameRules.h"
#include "server/game/ServerContext.h"
#include "server/handlers/ChatText.h"
#include "server/i18n/Languages.h"
#include "server/protocol/AuthRequests.h"
#include "server/protocol/ChatRequests.h"
#include "server/protocol/Codes.h"
#include "server/protocol/Framing.h"
#include "server/protocol/KnownCodes.h"
#include "server/protocol/LanguageRequests.h"
#include "server/protocol/SessionRequests.h"

namespace {

void checkLine(const std::string& text) {
    std::string line = cutToCharacters(withoutControlCharacters(text), MAX_CHAT_LENGTH);
    if (hasControlCharacter(line) || characterCount(line) > MAX_CHAT_LENGTH) std::abort();
}

void checkName(const std::string& text) {
    std::string name = trimmed(nameWithoutTag(text));
    if (isValidPlayerName(name) && hasControlCharacter(name)) std::abort();
}

void decode(std::uint16_t code, MsgNyx& body) {
    switch (code) {
        case codes::HANDSHAKE: findLanguage(readHandshake(body).language); break;
        case codes::PONG: readPong(body); break;
        case codes::LOGIN: checkName(readLogin(body).name); break;
        case codes::CREATE_ACCOUNT: checkName(readCreateAccount(body).name); break;
        case codes::LANGUAGE_REQUEST:
        case codes::LANGUAGE_CHOICE: findLanguage(readLanguageCode(body)); break;
        case codes::CHAT: checkLine(readChat(body)); break;
        case codes::STAFF_CHAT: checkLine(readStaffChat(body).text); break;
        case codes::COMMAND: checkLine(readCommand(body)); break;
        case codes::ROOM_CHANGE: hasControlCharacter(trimmed(readRoomChange(body).name)); break;
        case codes::STATISTICS_SUBSCRIPTION: body.lBool(); break;
        default: findUnhandledCode(code); break;  // handled without a body, or dropped
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > MAX_CLIENT_FRAME) return 0;  // closed before it is split
    FrameResult result = splitClientFrame({data, size});
    if (!result.ok) return 0;
    MsgNyx message(std::vector<std::uint8_t>(result.frame.payload.begin(), result.frame.payload.end()));
    try {
        decode(message.l16(), message);
    } catch (const std::exception&) {
        // A malformed message is refused by the dispatcher's caller.
    }
    return 0;
}
