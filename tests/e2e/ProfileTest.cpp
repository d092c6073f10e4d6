// The profile as a player opens it: a click on a name in the chat asks the
// server, which answers with the profile; its character view is alive.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameRun.h"
#include "support/ServerProcess.h"

namespace {

// Pixels of a region whose colour moved by more than a rounding step.
int pixelsThatChanged(const platform::gfx::Image& a, const platform::gfx::Image& b, Region r) {
    int changed = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            for (int shift = 8; shift < 32; shift += 8)
                if (std::abs(int(a.pixel(x, y) >> shift & 0xFF) - int(b.pixel(x, y) >> shift & 0xFF)) > 8) {
                    ++changed;
                    break;
                }
    return changed;
}

}  // namespace

TEST(Profile, ANameClickedInTheChatOpensALiveProfile) {
    ServerProcess server({"--account", "rat42:cheese"});
    GameRun game({.script = std::string(GameRun::TO_LOGIN) + R"(click-text "Name"
type "rat42"
click-text "Password"
type "cheese"
key Enter
wait-text "Welcome to Burrowlark Odyssey" 60
wait-gone "⚙️" 60
wait 1500
click 15% 97%
type "squeak"
key Enter
wait-text "]squeak" 30
click-text "rat42"
wait-text "Profile" 30
wait-text "Newcomer" 10
wait 2000
screenshot first
wait 300
screenshot second
)",
                  .server = "127.0.0.1:" + std::to_string(server.wsPort()),
                  .httpPort = server.httpPort(),
                  .folder = std::filesystem::path(::testing::TempDir()) /
                            ("e2e-profile-" + std::to_string(::getpid())),
                  .storage = {}});
    const auto status = game.wait();
    ASSERT_TRUE(status) << "the game did not end\n" << game.output();
    ASSERT_EQ(*status, 0) << game.output();

    const auto first = game.image("first"), second = game.image("second");
    ASSERT_EQ(first.width(), 1280);
    // The character view of the window centred on the 1280 x 720 screen, and
    // the information column beside it.
    const Region view{308, 130, 337, 310}, column{720, 130, 300, 200};
    EXPECT_GT(colourCount(first, view), 20) << "the character and its pet are drawn";
    EXPECT_GT(pixelsThatChanged(first, second, view), 30) << "the character moves";
    EXPECT_EQ(pixelsThatChanged(first, second, column), 0) << "the rest of the window holds still";
}
