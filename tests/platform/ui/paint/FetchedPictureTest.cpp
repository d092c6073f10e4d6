/*
 * Runs one picture request from an img element through the loader and HTTP client to a local
 * server, then checks the stored state, the box size and the drawn pixels. It uses its own
 * document, store and painter on the fixture's stage and renderer.
 */
#include "PaintFixture.h"
#include "net/LoopbackHttpServer.h"
#include "platform/app/EventLoop.h"
#include "platform/gfx/scene/TextureLoader.h"
#include "platform/net/HttpClient.h"

namespace platform::ui::paint::test {
namespace {

// Through the real loader and HTTP: a missing picture settles as failed, the
// img keeps an empty 0 x 0 box (its background stays), and nothing else breaks.
TEST_F(PaintTest, MissingPictureOverHttp) {
    platform::test::LoopbackHttpServer server;
    EventLoop loop;
    HttpClient http(loop);
    gfx::TextureLoader loader(loop, http);
    ShapedTextMeasurer m;
    Document doc(m, DocumentOptions{float(kWidth), float(kHeight), 16.f, 0.f});
    ImageStore store;
    OverlayPainter fetched(doc, store, [&](const std::string& url) { return loader.load(url); });
    doc.setImageStore(&store);
    stage->addChild(fetched.root());
    const std::string url = server.url("/missing.png");
    auto img = Node::create("img");
    img->setAttribute("src", url);
    img->setStyle("position", "absolute");
    img->setStyle("padding", "10px");
    img->setStyle("background-color", "#ff8800");
    doc.root().appendChild(img);
    doc.update();
    fetched.update();
    // The painter's update above must have created the store entry, because find() is dereferenced
    // at once. The loop has to run for the reply to arrive.
    ASSERT_TRUE(loop.runUntil([&] { return store.find(url)->state != ImageStore::State::Loading; }, 10000));
    EXPECT_EQ(store.find(url)->state, ImageStore::State::Failed);
    // Layout and painting run again so that they see the failed state.
    doc.update();
    fetched.update();
    renderer->render(*stage, *target);
    const gfx::Image image = renderer->readPixels(*target);
    // 10px on each side around a 0px picture gives 20, so x = 10 is inside and x = 25 is backdrop.
    EXPECT_FLOAT_EQ(img->box().width, 20.f) << "only the padding";
    EXPECT_EQ(rgbAt(image, 10, 10), 0xff8800u);
    EXPECT_EQ(rgbAt(image, 25, 10), kBackdrop);
}

}  // namespace
}  // namespace platform::ui::paint::test
