/*
 * Pins down the life of an image entry: requested, handed to a loader, then settled as loaded or
 * failed, or supplied directly as pixels or a surface. Listeners and the generation counter show
 * that something settled, and find() reads the result without asking for a load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ImageStore.h"

namespace platform::ui {
namespace {

TEST(ImageStoreTest, FetchesOnceAndSettles) {
    ImageStore store;
    std::vector<std::string> asked, told;
    store.addListener([&](const std::string& a) { told.push_back(a); });
    // An empty address gets no entry, so callers must be ready for null.
    EXPECT_EQ(store.request(""), nullptr);
    // With no loader set, the request is kept as Loading and not lost.
    EXPECT_EQ(store.request("a.png")->state, ImageStore::State::Loading);
    store.setLoader([&](const std::string& a) { asked.push_back(a); });
    EXPECT_EQ(asked, std::vector<std::string>{"a.png"}) << "waiting addresses go to the loader when it arrives";
    store.request("a.png");
    store.request("b.png");
    EXPECT_EQ(asked, (std::vector<std::string>{"a.png", "b.png"}));

    const auto generation = store.generation();
    store.loaded("a.png", 30, 20);
    store.failed("b.png", "404");
    // A settled address stays settled: this repeat must not reach the listeners again, so told
    // holds b.png once.
    store.failed("b.png", "404 again");
    EXPECT_EQ(told, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_NE(store.generation(), generation);
    const auto* a = store.find("a.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->state, ImageStore::State::Loaded);
    EXPECT_EQ(a->width, 30);
    EXPECT_EQ(a->height, 20);
    EXPECT_EQ(store.find("b.png")->state, ImageStore::State::Failed);
}

TEST(ImageStoreTest, PixelsAndSurfacesNeedNoLoader) {
    ImageStore store;
    // 2 x 2 pixels at 4 bytes each need 16 bytes; 15 must leave no entry behind.
    EXPECT_FALSE(store.putPixels("canvas", 2, 2, std::vector<std::uint8_t>(15))) << "short pixels are refused";
    EXPECT_EQ(store.find("canvas"), nullptr);
    ASSERT_TRUE(store.putPixels("canvas", 2, 2, std::vector<std::uint8_t>(16, 255)));
    const auto* c = store.request("canvas");
    EXPECT_EQ(c->kind, ImageStore::Kind::Pixels);
    EXPECT_EQ(c->pixels.size(), 16u);
    // Copied out, as the next putPixels replaces the content under the same name.
    const auto version = c->version;
    store.putPixels("canvas", 1, 1, std::vector<std::uint8_t>(4, 0));
    EXPECT_GT(store.find("canvas")->version, version);
    store.putSurface("live", 64, 32);
    EXPECT_EQ(store.find("live")->kind, ImageStore::Kind::Surface);
    EXPECT_EQ(store.find("live")->width, 64);
    store.remove("live");
    EXPECT_EQ(store.find("live"), nullptr);
}

}  // namespace
}  // namespace platform::ui
