/*
 * Drives the presence code against FakeDiscord, a local server that records the frames it receives
 * and can be told to answer badly. The first tests look at the arguments alone: which activity
 * JSON they build and which input they reject. The others take a PresenceBridge through
 * connecting, updating, clearing and reconnecting; setPresence returns an optional error text, so
 * nullopt means success, and the sink receives the reports. A RuntimeFolder is created before the
 * server and the bridge because the socket is looked for beneath it.
 */
#include <chrono>
#include <regex>
#include <set>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "FakeDiscord.h"
#include "host/presence/IpcChannel.h"
#include "host/presence/PresenceArgs.h"
#include "host/presence/PresenceBridge.h"

using host::presence::PresenceArgs;
using host::presence::PresenceBridge;
using nlohmann::json;

namespace {

constexpr const char* kAppId = "1234567890123456789";

// The values go in by position: details, state, large text, small text, party id, size, capacity,
// secret. State and large text are fixed, so a test that needs another state sets it afterwards.
PresenceArgs args(std::string details = "In Login Screen", std::string smallText = "",
                  std::string partyId = "", int size = 0, int max = 0, std::string secret = "") {
    return {details, "Version: 1.2.1", "Burrowlark Odyssey", smallText, partyId, size, max, secret};
}

// Gathers what the bridge reports. The sink captures `this`, so a Reports object must be declared
// before its bridge, outlive it and stay in place.
struct Reports {
    std::vector<std::string> lines;
    std::function<void(const std::string&)> sink() {
        return [this](const std::string& text) { lines.push_back(text); };
    }
};

}  // namespace

TEST(PresenceActivity, FollowsTheBlankAndPartyRules) {
    struct Case {
        const char* name;
        PresenceArgs args;
        json expected;
    };
    const json assets{{"large_image", "game_logo"}, {"large_text", "Burrowlark Odyssey"}};
    auto with = [&](json extra) {
        json a{{"details", "d"}, {"state", "Version: 1.2.1"}, {"assets", assets}};
        // The second argument merges nested objects. A case that adds `small_image` under `assets`
        // therefore keeps the two large members, where a plain update would replace the whole
        // `assets` object.
        a.update(extra, true);
        return a;
    };
    // A blank text, which here includes the no-break and ideographic spaces, drops its optional
    // part altogether, while other text passes through unchanged: " abc " keeps its spaces. A
    // party also needs a capacity, so 2 of 0 sends no party at all, yet a size of -3 with a
    // capacity of 4 is sent as given.
    const Case cases[] = {
        {"blank small text", args("d", " \t\u00a0\u3000"), with(json::object())},
        {"small text", args("d", "Lv 3"),
         with({{"assets", {{"small_image", "204"}, {"small_text", "Lv 3"}}}})},
        {"party with no capacity", args("d", "", "abc", 2, 0), with(json::object())},
        {"party", args("d", "", "abc", 2, 4), with({{"party", {{"id", "abc"}, {"size", {2, 4}}}}})},
        {"party id keeps its spaces", args("d", "", " abc ", 1, 4),
         with({{"party", {{"id", " abc "}, {"size", {1, 4}}}}})},
        {"negative size", args("d", "", "abc", -3, 4), with({{"party", {{"id", "abc"}, {"size", {-3, 4}}}}})},
        {"blank party id", args("d", "", "  ", 2, 4), with(json::object())},
        {"join secret", args("d", "", "", 0, 0, "s3"), with({{"secrets", {{"join", "s3"}}}})},
        {"blank join secret", args("d", "", "", 0, 0, "\n"), with(json::object())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.args.activity(), c.expected);
    }
    // Details and state follow the opposite rule: empty text is still sent. Had the member been
    // left out, reading it would give null, which does not equal "".
    json empty = args("", "").activity();
    EXPECT_EQ(empty["details"], "");
    PresenceArgs noState = args();
    noState.state = "";
    EXPECT_EQ(noState.activity()["state"], "");
}

