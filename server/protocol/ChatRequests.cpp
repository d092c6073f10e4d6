/*
 * Decodes chat, command and room change bodies; each reader advances the body it is given, so it
 * runs once per message and follows the field order.
 */
#include "server/protocol/ChatRequests.h"

#include "corvelle/reseau/MsgNyx.h"

std::string readChat(MsgNyx& body) { return body.lChaine(); }

StaffChatRequest readStaffChat(MsgNyx& body) {
    StaffChatRequest r;
    r.type = body.l8();
    r.text = body.lChaine();
    return r;
}

std::string readCommand(MsgNyx& body) { return body.lChaine(); }

RoomChangeRequest readRoomChange(MsgNyx& body) {
    RoomChangeRequest r;
    r.community = body.l8();
    r.name = body.lChaine();
    r.automatic = body.lBool();
    return r;
}
