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

ChatLine awaitChat(GameClient& client) {
    MsgNyx m = client.receiveCode(codes::CHAT);
    ChatLine line;
    line.playerCode = m.l32s();
    line.author = m.lChaine();
    line.community = m.l8();
    line.text = m.lChaine();
    return line;
}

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
    p.a.send(request::text(codes::CHAT, "   "));
    p.a.send(request::text(codes::CHAT, longLine));
    ChatLine line = awaitChat(p.b);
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
    mod.send(request::text(codes::CHAT, "two"));
    EXPECT_EQ(awaitChat(guest).text, "one");
    EXPECT_EQ(awaitChat(guest).text, "two");

    mod.send(request::staffChat(1, "staff only"));
    MsgNyx staff = guest.receiveCode(codes::STAFF_CHAT);
    EXPECT_EQ(staff.l8(), 1);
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

TEST(Chat, KickClosesTheTargetWithTheReason) {
    ServerProcess server(STAFF);
    GameClient admin(server.wsPort());
    admin.greet();
    ASSERT_FALSE(admin.logIn("Admin", "hunter2").error);
    GameClient target(server.wsPort());
    target.greet();
    LoginReply victim = target.logIn("Rowdy", "");

    admin.send(request::text(codes::COMMAND, "kick nobody spam"));
    EXPECT_EQ(admin.awaitNotice().text, "$commande.joueurIntrouvable");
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

    admin.send(request::text(codes::COMMAND, "shutdown soon"));
    EXPECT_EQ(admin.awaitNotice().text, "$commande.usage");
    admin.send(request::text(codes::COMMAND, "shutdown 1"));
    for (GameClient* client : {&admin, &player}) {
        EXPECT_EQ(client->receiveCode(codes::SHUTDOWN_NOTICE).l32s(), 1000);
        EXPECT_FALSE(client->waitClosed().reason.empty());
    }
    EXPECT_EQ(server.waitExit(std::chrono::seconds(10)), 0);
}

}  // namespace
