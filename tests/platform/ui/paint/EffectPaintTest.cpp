/*
 * Checks how painted boxes combine: group opacity, filters, z-index order, clipping and scroll
 * bars. Each test builds one scene, compares it with a golden image and then walks a table of
 * probes, whose text names the rule that a wrong pixel breaks. The stacking test goes on to add a
 * scrolled box for the bar colours, and finally asks the document for the node at two probed
 * points, so that painting and hit testing are held to the same order.
 */
#include "PaintFixture.h"

namespace platform::ui::paint::test {
namespace {

using gfx::test::matchesGolden;

TEST_F(PaintTest, OpacityAndFilters) {
    Node& root = document.root();
    auto faded = add(root, "position:absolute; left:10px; top:10px; width:40px; height:40px; background-color:#ff0000; opacity:0.5");
    // The child draws inside the half-transparent group: not through its parent.
    add(*faded, "position:absolute; left:10px; top:10px; width:20px; height:20px; background-color:#00ff00");
    add(root, "position:absolute; left:60px; top:10px; width:40px; height:40px; background-color:#806040; filter:brightness(1.5)");
    add(root, "position:absolute; left:110px; top:10px; width:40px; height:40px; background-color:#ff0000; filter:grayscale(1)");
    add(root, "position:absolute; left:160px; top:10px; width:30px; height:40px; background-color:#0000ff; filter:sepia(1)");
    add(root, "position:absolute; left:20px; top:80px; width:40px; height:40px; background-color:#ffffff;"
              "filter:drop-shadow(6px 6px 2px #ff0000)");
    // A hidden box keeps its place in the layout but paints nothing, so its probe expects the
    // backdrop.
    add(root, "position:absolute; left:100px; top:80px; width:40px; height:40px; background-color:#ffffff; visibility:hidden");
    const gfx::Image image = draw();
    EXPECT_TRUE(matchesGolden(image, "effects"));
    struct Probe {
        const char* what;
        int x, y;
        std::uint32_t rgb;
    };
    // The child is opaque within its group, so only the backdrop mixes in: green 0x80 + 0x28 / 2 =
    // 0x94 and red 0x20 / 2 = 0x10. Red from the parent would raise the first channel. Brightness
    // multiplies each channel by 1.5, so 0x80 becomes 0xc0. The drop shadow covers x 26 to 66 and
    // y 86 to 126, so (63, 123) lies in it but outside the box.
    const Probe probes[] = {
        {"half red over the backdrop", 12, 12, 0x901418},
        {"the child at half opacity, over nothing of its parent", 30, 30, 0x109418},
        {"brightness 1.5", 80, 30, 0xc09060},
        {"grayscale of red", 130, 30, 0x363636},
        {"sepia of blue", 175, 30, 0x302521},
        {"drop shadow below right", 63, 123, 0xff0000},
        {"the shadowed box", 40, 100, 0xffffff},
        {"hidden box", 120, 100, kBackdrop},
    };
    // Filter results are allowed 6 steps per channel instead of the default 4.
    for (const Probe& p : probes) EXPECT_TRUE(near(rgbAt(image, p.x, p.y), p.rgb, 6)) << p.what;
}

TEST_F(PaintTest, StackingAndClipping) {
    Node& root = document.root();
    // z-index: the later sibling is below when its z-index is lower; a negative one is below in-flow boxes.
    add(root, "position:absolute; left:10px; top:10px; width:40px; height:40px; background-color:#ff0000; z-index:2");
    add(root, "position:absolute; left:30px; top:30px; width:40px; height:40px; background-color:#00ff00; z-index:1");
    // z-index:0 makes this box a stacking context, so the child's -1 orders it only inside that
    // context: above the blue background, not behind it. The child covers x 110 to 150 and y 30 to
    // 70, so part of it lies outside the parent, where it must still show.
    auto context = add(root, "position:absolute; left:90px; top:10px; width:40px; height:40px; background-color:#0000ff; z-index:0");
    add(*context, "position:absolute; left:20px; top:20px; width:40px; height:40px; background-color:#ffff00; z-index:-1");
    // A scrolled box clips its children to its padding box.
    auto scroller = add(root, "position:absolute; left:10px; top:80px; width:100px; height:50px; overflow:hidden;"
                              "background-color:#444444; border:2px solid #ffffff");
    // flex-shrink:0 keeps both children at 30 px. Together they need 60 px in a 50 px box, which
    // gives setScroll something to move even though overflow is hidden.
    add(*scroller, "width:60px; height:30px; background-color:#ff00ff; flex-shrink:0");
    add(*scroller, "width:60px; height:30px; background-color:#00ffff; flex-shrink:0");
    scroller->setScroll(0, 20);
    const gfx::Image image = draw();
    EXPECT_TRUE(matchesGolden(image, "stacking"));
    struct Probe {
        const char* what;
        int x, y;
        std::uint32_t rgb;
    };
    // The scrolled box has its padding box from y 82 to 132 and its bottom border from 132 to 134,
    // so (20, 133) must be border white and not the child's colour.
    const Probe probes[] = {
        {"z 2 above z 1", 40, 40, 0xff0000},        {"z 1 alone", 60, 60, 0x00ff00},
        {"negative z above its context's background", 120, 40, 0xffff00},
        {"negative z outside the parent", 140, 55, 0xffff00},
        {"scrolled first child", 20, 85, 0xff00ff},  {"second child", 20, 120, 0x00ffff},
        {"clipped at the bottom border", 20, 133, 0xffffff}, {"below the box", 20, 140, kBackdrop},
        {"beside the children", 90, 100, 0x444444},
    };
    for (const Probe& p : probes) EXPECT_TRUE(near(rgbAt(image, p.x, p.y), p.rgb)) << p.what;
    // The scroll bar: a track over the right edge of the padding box, the thumb at the offset shown.
    auto bars = add(root, "position:absolute; left:130px; top:80px; width:60px; height:50px; overflow-y:scroll;"
                          "background-color:#000000");
    add(*bars, "height:200px; flex-shrink:0; background-color:#8080ff");
    // 200 px of content in a 50 px box leaves 150 px to scroll, so this is the very end: the thumb
    // sits at the bottom, over y 125, and y 82 shows bare track.
    bars->setScroll(0, 150);
    const gfx::Image scrolled = draw();
    EXPECT_TRUE(near(rgbAt(scrolled, 186, 82), 0x1e140f)) << "track";
    EXPECT_TRUE(near(rgbAt(scrolled, 186, 125), 0x44662c)) << "thumb at the end";
    EXPECT_TRUE(near(rgbAt(scrolled, 150, 100), 0x8080ff)) << "content beside the bar";
    // Painting order matches hit testing: the topmost box painted is the node hit.
    EXPECT_EQ(document.nodeAt(40, 40), root.children()[0].get());
    EXPECT_EQ(document.nodeAt(120, 40), context->children()[0].get());
}

}  // namespace
}  // namespace platform::ui::paint::test
