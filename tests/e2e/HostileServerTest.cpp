// The real executable against a game server that misbehaves: through bad and
// huge messages it keeps answering pings, logs a line for each bad one and
// stays up until the server says goodbye.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "GameRun.h"
#include "corvelle/reseau/MsgNyx.h"
#include "support/ScriptedPeer.h"
#include "support/ServerProcess.h"

namespace {

using Frame = ScriptedPeer::Frame;
using namespace std::chrono_literals;

Frame envoi(const MsgNyx& m) {
    ChaineOctet c;
    c.eDynNS(static_cast<std::uint32_t>(m.taille())).eChaineOctet(m);
    return {c.octets().begin(), c.octets().end()};
}

// The next frame from the client that `wanted` accepts, skipping the others.
bool await(ScriptedPeer& peer, const std::function<bool(const Frame&)>& wanted, std::chrono::seconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        while (auto f = peer.poll())
            if (wanted(*f)) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

bool pingAnswered(ScriptedPeer& peer, std::uint8_t code) {
    MsgNyx ping = MsgNyx::nv(0x1C06);
    ping.e8(code);
    peer.send(envoi(ping));
    return await(
        peer, [&](const Frame& f) { return f.size() == 5 && f[2] == 0x1C && f[3] == 0x06 && f[4] == code; }, 60s);
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(HostileServer, BadAndHugeMessagesLeaveTheClientAnswering) {
    ServerProcess content;  // pictures, translations and the start data
    ScriptedPeer peer;
    GameRun game({.script = "wait-text \"hostile run over\" 600\n",
                  .server = peer.address(),
                  .httpPort = content.httpPort(),
                  .folder = std::filesystem::path(::testing::TempDir()) / ("e2e-hostile-" + std::to_string(::getpid())),
                  .storage = {}});
    ASSERT_TRUE(await(peer, [](const Frame& f) { return f.size() > 3 && f[2] == 0x1C && f[3] == 0x01; }, 180s))
        << "no handshake\n" << game.output();

    // A captcha claiming 17 GB in 21 bytes.
    peer.send({0x14, 0x1a, 0x14, 0x00, 0x00, 0x00, 0x0e, 0x78, 0x9c, 0xfb, 0xff,
               0xff, 0xff, 0x7f, 0x06, 0x06, 0x00, 0x11, 0xf4, 0x03, 0xfd});
    EXPECT_TRUE(pingAnswered(peer, 1)) << game.output();

    // One 32 MiB message in 4 KiB frames.
    MsgNyx grand = MsgNyx::nv(0x7777);
    grand.eOctets(std::vector<std::uint8_t>(32u << 20, 0x5A));
    const Frame tout = envoi(grand);
    for (std::size_t i = 0; i < tout.size(); i += 4096)
        peer.send(Frame(tout.begin() + static_cast<long>(i), tout.begin() + static_cast<long>(std::min(i + 4096, tout.size()))));
    EXPECT_TRUE(pingAnswered(peer, 2)) << game.output();

    peer.close(4001, "hostile run over");
    const auto status = game.wait();
    ASSERT_TRUE(status) << "the game did not end\n" << game.output();
    EXPECT_EQ(*status, 0) << game.output();
    EXPECT_EQ(count(game.output(), "Image captcha incohérente"), 1u) << game.output();
    EXPECT_EQ(count(game.output(), "message 0x7777"), 1u) << game.output();
}

}  // namespace
