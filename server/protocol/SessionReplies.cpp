/*
 * Builds the messages about the session itself: welcome, ping, shutdown notice, desktop presence
 * and the statistics panel. Each builder writes its arguments into a new message, and the order of
 * those writes, not that of the struct members, fixes the layout.
 */
#include "server/protocol/SessionReplies.h"

#include "server/protocol/Codes.h"

MsgNyx buildWelcome(std::int32_t playerCount, std::string_view defaultLanguage, std::string_view country) {
    auto m = MsgNyx::nv(codes::WELCOME);
    m.e32(playerCount).eChaine(defaultLanguage).eChaine(country);
    return m;
}

// The client's answer comes back under the same (28, 6) and is read by readPong, also as a signed
// byte.
MsgNyx buildPing(std::int8_t code) {
    auto m = MsgNyx::nv(codes::PING);
    m.e8(code);
    return m;
}

MsgNyx buildShutdownNotice(std::int32_t milliseconds) {
    auto m = MsgNyx::nv(codes::SHUTDOWN_NOTICE);
    m.e32(milliseconds);
    return m;
}

MsgNyx buildPresence(const Presence& p) {
    auto m = MsgNyx::nv(codes::PRESENCE);
    m.eChaine(p.details).eChaine(p.state).eChaine(p.largeText).eChaine(p.smallText).eChaine(p.partyId);
    m.e32(p.partySize).e32(p.partyMax).eChaine(p.joinSecret);
    return m;
}

MsgNyx buildServerStatistic(const ServerStatistic& s) {
    auto m = MsgNyx::nv(codes::SERVER_STATISTIC);
    m.eChaine(s.name).eChaine(s.label).e32(s.colour).e32(s.value).e32(s.labelValue);
    return m;
}

MsgNyx buildServerCurve(const ServerCurvePoint& p) {
    auto m = MsgNyx::nv(codes::SERVER_CURVE);
    m.eChaine(p.name).e32(p.colour).e32(p.value);
    return m;
}
