/*
 * Decodes the bodies of profile, title and pet requests, leaving the values unchecked for the
 * caller.
 */
#include "server/protocol/ProfileRequests.h"

#include "corvelle/reseau/MsgNyx.h"

std::string readProfileRequest(MsgNyx& body) { return body.lChaine(); }

bool readMakeUp(MsgNyx& body) { return body.lBool(); }

std::uint16_t readTitleChoice(MsgNyx& body) { return body.l16(); }

std::uint16_t readPetCall(MsgNyx& body) { return body.l16(); }

PetRename readPetRename(MsgNyx& body) {
    PetRename r;
    // The identifier precedes the name, so it must be read first.
    r.pet = body.l16();
    r.name = body.lChaine();
    return r;
}
