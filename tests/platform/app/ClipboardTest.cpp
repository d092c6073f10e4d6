/*
 * Checks that multi-byte text, and then an empty text, come back unchanged through SDL's
 * clipboard; the offscreen driver must be chosen before the video subsystem starts.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/app/Clipboard.h"

namespace platform {
namespace {

TEST(SdlClipboard, KeepsUtf8TextThroughSdl) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SdlClipboard clipboard;
    clipboard.setText("h\xC3\xA9llo \xE2\x9C\x94");
    EXPECT_EQ(clipboard.text(), "h\xC3\xA9llo \xE2\x9C\x94");
    clipboard.setText("");
    EXPECT_EQ(clipboard.text(), "");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace platform