TEST(PresenceArgs, EveryMemberIsRequiredWithItsType) {
    const json good{{"details", "a"},   {"state", "b"},   {"largeText", "c"}, {"smallText", ""},
                    {"partyId", ""},    {"partySize", 0}, {"partyMax", 0},    {"joinSecret", ""}};
    std::string error;
    ASSERT_TRUE(PresenceArgs::fromJson(good, error)) << error;
    struct Case {
        const char* member;
        json value;  // null: the member is left out
    };
    // The two long numbers lie one step outside the signed 32-bit range; its exact ends,
    // -2147483648 and 2147483647, are accepted further down. 2.5 fails because sizes must be
    // whole, and "2" because text is not converted.
    const Case cases[] = {
        {"details", nullptr},  {"joinSecret", nullptr}, {"partyMax", nullptr}, {"details", 5},
        {"smallText", false},  {"partySize", "2"},      {"partySize", 2.5},    {"partyMax", 2147483648LL},
        {"partySize", -2147483649LL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " = " + c.value.dump());
        json a = good;
        if (c.value.is_null()) a.erase(c.member);
        else a[c.member] = c.value;
        EXPECT_FALSE(PresenceArgs::fromJson(a, error));
        // The backticks tie the match to the member's name as the error quotes it, so a message
        // about another member does not pass.
        EXPECT_NE(error.find(std::string("`") + c.member + "`"), std::string::npos) << error;
    }
    json extreme = good;
    extreme["partySize"] = -2147483648LL;
    extreme["partyMax"] = 2147483647;
    ASSERT_TRUE(PresenceArgs::fromJson(extreme, error));
    EXPECT_FALSE(PresenceArgs::fromJson(json::array(), error));
}

TEST(PresenceChannel, LooksUnderTheFirstRuntimeFolderSetAndTheSandboxedFolder) {
    RuntimeFolder folder;
    const auto paths = host::presence::IpcChannel::candidates();
    // Ten socket numbers in two folders make 20 candidates. For number 0 the plain folder comes
    // before the sandboxed one, and the sandboxed number 9 closes the list.
    ASSERT_EQ(paths.size(), 20u);
    EXPECT_EQ(paths.front(), (folder.path() / "discord-ipc-0").string());
    EXPECT_EQ(paths[1], (folder.path() / "app/com.discordapp.Discord/discord-ipc-0").string());
    EXPECT_EQ(paths.back(), (folder.path() / "app/com.discordapp.Discord/discord-ipc-9").string());
}

TEST(Presence, TwoUpdatesMakeOneConnectionAndTwoWholeFrames) {
    RuntimeFolder folder;
    FakeDiscord discord(folder.path(), 3);
    Reports reports;
    PresenceBridge bridge(kAppId, reports.sink());

    EXPECT_EQ(bridge.setPresence(args("first", "", "grp", 2, 4, "join-me")), std::nullopt);
    EXPECT_EQ(bridge.setPresence(args("second")), std::nullopt);
    // Three frames are the handshake plus two updates. The recorded frames are read only after
    // this wait, and the assertion keeps the indexes below within range.
    ASSERT_TRUE(discord.waitForFrames(3));

    EXPECT_EQ(discord.connections(), 1);
    EXPECT_EQ(discord.splitFrames(), 0);
    const auto frames = discord.frames();
    EXPECT_EQ(frames[0].opcode, 0u);
    EXPECT_EQ(frames[0].payload, (json{{"v", 1}, {"client_id", kAppId}}));
    std::set<std::string> nonces;
    // The fixed 4 is the version digit of a random UUID and [89ab] its variant digit. regex_match
    // needs the whole nonce to fit, so extra characters fail as well.
    const std::regex uuid4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    // Frame 0 was the handshake, with opcode 0; the updates follow it with opcode 1.
    for (int i : {1, 2}) {
        EXPECT_EQ(frames[i].opcode, 1u);
        EXPECT_EQ(frames[i].payload["cmd"], "SET_ACTIVITY");
        EXPECT_EQ(frames[i].payload["args"]["pid"], ::getpid());
        const std::string nonce = frames[i].payload["nonce"];
        EXPECT_TRUE(std::regex_match(nonce, uuid4)) << nonce;
        nonces.insert(nonce);
    }
    // A repeated nonce would collapse in the set and leave one element.
    EXPECT_EQ(nonces.size(), 2u);
    EXPECT_EQ(frames[1].payload["args"]["activity"], args("first", "", "grp", 2, 4, "join-me").activity());
    EXPECT_EQ(frames[2].payload["args"]["activity"]["details"], "second");

    ASSERT_EQ(reports.lines.size(), 2u);
    // Empty fields keep their line in the report, but a secret that is set appears only as
    // "(hidden)", so "join-me" does not reach the log. The second update has no secret and prints
    // an empty value, which keeps the two situations apart.
    EXPECT_EQ(reports.lines[0],
              "RPC UPDATE\ndetails: first\nstate: Version: 1.2.1\nlarge_text: Burrowlark Odyssey\nsmall_text: \n"
              "party_id: grp\nparty_size: 2\nparty_max: 4\njoin_secret: (hidden)\n");
    EXPECT_NE(reports.lines[1].find("join_secret: \n"), std::string::npos);
}

