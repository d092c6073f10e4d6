/*
 * Decodes login and account creation bodies by consuming their fields in wire order, so values
 * that are not kept must still be read to reach the next one.
 */
#include "server/protocol/AuthRequests.h"

#include "corvelle/reseau/MsgNyx.h"

LoginRequest readLogin(MsgNyx& body) {
    LoginRequest r;
    r.name = body.lChaine();
    r.password = body.lChaine();
    body.lChaine();  // "-"
    body.lChaine();
    body.l32s();
    r.kind = body.l8();
    body.lChaine();
    return r;
}

CreateAccountRequest readCreateAccount(MsgNyx& body) {
    CreateAccountRequest r;
    r.name = body.lChaine();
    r.password = body.lChaine();
    r.mail = body.lChaine();
    r.captcha = body.lChaine();
    body.lChaine();
    body.lChaine();
    return r;
}
