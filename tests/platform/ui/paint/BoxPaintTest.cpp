/*
 * Paints boxes through the PaintTest fixture and reads pixels back. One test compares a scene of
 * backgrounds, borders and shadows with a golden image and probes single pixels for exact colours.
 * The other two change the document between draws: one reads the painter's statistics to see how
 * much work a draw caused, the other checks that added, removed and hidden nodes show up in the
 * next image.
 */
#include "PaintFixture.h"

namespace platform::ui::paint::test {
namespace {

using gfx::test::matchesGolden;

TEST_F(PaintTest, BackgroundsBordersAndShadows) {
    Node& root = document.root();
    add(root, "position:absolute; left:10px; top:10px; width:50px; height:40px; background-color:#ff000080; border-radius:12px 0 20px 4px");
    // Widths and colours run top, right, bottom, left: the left border is 6 px of white from x 75,
    // the top one 4 px of yellow from y 10.
    add(root, "position:absolute; left:75px; top:10px; width:40px; height:30px; border-style:solid; border-width:4px 8px 2px 6px;"
              "border-color:#ffcc00 #00cc66 #3366ff #ffffff; background-color:#333333");
    add(root, "position:absolute; left:135px; top:10px; width:46px; height:36px; border:3px solid #aa44ff; border-radius:12px;"
              "background-color:#ffffff20");
    add(root, "position:absolute; left:20px; top:80px; width:50px; height:40px; background-color:#dddddd;"
              "box-shadow:6px 6px 8px 2px #000000cc, -3px -3px 0 0 #ff0000");
    add(root, "position:absolute; left:100px; top:80px; width:70px; height:40px; background-color:#7799bb;"
              "box-shadow:inset 1px 1px 1px #000000CC, inset -6px -6px 10px #ffffff88");
    const gfx::Image image = draw();
    EXPECT_TRUE(matchesGolden(image, "boxes"));
    // The half-transparent red lets the backdrop through; the square corner is fully painted.
    EXPECT_EQ(rgbAt(image, 59, 10), 0x901418u);
    EXPECT_EQ(rgbAt(image, 10, 10), kBackdrop) << "the rounded corner leaves the backdrop";
    EXPECT_EQ(rgbAt(image, 76, 20), 0xffffffu) << "left border";
    EXPECT_EQ(rgbAt(image, 95, 11), 0xffcc00u) << "top border";
    // "inset 1px 1px 1px": a dark line along the top and left edges, fading within two pixels.
    const std::uint32_t top = rgbAt(image, 130, 80), below = rgbAt(image, 130, 83);
    // The shift leaves the red channel, 0x77 in the plain background, so a value under 0x40 needs
    // the dark shadow on this row.
    EXPECT_LT(top >> 16, 0x40u) << std::hex << top;
    EXPECT_TRUE(near(below, 0x7799bb));
    EXPECT_LT(rgbAt(image, 100, 100) & 0xff, 0x50u) << "left edge";
}

TEST_F(PaintTest, NothingChangedMeansNothingRepainted) {
    Node& root = document.root();
    auto box = add(root, "position:absolute; left:10px; top:10px; width:30px; height:30px; background-color:#00ff00");
    draw();
    EXPECT_TRUE(painter.lastStats().reordered);
    draw();
    // The statistics describe the latest draw alone, so they are read after each one.
    EXPECT_FALSE(painter.lastStats().reordered);
    EXPECT_EQ(painter.lastStats().repainted, 0);
    box->setStyle("background-color", "#0000ff");
    const gfx::Image image = draw();
    EXPECT_FALSE(painter.lastStats().reordered);
    // A colour change repaints the one node it touches and leaves the painting order as it was.
    EXPECT_EQ(painter.lastStats().repainted, 1);
    EXPECT_EQ(rgbAt(image, 20, 20), 0x0000ffu);
}

TEST_F(PaintTest, StructureChangesRepaint) {
    Node& root = document.root();
    auto a = add(root, "position:absolute; left:10px; top:10px; width:30px; height:30px; background-color:#00ff00");
    draw();
    // The boxes overlap from 20 to 40 on both axes: (25, 25) lies in both, (12, 12) in the first
    // alone.
    auto b = add(root, "position:absolute; left:20px; top:20px; width:30px; height:30px; background-color:#ff0000");
    gfx::Image image = draw();
    EXPECT_EQ(rgbAt(image, 25, 25), 0xff0000u) << "the appended sibling paints above";
    EXPECT_EQ(rgbAt(image, 12, 12), 0x00ff00u);
    a->remove();
    image = draw();
    EXPECT_EQ(rgbAt(image, 12, 12), kBackdrop) << "the removed box is gone";
    EXPECT_EQ(rgbAt(image, 25, 25), 0xff0000u);
    // With no position of its own the child sits at its parent's top left corner, covering 20 to
    // 30 and so the probe at (25, 25).
    auto child = add(*b, "width:10px; height:10px; background-color:#ffffff");
    image = draw();
    EXPECT_EQ(rgbAt(image, 25, 25), 0xffffffu) << "a child appended to a painted node";
    // Hiding the parent must take the white child with it, hence the backdrop at the same pixel.
    b->setStyle("display", "none");
    image = draw();
    EXPECT_EQ(rgbAt(image, 25, 25), kBackdrop);
}

}  // namespace
}  // namespace platform::ui::paint::test
