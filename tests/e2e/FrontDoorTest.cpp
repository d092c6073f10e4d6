// The game as a player meets it: the real executable, offscreen, driven by a
// script against the real local server, judged by its exit status, the texts
// its script waited for and a few regions of its screenshots.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "GameRun.h"
#include "support/ServerProcess.h"

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kLoadingBackground = 0x111111;

const std::string kToLogin = GameRun::TO_LOGIN;

std::filesystem::path folderFor(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) / ("e2e-" + name + "-" + std::to_string(::getpid()));
}

std::string testName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

GameRun::Options against(const ServerProcess& server, std::string script, const std::string& folder) {
    return {.script = std::move(script),
            .server = "127.0.0.1:" + std::to_string(server.wsPort()),
            .httpPort = server.httpPort(),
            .folder = folderFor(folder),
            .storage = {}};
}

// Runs to the end; the log is shown when the status is not the expected one.
void expectStatus(GameRun& game, int expected) {
    const auto status = game.wait();
    ASSERT_TRUE(status) << "the game did not end\n" << game.output();
    EXPECT_EQ(*status, expected) << game.output();
}

}  // namespace

TEST(FrontDoor, WithoutAnyServerTheMeltedNoticeShows) {
    const std::uint16_t nobody = GameRun::unusedPort();
    GameRun game({.script = R"(resize 1280 720
wait-text "Burrowlark Odyssey' server has melted or is under maintenance. Sorry, we'll come back soon!" 60
expect-text "🧀 Burrowlark Odyssey v1.2.1"
screenshot notice
)",
                  .server = "127.0.0.1:" + std::to_string(nobody),
                  .httpPort = nobody,
                  .folder = folderFor(testName()),
                  .storage = {}});
    expectStatus(game, 0);
    const auto notice = game.image("notice");
    ASSERT_FALSE(notice.empty());
    EXPECT_EQ(notice.width(), 1280);
    EXPECT_GT(colourCount(notice, {440, 200, 400, 320}), 4) << "the notice's window is drawn in the middle";
}

// Loading steps finish, the logo plays and ends by itself, the intro waits for
// a click; a smaller window re-fits the intro with black bars above and below.
TEST(FrontDoor, LoadingLogoAndIntroFitTheWindow) {
    ServerProcess server;
    GameRun game(against(server, R"(resize 1280 720
wait-text "⚙️" 60
screenshot loading
wait-gone "⚙️" 120
wait 2300
screenshot logo
wait 7000
resize 1000 700
wait 500
screenshot intro
click 50% 50%
wait-text "Create an account" 60
)", testName()));
    expectStatus(game, 0);

    const auto loading = game.image("loading");
    ASSERT_EQ(loading.width(), 1280);
    EXPECT_GT(shareNear(loading, {0, 0, 200, 100}, kLoadingBackground, 4), 0.95);

    const auto logo = game.image("logo");
    ASSERT_EQ(logo.width(), 1280);
    EXPECT_LT(shareNear(logo, {0, 0, 1280, 50}, kBlack), 0.5) << "16:9 fills the window: no bars";
    EXPECT_GT(colourCount(logo, {340, 160, 600, 400}), 20);

    // 1000 x 700 draws at 1280 x 896; the intro's 2120 x 1280 design area takes
    // 853 of it: 21 logical (17 window) pixels of bar above and below.
    const auto intro = game.image("intro");
    ASSERT_EQ(intro.width(), 1000);
    ASSERT_EQ(intro.height(), 700);
    EXPECT_GT(shareNear(intro, {0, 0, 1000, 12}, kBlack), 0.97);
    EXPECT_GT(shareNear(intro, {0, 688, 1000, 12}, kBlack), 0.97);
    EXPECT_LT(shareNear(intro, {0, 30, 1000, 30}, kBlack), 0.5);
    EXPECT_GT(colourCount(intro, {200, 150, 600, 400}), 20);
}

TEST(FrontDoor, ClicksEndLogoAndIntroAndAWrongPasswordIsRefused) {
    ServerProcess server({"--account", "rat42:cheese"});
    GameRun game(against(server, kToLogin + R"(click-text "Name"
type "rat42"
click-text "Password"
type "gouda"
key Enter
wait-text "Wrong name or password." 30
screenshot refused
)", testName()));
    expectStatus(game, 0);
}

// A new account through the creation window enters the game, where a line
// typed into the chat comes back from the server under the player's name; the
// next start remembers the name.
TEST(FrontDoor, NewAccountPlaysChatsAndIsRemembered) {
    ServerProcess server;
    const std::string name = "e2e" + std::to_string(::getpid() % 100000);
    const auto folder = folderFor(testName());
    {
        GameRun game({.script = kToLogin + R"(click-text "Create an account"
wait-text "Confirm the password" 30
click-text "Name"
type ")" + name + R"("
click-text "Password"
type "brie-1234"
click-text "Confirm the password"
type "brie-1234"
click-text "E-mail address"
type "squeak@example.com"
click-text "Confirm"
wait-text "Welcome to Burrowlark Odyssey" 60
wait-gone "⚙️" 60
wait 1500
click 15% 97%
type "squeak from the script"
key Enter
wait-text "]squeak from the script" 30
screenshot chat
)",
                      .server = "127.0.0.1:" + std::to_string(server.wsPort()),
                      .httpPort = server.httpPort(),
                      .folder = folder,
                      .storage = {}});
        expectStatus(game, 0);
    }
    auto options = against(server, kToLogin + "wait-text \"" + name + "\" 10\n", testName() + "-again");
    options.storage = folder / "store.sqlite";
    GameRun again(options);
    expectStatus(again, 0);
}

TEST(FrontDoor, AServerThatStopsLeavesTheDisconnectionNotice) {
    ServerProcess server;
    GameRun game(against(server, kToLogin + R"(screenshot login
wait-text "Server shutting down" 60
expect-text "🧀 Burrowlark Odyssey v1.2.1"
)", testName()));
    ASSERT_TRUE(game.waitForScreenshot("login")) << game.output();
    server.signal(SIGTERM);
    expectStatus(game, 0);
}
