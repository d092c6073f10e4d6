/*
 * Takes the next string of the body as the language code.
 */
#include "server/protocol/LanguageRequests.h"

#include "corvelle/reseau/MsgNyx.h"

std::string readLanguageCode(MsgNyx& body) { return body.lChaine(); }
