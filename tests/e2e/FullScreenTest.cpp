// Full screen asked for on a bare X server, where no window manager grants it:
// the window keeps its 1280 x 720 and the game lays itself out for that, not for
// the 1920 x 1080 screen SDL assumes.
#include <gtest/gtest.h>

#include <string>

#include "BareXServer.h"
#include "GameRun.h"
#include "platform/store/KeyValueStore.h"
#include "support/ServerProcess.h"

namespace {

constexpr std::uint32_t kKnobGold = 0xDEAE3B;
constexpr std::uint32_t kFieldBrown = 0x281B12;
constexpr std::uint32_t kButtonGreen = 0x44662C;

}  // namespace

// First run, nothing stored: the client asks for full screen as the option's
// default says. The intro and the login screen fill the real window, the login
// window whole in its middle; the stored option says windowed.
TEST(FullScreen, NotGrantedTheGameKeepsTheWindowsSize) {
    BareXServer x(1920, 1080);
    ServerProcess server;
    const auto folder = std::filesystem::path(::testing::TempDir()) / ("e2e-fullscreen-" + std::to_string(::getpid()));
    GameRun game({.script = R"(wait-text "⚙️" 60
wait-gone "⚙️" 120
wait 2500
click 50% 50%
wait 1000
screenshot intro
click 50% 50%
wait-text "Create an account" 30
wait 1500
screenshot login
)",
                  .server = "127.0.0.1:" + std::to_string(server.wsPort()),
                  .httpPort = server.httpPort(),
                  .folder = folder,
                  .storage = {},
                  .display = x.display()});
    const auto status = game.wait();
    ASSERT_TRUE(status) << "the game did not end\n" << game.output();
    ASSERT_EQ(*status, 0) << game.output();
    EXPECT_NE(game.output().find("full screen was not granted"), std::string::npos) << game.output();

    const auto intro = game.image("intro");
    EXPECT_EQ(intro.width(), 1280);
    EXPECT_EQ(intro.height(), 720);

    // The login window in the middle of 1280 x 720: its four corner knobs
    // centred at x 468 and 812, y 350 and 588; the two fields from x 484 to 804
    // and y 406 to 476, the two buttons below to y 573. Laid out for the whole
    // screen, everything would sit half as far again from the middle. Whether
    // the scenery behind has loaded yet does not matter.
    const auto login = game.image("login");
    ASSERT_EQ(login.width(), 1280);
    ASSERT_EQ(login.height(), 720);
    for (const int x : {468, 812})
        for (const int y : {350, 588})
            EXPECT_GT(shareNear(login, {x - 3, y - 3, 6, 6}, kKnobGold, 20), 0.85) << "the knob at " << x << "," << y;
    EXPECT_GT(shareNear(login, {700, 410, 95, 20}, kFieldBrown, 6), 0.9) << "the name field's right end";
    EXPECT_GT(shareNear(login, {700, 450, 95, 20}, kFieldBrown, 6), 0.9) << "the password field's right end";
    EXPECT_GT(shareNear(login, {500, 542, 30, 20}, kButtonGreen, 6), 0.9) << "the last button's left end";
    EXPECT_GT(shareNear(login, {750, 542, 30, 20}, kButtonGreen, 6), 0.9) << "the last button's right end";

    EXPECT_EQ(platform::KeyValueStore((folder / "store.sqlite").string()).get("fullscreen"), "false");
}