TEST(Presence, ClearSendsANullActivityOnlyOnceConnected) {
    RuntimeFolder folder;
    FakeDiscord discord(folder.path(), 0);
    // A null sink is allowed: updates work without reports.
    PresenceBridge bridge(kAppId, nullptr);

    bridge.clearPresence();
    EXPECT_EQ(discord.connections(), 0);

    ASSERT_EQ(bridge.setPresence(args()), std::nullopt);
    bridge.clearPresence();
    ASSERT_TRUE(discord.waitForFrames(3));
    // Index 2 is the clear, after the handshake and the one update; the clear made before
    // connecting left no frame.
    const auto cleared = discord.frames()[2].payload;
    EXPECT_EQ(cleared["cmd"], "SET_ACTIVITY");
    // The member must be present and null. Leaving it out would be a different message, so
    // presence and value are checked separately.
    EXPECT_TRUE(cleared["args"].contains("activity"));
    EXPECT_TRUE(cleared["args"]["activity"].is_null());
}

TEST(Presence, FindsTheSandboxedDiscord) {
    RuntimeFolder folder;
    // The server listens only in the sandboxed folder, so success shows that the search goes on
    // past the plain candidates.
    FakeDiscord discord(folder.path() / "app/com.discordapp.Discord", 0);
    PresenceBridge bridge(kAppId, nullptr);
    EXPECT_EQ(bridge.setPresence(args()), std::nullopt);
    EXPECT_EQ(discord.connections(), 1);
}

TEST(Presence, AFailedConnectionLeavesTheSlotEmptyForTheNextUpdate) {
    RuntimeFolder folder;
    Reports reports;
    PresenceBridge bridge(kAppId, reports.sink());
    // No server exists yet, so every candidate socket fails. The same bridge is used again once
    // the server is up, to show that the failure left nothing behind.
    EXPECT_EQ(bridge.setPresence(args()), "discord connect failed: failed to connect to IPC socket");

    FakeDiscord discord(folder.path(), 9);
    EXPECT_EQ(bridge.setPresence(args()), std::nullopt);
    EXPECT_EQ(discord.connections(), 1);
    // Only the update that was sent is reported, not the failed one.
    EXPECT_EQ(reports.lines.size(), 1u);
}

