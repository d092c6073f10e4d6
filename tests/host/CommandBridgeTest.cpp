/*
 * Drives the host's presence commands from the caller's side to the frames a fake Discord
 * receives. Host wires bridge, worker and loop together; a command goes in through invoke() or
 * through the client's PontHoteQOR, and its answer comes back when the loop is turned.
 * RuntimeFolder has to exist before FakeDiscord, which listens inside it. The cases cover refused
 * commands, a delivered presence, a Discord that stays silent and one that is absent.
 */
#include <gtest/gtest.h>

#include "client/_brlOdyssey/GameServiceScope.h"
#include "FakeDiscord.h"
#include "host/CommandBridge.h"
#include "host/presence/PresenceBridge.h"
#include "host/presence/PresenceCommands.h"
#include "platform/app/BackgroundWorker.h"
#include "platform/app/EventLoop.h"
#include "support/LogCapture.h"

using nlohmann::json;

namespace {

// Keeps "no answer yet" apart from "answered without an error", which would both be an empty
// error.
struct Answer {
    bool arrived = false;
    std::optional<std::string> error;
};

// The host's commands as main() wires them, on a real loop, against a fake Discord.
struct Host {
    // Declared first because commands and worker are built on it; being destroyed last, it
    // outlives them.
    platform::EventLoop loop;
    host::CommandBridge commands{loop};
    host::presence::PresenceBridge presence{"1234567890123456789", nullptr};
    platform::BackgroundWorker worker{loop};

    Host() { host::presence::addPresenceCommands(commands, presence, worker); }

    Answer invoke(const std::string& command, const json& arguments) {
        // Shared with the callback, which may still run after the five-second wait below has given
        // up and this frame is gone.
        auto answer = std::make_shared<Answer>();
        commands.invoke(command, arguments, [answer](const std::optional<std::string>& error) {
            answer->arrived = true;
            answer->error = error;
        });
        EXPECT_FALSE(answer->arrived) << "answered inside invoke()";
        loop.runUntil([&] { return answer->arrived; }, 5000);
        return *answer;
    }
};

const json kGood{{"details", "a"}, {"state", "b"},   {"largeText", "c"}, {"smallText", ""},
                 {"partyId", ""},  {"partySize", 0}, {"partyMax", 0},    {"joinSecret", ""}};

}  // namespace

TEST(CommandBridge, RefusesUnknownCommandsAndBadArgumentsWithoutSending) {
    RuntimeFolder folder;
    // Discord is reachable here, so zero connections at the end means that the refused commands
    // never tried, not that nobody was listening.
    FakeDiscord discord(folder.path(), 0);
    Host h;

    auto unknown = h.invoke("open_url", json::object());
    ASSERT_TRUE(unknown.arrived);
    EXPECT_EQ(unknown.error, "unknown command `open_url`");

    struct Case {
        json arguments;
        std::string why;
    };
    // Two copies of a valid set, each spoilt in one place, so the expected reason can have one
    // cause.
    json missing = kGood, wrongType = kGood;
    missing.erase("partyMax");
    wrongType["details"] = 3;
    const Case cases[] = {
        {missing, "`partyMax` is missing"},
        {wrongType, "`details` must be a string"},
        {"text", "the arguments must be an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.dump());
        auto answer = h.invoke("set_presence", c.arguments);
        ASSERT_TRUE(answer.arrived);
        EXPECT_EQ(answer.error, host::CommandBridge::argumentError("set_presence", c.why));
    }
    EXPECT_EQ(discord.connections(), 0);
}

TEST(CommandBridge, ClientPresenceReachesDiscordThroughTheBridge) {
    RuntimeFolder folder;
    FakeDiscord discord(folder.path(), 0);
    Host h;
    {
        GameServiceScope portee({}, {.hostBridge = &h.commands});
        PontHoteQOR::setRPC("In Loading Screen", "Version: 1.2.1", "Burrowlark Odyssey", "Souris");
    }
    // The scope above is closed by now; the presence has to arrive without it.
    h.loop.runUntil([&] { return h.worker.pending() == 0 && !discord.frames().empty(); }, 5000);
    ASSERT_TRUE(discord.waitForFrames(2));
    // Frame 0 is the handshake, frame 1 the activity. The whole object is compared, so an added
    // party or secret entry would fail as well.
    EXPECT_EQ(discord.frames()[1].payload["args"]["activity"],
              (json{{"details", "In Loading Screen"},
                    {"state", "Version: 1.2.1"},
                    {"assets",
                     {{"large_image", "game_logo"},
                      {"large_text", "Burrowlark Odyssey"},
                      {"small_image", "204"},
                      {"small_text", "Souris"}}}}));
    EXPECT_EQ(h.invoke("clear_presence", json::object()).error, std::nullopt);
}

TEST(CommandBridge, ASilentDiscordNeverHoldsTheLoop) {
    RuntimeFolder folder;
    FakeDiscord discord(folder.path(), 0, FakeDiscord::Reply::Never);
    Host h;
    int ticks = 0;
    // Shares the loop with the command under test, so ticks rises only while that loop is turning.
    h.loop.setInterval(50, [&] { ++ticks; });
    auto answer = h.invoke("set_presence", kGood);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(answer.error, "discord connect failed: no handshake reply from Discord within 2 seconds");
    EXPECT_GE(ticks, 10);  // the loop kept turning while the worker waited (about 40 when idle)
}

TEST(CommandBridge, WithoutDiscordTheClientLogsTheRefusalOnceAndGoesOn) {
    RuntimeFolder folder;  // empty: no Discord
    Host h;
    LogCapture log;
    {
        GameServiceScope portee({}, {.hostBridge = &h.commands});
        // Three failing calls, yet one log line is expected below: a repeated refusal is not
        // logged again.
        for (int i = 0; i < 3; ++i) PontHoteQOR::setRPC("In Login Screen", "Version: 1.2.1", "Burrowlark Odyssey", "");
    }
    h.loop.runUntil([&] { return h.worker.pending() == 0; }, 5000);
    // One more turn for whatever the last job left queued on the loop, before the log is read.
    h.loop.poll();

    const std::string text = log.text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find("discord connect failed: failed to connect to IPC socket"), std::string::npos) << text;
}
