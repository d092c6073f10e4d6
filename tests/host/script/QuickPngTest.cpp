/*
 * Writes a small RGBA image with writeQuickPng, reads it back and compares every byte, then checks
 * that a missing folder and an empty image both give false.
 */
#include <gtest/gtest.h>

#include "host/script/QuickPng.h"

TEST(QuickPng, ReadsBackPixelForPixelWithAlpha) {
    std::vector<std::uint8_t> rgba;
    // Each channel follows its own pattern, so swapped channels would show.
    for (int i = 0; i < 5 * 3; ++i) rgba.insert(rgba.end(), {std::uint8_t(i * 17), 0x80, std::uint8_t(255 - i), std::uint8_t(i * 16)});
    const platform::gfx::Image image(5, 3, rgba);
    const std::string path = ::testing::TempDir() + "/quick-png-test.png";
    ASSERT_TRUE(host::script::writeQuickPng(image, path));
    std::string error;
    const auto back = platform::gfx::Image::readFile(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->height(), 3);
    EXPECT_EQ(back->rgba(), rgba);

    EXPECT_FALSE(host::script::writeQuickPng(image, ::testing::TempDir() + "/no-such-folder/x.png"));
    EXPECT_FALSE(host::script::writeQuickPng(platform::gfx::Image(), path));
}
