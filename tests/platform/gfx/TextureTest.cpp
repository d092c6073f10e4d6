/*
 * Checks how pictures become texture sources, how frames are clipped, how visible texels are boxed
 * and how the loader settles its results. A source starts in Loading and moves to Ready or Failed;
 * onSettled() listeners hear the outcome, at once if it is already known. Loader tests must run
 * the event loop before any outcome arrives, either against a loopback server or against
 * ServedPictures, which answers from a map in memory. Textures without a usable picture report
 * width 0 in every state tested here.
 */
#include "platform/gfx/scene/Texture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "net/LoopbackHttpServer.h"
#include "platform/app/EventLoop.h"
#include "platform/gfx/scene/TextureLoader.h"
#include "platform/gfx/scene/VisibleTexels.h"
#include "platform/net/HttpClient.h"

namespace platform::gfx {
namespace {

TEST(TextureSourceTest, DecodesPngPremultipliedAndReportsOnce) {
    Image straight(2, 1, {255, 0, 0, 255, 200, 100, 50, 128});
    auto source = TextureSource::fromEncoded(straight.encodePng(), "two pixels");
    ASSERT_EQ(source->state(), TextureSource::State::Ready);
    EXPECT_EQ(source->width(), 2);
    // Each colour is multiplied by 128 / 255 and rounded: 200 becomes 100 (0x64), 100 becomes 50
    // (0x32) and 50 becomes 25 (0x19), with alpha kept at 0x80.
    EXPECT_EQ(source->pendingPixels().pixel(1, 0), 0x64321980u);  // 200,100,50 at half alpha
    int calls = 0;
    // The source is already settled, so the listener runs within this call. A failure would add
    // 100 and a second call another 1, so a total of 1 means exactly one success.
    source->onSettled([&](bool loaded) { calls += loaded ? 1 : 100; });
    EXPECT_EQ(calls, 1);
}

TEST(TextureSourceTest, UndecodableBytesFailAndNotifyListeners) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not a picture", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = TextureSource::loading();
        // Starts at the wrong answer, so a listener that is never called fails the test as well.
        bool outcome = true;
        source->onSettled([&](bool loaded) { outcome = loaded; });
        source->finish(c.bytes, c.name);
        EXPECT_FALSE(outcome);
        EXPECT_EQ(source->state(), TextureSource::State::Failed);
        EXPECT_EQ(Texture(source).width(), 0);
    }
}

TEST(TextureFrame, IsClippedToTheSourceAndEmptyUntilReady) {
    auto source = TextureSource::fromImage(Image(10, 8, std::vector<std::uint8_t>(10 * 8 * 4, 255)));
    struct Case {
        Rectangle frame, expected;
    };
    // The frame is intersected with the 10 x 8 picture: {8, 6, 10, 10} has 2 x 2 left, and {-5,
    // -5, 8, 8} ends at 3, leaving {0, 0, 3, 3}. One wholly outside collapses to zero size at the
    // far corner.
    const Case cases[] = {
        {{2, 2, 4, 4}, {2, 2, 4, 4}},
        {{8, 6, 10, 10}, {8, 6, 2, 2}},
        {{-5, -5, 8, 8}, {0, 0, 3, 3}},
        {{20, 20, 5, 5}, {10, 8, 0, 0}},
    };
    for (const Case& c : cases) {
        // The comparison below needs its extra parentheses, because commas within braces would
        // otherwise split the macro's arguments.
        const Rectangle r = Texture(source, c.frame).frame();
        EXPECT_EQ((std::array{r.x, r.y, r.width, r.height}),
                  (std::array{c.expected.x, c.expected.y, c.expected.width, c.expected.height}));
    }
    EXPECT_EQ(Texture(source).width(), 10);
    // The requested 4 x 4 frame counts for nothing while the source has no size.
    EXPECT_EQ(Texture(TextureSource::loading(), {0, 0, 4, 4}).width(), 0);
    EXPECT_EQ(Texture().width(), 0);
}

TEST(VisibleTexelsTest, BoxesTheVisibleTexelsOfAFrame) {
    // 130 wide, so rows span three words; visible: a dot at (5, 2) and a bar x 60..70 on row 6.
    Image pixels(130, 10, std::vector<std::uint8_t>(130 * 10 * 4, 0));
    // Sets nothing but the alpha byte, and to 1, so the faintest possible texel has to count as
    // visible.
    const auto show = [&](int x, int y) { pixels.rgba()[(std::size_t(y) * 130 + std::size_t(x)) * 4 + 3] = 1; };
    show(5, 2);
    for (int x = 60; x <= 70; ++x) show(x, 6);
    const VisibleTexels visible(pixels);
    using Box = VisibleTexels::Box;
    struct Case {
        const char* name;
        Box frame, expected;
    };
    // Boxes are half-open: the bar over x 60..70 on row 6 ends at x1 = 71 and y1 = 7. The frame
    // 62..66 cuts through it on both sides of x = 64, where one 64-bit word ends and the next
    // begins, and must return just the part inside.
    const Case cases[] = {
        {"whole picture", {0, 0, 130, 10}, {5, 2, 71, 7}},
        {"the dot alone", {0, 0, 32, 5}, {5, 2, 6, 3}},
        {"the bar across a word boundary", {62, 0, 66, 10}, {62, 6, 66, 7}},
        {"nothing visible", {80, 0, 130, 10}, {}},
        {"clamped to the picture", {-8, -8, 7, 4}, {5, 2, 6, 3}},
        {"outside the picture", {200, 0, 210, 10}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int again = 0; again < 2; ++again) {  // the second answer comes from the cache
            const Box b = visible.within(c.frame);
            // Just emptiness is promised here, so the coordinates of an empty box are not
            // compared.
            if (c.expected.empty()) {
                EXPECT_TRUE(b.empty());
                continue;
            }
            EXPECT_EQ(b.x0, c.expected.x0);
            EXPECT_EQ(b.y0, c.expected.y0);
            EXPECT_EQ(b.x1, c.expected.x1);
            EXPECT_EQ(b.y1, c.expected.y1);
        }
    }
    // A picture with no transparent texel keeps no mask: any frame is kept as asked.
    const VisibleTexels opaque(Image(4, 4, std::vector<std::uint8_t>(64, 255)));
    // The frame reaches beyond the 4 x 4 picture and is still returned unclamped, unlike in the
    // masked cases above.
    const VisibleTexels::Box b = opaque.within({-2, 1, 9, 3});
    EXPECT_EQ(b.x0, -2);
    EXPECT_EQ(b.x1, 9);
}