TEST(Presence, BadHandshakeRepliesFailTheConnection) {
    struct Case {
        FakeDiscord::Reply reply;
        std::string error;
    };
    // The replies break different stages of the handshake: the frame header, the text decoding,
    // the JSON, a close frame with its reason, and the final READY check. An event that is not
    // text counts as not READY instead of causing an error of its own. Messages are compared in
    // full, so they must match letter for letter.
    const Case cases[] = {
        {FakeDiscord::Reply::BadUtf8, "discord connect failed: failed to recieve valid UTF-8 response"},
        {FakeDiscord::Reply::BadJson, "discord connect failed: failed to parse response json"},
        {FakeDiscord::Reply::HugeLength, "discord connect failed: failed to decode header"},
        {FakeDiscord::Reply::Close, "discord connect failed: Discord closed the connection: Invalid Client ID"},
        {FakeDiscord::Reply::NotReady, "discord connect failed: Discord did not answer the handshake with READY"},
        {FakeDiscord::Reply::EventNotText, "discord connect failed: Discord did not answer the handshake with READY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // A fresh folder, server and bridge for each case let the connection count start from
        // zero.
        RuntimeFolder folder;
        FakeDiscord discord(folder.path(), 0, c.reply);
        PresenceBridge bridge(kAppId, nullptr);
        EXPECT_EQ(bridge.setPresence(args()), c.error);
        // The slot stayed empty: the next update connects again.
        EXPECT_EQ(bridge.setPresence(args()), c.error);
        // Exactly two connections for two updates also shows that a bad reply is not retried
        // within one update.
        EXPECT_EQ(discord.connections(), 2);
    }
}

TEST(Presence, AHandshakeThatNeverAnswersGivesUpAfterTwoSeconds) {
    RuntimeFolder folder;
    FakeDiscord discord(folder.path(), 0, FakeDiscord::Reply::Never);
    PresenceBridge bridge(kAppId, nullptr);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(bridge.setPresence(args()), "discord connect failed: no handshake reply from Discord within 2 seconds");
    // Only a lower limit is checked, 100 ms under the two seconds to leave room for timer
    // precision. With no upper limit, a busy machine cannot fail the test.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));
}

// A dead channel fails the update that finds it, reports nothing for it, and
// the next update connects afresh.
TEST(Presence, DiscordGoneAfterConnectingIsReconnectedAtTheNextUpdate) {
    RuntimeFolder folder;
    FakeDiscord discord(folder.path(), 0, FakeDiscord::Reply::HangUpAfterHandshake);
    Reports reports;
    PresenceBridge bridge(kAppId, reports.sink());
    // The reply arrives before the hang-up, so the first update may still be written.
    const auto first = bridge.setPresence(args());
    // Without this wait the second write might still succeed, and then neither update would meet
    // the dead channel.
    ASSERT_TRUE(discord.waitForHangUp());
    const auto second = bridge.setPresence(args());
    EXPECT_TRUE(first || second) << "one update must meet the dead channel";
    // The failure is worded as a failed write, not a failed connection, because the handshake had
    // already succeeded.
    for (const auto& failure : {first, second}) {
        if (failure) {
            EXPECT_EQ(*failure, "set activity failed: failed to write to IPC socket");
        }
    }
    EXPECT_EQ(bridge.setPresence(args("again")), std::nullopt);
    // The count is the same either way. If the first update failed, the second already reconnected
    // and this one reuses that channel; if the second failed, this one reconnects.
    EXPECT_EQ(discord.connections(), 2);
    // An empty optional is a success and counts as 1. With one failure among the first two updates
    // this gives 1 + 0 + 1 = 2 lines.
    EXPECT_EQ(reports.lines.size(), std::size_t(!first) + std::size_t(!second) + 1);
    const auto lastDetails = [&] {
        const auto frames = discord.frames();
        // The defaults let this read the handshake frame too, which has no `args`: it yields ""
        // instead of throwing.
        return frames.back().payload.value("args", json::object()).value("activity", json::object()).value("details", "");
    };
    // Polls for up to 200 x 10 ms, about two seconds. Waiting for a frame count would not do, as
    // the number depends on which update failed.
    for (int i = 0; i < 200 && lastDetails() != "again"; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(lastDetails(), "again");
    // Kept last, since lastDetails reads the newest frame and expects its activity to be an
    // object, not null.
    bridge.clearPresence();
}
