/*
 * Lays out img nodes under different width, height, max-size, padding and box-sizing styles and
 * checks how the picture's 2:1 ratio fills in whatever size the style leaves open. All the images
 * share one source and sit in one holder, and layout runs before the picture arrives, after it
 * arrives, and again after one image changes its source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Document.h"
#include "platform/ui/FixedTextMeasurer.h"
#include "platform/ui/ImageStore.h"

namespace platform::ui {
namespace {

TEST(ReplacedSizeTest, ImgFollowsItsPicture) {
    // Sizes include padding and border. With width:80px, padding 2 and border 1 the content is 80
    // x 40 and each axis gains 2 * (2 + 1) = 6, giving 86 x 46. With border-box the padding comes
    // off first: 50 - 10 leaves 40 of content, so 20 high, and 50 x 30 outside.
    struct Case {
        const char* style;
        float width, height;  // border box
    };
    // The picture is 40 x 20.
    const Case cases[] = {
        {"", 40, 20},
        {"width:80px", 80, 40},
        {"height:10px", 20, 10},
        {"width:30px; height:30px", 30, 30},
        {"max-width:20px", 20, 10},
        {"max-height:5px", 10, 5},
        {"width:50%", 100, 50},
        {"padding:2px; border:1px solid; width:80px", 86, 46},
        {"box-sizing:border-box; padding:5px; width:50px", 50, 30},
    };
    FixedTextMeasurer measurer;
    ImageStore images;
    // The loader does nothing, so the picture stays absent until the test calls loaded() itself.
    images.setLoader([](const std::string&) {});
    Document doc(measurer, {});
    doc.setImageStore(&images);
    auto holder = Node::create();
    // The fixed width gives percentages a basis: 50% of 200 is 100, and the ratio makes the height
    // 50.
    holder->setStyle("width", "200px");
    holder->setStyle("display", "block");
    holder->setStyle("position", "absolute");
    doc.root().appendChild(holder);
    std::vector<Node*> imgs;
    for (const Case& c : cases) {
        auto img = Node::create("img");
        img->setAttribute("src", "pic");
        img->setStyle("display", "block");
        for (std::string_view rest = c.style; !rest.empty();) {
            auto semi = rest.find(';');
            auto decl = rest.substr(0, semi);
            auto colon = decl.find(':');
            auto name = decl.substr(0, colon);
            while (name.front() == ' ') name.remove_prefix(1);
            img->setStyle(name, decl.substr(colon + 1));
            // After the last declaration there is no semicolon, and the empty view ends the loop.
            rest = semi == std::string_view::npos ? std::string_view{} : rest.substr(semi + 1);
        }
        // The raw pointers stay valid because the holder keeps the nodes alive.
        imgs.push_back(img.get());
        holder->appendChild(img);
    }
    images.request("pic");
    doc.update();
    EXPECT_EQ(imgs[0]->box().width, 0.f) << "no natural size before the picture arrives";
    images.loaded("pic", 40, 20);
    doc.update();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].style);
        EXPECT_FLOAT_EQ(imgs[i]->box().width, cases[i].width);
        EXPECT_FLOAT_EQ(imgs[i]->box().height, cases[i].height);
    }
    // Another source with another size lays out again.
    images.loaded("other", 10, 30);
    imgs[0]->setAttribute("src", "other");
    doc.update();
    EXPECT_FLOAT_EQ(imgs[0]->box().width, 10.f);
    EXPECT_FLOAT_EQ(imgs[0]->box().height, 30.f);
}

}  // namespace
}  // namespace platform::ui
