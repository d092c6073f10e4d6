/*
 * Connects several clients to one server and checks what a chat line, a command or a room change
 * brings to the sender and to the other players. Requests go out as messages, and the answers come
 * back as chat lines, room messages or notices identified by their text key. Where a line must not
 * arrive, the tests send another one after it and check that this is the next line received.
 * Several tests log in staff, whose lines are not throttled, so that they can send lines back to
 * back.
 */
#include <gtest/gtest.h>

#include "GameClient.h"
#include "server/protocol/Codes.h"
#include "support/ServerProcess.h"

namespace {

const std::vector<std::string> STAFF{"--account", "Admin:hunter2:admin", "--account", "Mod:modpass:moderateur"};

struct ChatLine {
    std::int32_t playerCode;
    std::string author;
    std::uint8_t community;
    std::string text;
};

// The fields must be read in the order they have in the message, because each read moves on to the
// next one.
ChatLine awaitChat(GameClient& client) {
    MsgNyx m = client.receiveCode(codes::CHAT);
    ChatLine line;
    line.playerCode = m.l32s();
    line.author = m.lChaine();
    line.community = m.l8();
    line.text = m.lChaine();
    return line;
}

// Two guests with different languages, Alice with the default greeting and Bruno with French.
// Alice logs in first, and the answer to "who" lists the names in that order.
struct Players {
    explicit Players(const ServerProcess& server) : a(server.wsPort()), b(server.wsPort()) {
        a.greet();
        b.greet("fr");
        replyA = a.logIn("Alice", "");
        replyB = b.logIn("Bruno", "");
    }
    GameClient a, b;
    LoginReply replyA, replyB;
};

TEST(Chat, LineReachesEveryPlayerIncludingTheSender) {
    ServerProcess server;
    Players p(server);
    // The entities and the accented letter must come back exactly as sent, neither decoded nor
    // escaped a second time. Bruno greeted in French but receives the line too, marked with the
    // sender's community.
    p.a.send(request::text(codes::CHAT, "hello &lt;all&gt; é"));
    for (GameClient* client : {&p.a, &p.b}) {
        ChatLine line = awaitChat(*client);
        EXPECT_EQ(line.playerCode, p.replyA.playerCode);
        EXPECT_EQ(line.author, p.replyA.name);
        EXPECT_EQ(line.community, 0);
        EXPECT_EQ(line.text, "hello &lt;all&gt; é");
    }
}

TEST(Chat, LimitsOnLengthEmptinessAndRate) {
    ServerProcess server;
    Players p(server);
    std::string longLine;
    for (int i = 0; i < 250; ++i) longLine += "é";
    // The blank line is dropped: the first line Bruno receives is the long one. It does not count
    // for the rate limit either, or the long line right after it would be refused.
    p.a.send(request::text(codes::CHAT, "   "));
    p.a.send(request::text(codes::CHAT, longLine));
    ChatLine line = awaitChat(p.b);
    // Each "é" takes two bytes in UTF-8, so 250 of them are 500 bytes and the limit of 200
    // characters falls at byte 400. Cutting at 200 bytes would leave 100 characters.
    EXPECT_EQ(line.text, longLine.substr(0, 400)) << "cut to 200 characters, not bytes";

    p.a.send(request::text(codes::CHAT, "too soon"));
    EXPECT_EQ(p.a.awaitNotice().text, "$chat.doucement");
}

TEST(Chat, StaffAreNotThrottledAndHaveTheirChannel) {
    ServerProcess server(STAFF);
    GameClient mod(server.wsPort());
    mod.greet();
    ASSERT_FALSE(mod.logIn("Mod", "modpass").error);
    GameClient guest(server.wsPort());
    guest.greet();
    ASSERT_FALSE(guest.logIn("Guest", "").error);

    mod.send(request::text(codes::CHAT, "one"));
    // Sent right behind the first line, which for an ordinary player brings the "$chat.doucement"
    // notice.
    mod.send(request::text(codes::CHAT, "two"));
    EXPECT_EQ(awaitChat(guest).text, "one");
    EXPECT_EQ(awaitChat(guest).text, "two");

    mod.send(request::staffChat(1, "staff only"));
    // The guest can read this channel, but its own attempt to write there is answered below with
    // the missing right.
    MsgNyx staff = guest.receiveCode(codes::STAFF_CHAT);
    EXPECT_EQ(staff.l8(), 1);
    // The digits of the tag are not known in advance, so just the start of the name is compared.
    EXPECT_EQ(staff.lChaine().rfind("Mod#", 0), 0u);
    EXPECT_EQ(staff.lChaine(), "staff only");

    guest.send(request::staffChat(1, "me too"));
    EXPECT_EQ(guest.awaitNotice().text, "$commande.droitManquant");
}

struct CommandCase {
    std::string line;
    std::string notice;
    std::vector<std::string> parameters;
};

TEST(Chat, CommandAnswers) {
    ServerProcess server;
    Players p(server);
    // An unknown command is told apart from one the player may not use. The notice repeats the
    // command word as typed, so "SHUTDOWN" is recognised in capitals and comes back in capitals.
    // The answer to "who" gives the count first, then the full names joined by commas.
    const CommandCase cases[] = {
        {"frobnicate now", "$commande.inconnue", {"frobnicate"}},
        {"kick Bruno spam", "$commande.droitManquant", {"kick"}},
        {"SHUTDOWN 5", "$commande.droitManquant", {"SHUTDOWN"}},
        {"who", "$commande.qui", {"2", p.replyA.name + ", " + p.replyB.name}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        p.a.send(request::text(codes::COMMAND, c.line));
        Notice notice = p.a.awaitNotice();
        EXPECT_EQ(notice.text, c.notice);
        EXPECT_EQ(notice.parameters, c.parameters);
    }
}

// The first byte tells an official room (100) from an ordinary one (0xFF). The caller has to keep
// the flag in step with the asterisk that starts an official name.
MsgNyx roomChange(std::string_view name, bool official) {
    auto m = MsgNyx::nv(codes::ROOM_CHANGE);
    m.e8(official ? 100 : 0xFF).eChaine(name).eBool(false);
    return m;
}

struct RoomCase {
    std::string name;
    std::string notice;         // answered with this notice
    std::string room;           // and this room after (5, 21), when not empty
    bool official = false;
};

// Who may open which room, and what each player is told.
TEST(Chat, RoomChanges) {
    ServerProcess server(STAFF);
    GameClient mod(server.wsPort());
    mod.greet();
    ASSERT_FALSE(mod.logIn("Mod", "modpass").error);
    Players p(server);

    // The row of 25 letters and the row of 24 characters mark the two sides of the length limit.
    // The second is 26 bytes long, so it would be refused if bytes were counted. Spaces around a
    // name are trimmed, which turns "  Terrier " into "Terrier" and leaves nothing of the first
    // row.
    const RoomCase cases[] = {
        {"   ", "$chat.salonInvalide", ""},
        {"*", "$chat.salonInvalide", ""},
        {"line\nbreak", "$chat.salonInvalide", ""},
        {std::string(25, 'r'), "$chat.salonInvalide", ""},
        {"*Event", "$chat.salonOfficielInconnu", ""},
        {"  Terrier ", "$chat.salon", "Terrier"},
        {std::string(12, 'e') + "\xC3\xA9\xC3\xA9" + std::string(10, 'e'), "$chat.salon",
         std::string(12, 'e') + "\xC3\xA9\xC3\xA9" + std::string(10, 'e')},  // 24 characters, 26 bytes
        {"*burrowlark", "$chat.salon", "*burrowlark", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p.a.send(roomChange(c.name, c.name.starts_with('*')));
        // A refused change is answered by the notice alone. An accepted one sends the room message
        // first and then the notice.
        if (!c.room.empty()) {
            MsgNyx room = p.a.receiveCode(codes::ROOM);
            EXPECT_EQ(room.lBool(), c.official);
            EXPECT_EQ(room.lChaine(), c.room);
        }
        EXPECT_EQ(p.a.awaitNotice().text, c.notice);
    }

    // Staff open an official room; players may follow while it is in use.
    mod.send(roomChange("*Event", true));
    EXPECT_EQ(mod.receiveCode(codes::ROOM).lBool(), true);
    // The name differs in case from the one the moderator opened, and the chat line below proves
    // that both players are in the same room. Earlier the same name was refused to Alice, because
    // nobody had opened it.
    p.b.send(roomChange("*event", true));
    EXPECT_EQ(p.b.awaitNotice().text, "$chat.salon");
    mod.send(request::text(codes::CHAT, "welcome to the event"));
    EXPECT_EQ(awaitChat(p.b).text, "welcome to the event");
    p.a.send(request::text(codes::CHAT, "anyone?"));  // Alice is elsewhere
    mod.send(request::text(codes::CHAT, "second line"));
    // Had Alice's line crossed into this room, it could be the one read here in place of the
    // moderator's.
    EXPECT_EQ(awaitChat(p.b).text, "second line");
}

TEST(Chat, KickClosesTheTargetWithTheReason) {
    ServerProcess server(STAFF);
    GameClient admin(server.wsPort());
    admin.greet();
    ASSERT_FALSE(admin.logIn("Admin", "hunter2").error);
    GameClient target(server.wsPort());
    target.greet();
    LoginReply victim = target.logIn("Rowdy", "");

    // The first word after the command is the player and the rest is the reason. With no such
    // player online, the answer is a notice and nobody is closed.
    admin.send(request::text(codes::COMMAND, "kick nobody spam"));
    EXPECT_EQ(admin.awaitNotice().text, "$commande.joueurIntrouvable");
    // The target is found without its tag and whatever the case, while the final notice names it
    // in full.
    admin.send(request::text(codes::COMMAND, "kick rowdy please be nice"));
    auto closed = target.waitClosed();
    EXPECT_EQ(closed.reason, "please be nice");
    Notice done = admin.awaitNotice();
    EXPECT_EQ(done.text, "$commande.expulse");
    EXPECT_EQ(done.parameters, std::vector<std::string>{victim.name});
}

TEST(Chat, AnnouncedShutdownClosesEveryoneAndStopsTheServer) {
    ServerProcess server(STAFF);
    GameClient admin(server.wsPort());
    admin.greet();
    ASSERT_FALSE(admin.logIn("Admin", "hunter2").error);
    GameClient player(server.wsPort());
    player.greet();
    ASSERT_FALSE(player.logIn("Player", "").error);

    // A delay that is not a number gives the usage notice, and the server keeps running.
    admin.send(request::text(codes::COMMAND, "shutdown soon"));
    EXPECT_EQ(admin.awaitNotice().text, "$commande.usage");
    admin.send(request::text(codes::COMMAND, "shutdown 1"));
    for (GameClient* client : {&admin, &player}) {
        // The delay is typed in seconds and announced in milliseconds, so 1 becomes 1000. The
        // notice must reach both clients before their connections close.
        EXPECT_EQ(client->receiveCode(codes::SHUTDOWN_NOTICE).l32s(), 1000);
        EXPECT_FALSE(client->waitClosed().reason.empty());
    }
    EXPECT_EQ(server.waitExit(std::chrono::seconds(10)), 0);
}

struct RawLineCase {
    std::string name;
    std::string bytes;     // the text field as sent, not necessarily UTF-8
    std::string expected;  // what the others receive
};

// Writes the length in bytes and then the bytes untouched, so a test can send text that is not
// valid UTF-8. The view keeps its own length, which lets a NUL byte inside the text through.
MsgNyx rawChat(std::string_view bytes) {
    auto m = MsgNyx::nv(codes::CHAT);
    m.e16(bytes.size()).eOctets({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    return m;
}

// Invalid UTF-8 that the lenient decoding turns into control characters must
// not reach other players as such.
TEST(Chat, ControlCharactersAreStrippedFromRawLines) {
    ServerProcess server(STAFF);
    GameClient mod(server.wsPort());  // staff: not throttled
    mod.greet();
    ASSERT_FALSE(mod.logIn("Mod", "modpass").error);
    GameClient guest(server.wsPort());
    guest.greet();
    ASSERT_FALSE(guest.logIn("Guest", "").error);

    // Some literals are split because a hex escape takes in the hex digits that follow it: "\x80b"
    // would be read as one escape. The text with a plain NUL needs its length spelled out, or it
    // would end at the NUL. In the escape sequence only the ESC byte is removed, so "[31m" stays
    // as ordinary text.
    const RawLineCase cases[] = {
        {"overlong NUL", "a\xC0\x80" "b", "ab"},
        {"plain NUL", std::string("a\0b", 3), "ab"},
        {"escape sequence", "x\x1B[31my", "x[31my"},
        {"line breaks and tab", "one\r\ntwo\tthree", "onetwothree"},
        {"C1 control", "c\xC2\x85" "d", "cd"},
        {"DEL", "e\x7F" "f", "ef"},
        {"valid UTF-8 kept", "caf\xC3\xA9", "caf\xC3\xA9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mod.send(rawChat(c.bytes));
        EXPECT_EQ(awaitChat(guest).text, c.expected);
    }

    SCOPED_TRACE("a line of control characters only is not sent");
    mod.send(rawChat(std::string("\0\x01\xC0\x80", 4)));
    mod.send(rawChat("after"));
    // The four bytes sent first strip down to nothing. If an empty line had been passed on, it
    // would be read here instead of "after".
    EXPECT_EQ(awaitChat(guest).text, "after");
}

}  // namespace