TEST(TextureLoaderTest, FailedUrlsLeaveEmptyTexturesAndNotifyFailure) {
    test::LoopbackHttpServer server;
    EventLoop loop;
    HttpClient http(loop);
    TextureLoader loader(loop, http);
    const std::string urls[] = {server.url("/missing.png"), server.url("/bytes/64"), "http://127.0.0.1:1/x.png"};
    int failed = 0;
    std::vector<Texture> textures;
    for (const auto& url : urls) {
        textures.push_back(loader.load(url));
        // load() returns before any answer is in, so a listener added now cannot miss the outcome.
        EXPECT_EQ(textures.back().source()->state(), TextureSource::State::Loading);
        textures.back().source()->onSettled([&](bool loaded) { failed += loaded ? 0 : 1; });
    }
    // A repeated URL gives back the source that textures[0] keeps alive. No listener is added for
    // it, so the count still ends at 3.
    EXPECT_EQ(loader.load(urls[0]).source(), textures[0].source());  // shared while alive
    ASSERT_TRUE(loop.runUntil([&] { return failed == 3; }, 10000));
    for (const auto& t : textures) EXPECT_EQ(t.width(), 0);
}

// Pictures served in process through the HTTP service's interceptor.
struct ServedPictures {
    // The loop is declared before the client because the client is built from it, and it is
    // destroyed after it.
    EventLoop loop;
    HttpClient http{loop};
    std::map<std::string, std::vector<std::uint8_t>> files;

    ServedPictures() {
        // The interceptor captures this, so the object must stay where it was built. It looks
        // files up on each request, so tests may add them after construction, and an unknown URL
        // gets a 404.
        http.setInterceptor([this](const std::string& url, const HttpClient::Options&) -> std::optional<HttpResponse> {
            HttpResponse r;
            r.status = files.count(url) ? 200 : 404;
            if (files.count(url)) r.body = files[url];
            return r;
        });
    }
};

TEST(TextureLoaderTest, PicturesAreDecodedOffTheLoopAndSettleOnIt) {
    ServedPictures served;
    const auto png = Image(2, 1, {255, 0, 0, 255, 200, 100, 50, 128}).encodePng();
    served.files["http://pictures/ok.png"] = png;
    // Forty bytes hold the 8-byte signature, the 25-byte header chunk and 7 bytes of the next
    // chunk: the size is readable but no pixel data is complete, so the decoder has to fail part
    // of the way through.
    served.files["http://pictures/cut.png"] = std::vector<std::uint8_t>(png.begin(), png.begin() + 40);
    TextureLoader loader(served.loop, served.http);
    const Texture ok = loader.load("http://pictures/ok.png");
    const Texture cut = loader.load("http://pictures/cut.png");
    std::map<std::string, bool> outcomes;
    ok.source()->onSettled([&](bool loaded) { outcomes["ok"] = loaded; });
    cut.source()->onSettled([&](bool loaded) { outcomes["cut"] = loaded; });
    // Fails if a result were delivered from load() or while the listeners were being added, before
    // the loop has run.
    EXPECT_TRUE(outcomes.empty()) << "settled inside load()";
    ASSERT_TRUE(served.loop.runUntil([&] { return outcomes.size() == 2; }, 10000));
    EXPECT_TRUE(outcomes["ok"]);
    EXPECT_FALSE(outcomes["cut"]);
    // This Texture was made while its source was still loading, yet it now reports the decoded
    // width.
    EXPECT_EQ(ok.width(), 2);
    EXPECT_EQ(ok.source()->pendingPixels().pixel(1, 0), 0x64321980u);  // premultiplied
    EXPECT_EQ(cut.source()->state(), TextureSource::State::Failed);
    // A failed decode must leave the queue just as a successful one does.
    EXPECT_EQ(loader.decoder().pending(), 0);
}

TEST(TextureLoaderTest, AnswersArrivingAfterTheLoaderIsGoneAreDropped) {
    ServedPictures served;
    served.files["http://pictures/ok.png"] = Image(1, 1, {1, 2, 3, 255}).encodePng();
    // Declared outside the inner scope, so the source survives the loader that was filling it.
    Texture orphan;
    {
        TextureLoader loader(served.loop, served.http);
        orphan = loader.load("http://pictures/ok.png");
    }
    // The condition never holds, so the loop runs until the limit and gives a late answer the
    // chance to arrive.
    served.loop.runUntil([] { return false; }, 100);
    // Still Loading means that neither a picture nor a failure was delivered.
    EXPECT_EQ(orphan.source()->state(), TextureSource::State::Loading);
}

}  // namespace
}  // namespace platform::gfx
