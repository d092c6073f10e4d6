/*
 * Paints four blocks of text into one picture and checks the result in two ways. A golden image
 * covers the overall look, then colour probes search the rectangles that layout reports for ink.
 * The probes take their positions from the laid-out boxes and lines, so they fail when painting
 * and layout disagree on where a line goes.
 */
#include "PaintFixture.h"

namespace platform::ui::paint::test {
namespace {

using gfx::test::matchesGolden;

// Whether any pixel of the rectangle is close to the colour (text is antialiased).
bool anyNear(const gfx::Image& image, int x0, int y0, int x1, int y1, std::uint32_t rgb) {
    // The right and bottom edges are exclusive, so an empty rectangle gives false. One matching
    // pixel is enough, within a tolerance of 24.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (PaintTest::near(PaintTest::rgbAt(image, x, y), rgb, 24)) return true;
    return false;
}

TEST_F(PaintTest, TextWrapsAlignsAndColoursRuns) {
    css(".t { font-family: DejaVu Sans; font-size: 12px; color: #ffffff; }");
    Node& root = document.root();
    auto wrap = add(root, "position:absolute; left:5px; top:5px; width:90px; background-color:#333355");
    wrap->addClass("t");
    wrap->setText("The quick brown fox jumps over the lazy dog");
    auto rtl = add(root, "position:absolute; left:105px; top:5px; width:90px; direction:rtl; background-color:#335533");
    rtl->addClass("t");
    rtl->setText("שלום עולם ✔");
    auto centred = add(root, "position:absolute; left:105px; top:40px; width:90px; text-align:center; color:#ffcc00");
    centred->addClass("t");
    centred->setText("mid");
    auto line = add(root, "position:absolute; left:5px; top:100px; width:190px; display:flex");
    line->addClass("t");
    add(*line, "")->setText("plain ");
    auto run = add(*line, "color:#ff3030; font-size:16px", "span");
    run->setText("red run");
    add(*line, "opacity:0.5", "span")->setText(" faded");
    const gfx::Image image = draw();
    EXPECT_TRUE(matchesGolden(image, "text", 8));

    const LayoutBox& wrapped = wrap->textBox()->box();
    ASSERT_GE(wrapped.lines.size(), 3u) << "wrapped at 90 px";
    // Each laid-out line has ink where layout put it, and none past the box.
    for (const TextLine& l : wrapped.lines) {
        const int y = int(wrapped.pageY + l.y);
        EXPECT_TRUE(anyNear(image, 5, y, 95, y + int(l.height), 0xffffff)) << "line at " << y;
    }
    // The wrapped block ends at 5 + 90 = 95 and its right neighbour starts at 105, so white in
    // this strip would be overflow.
    EXPECT_FALSE(anyNear(image, 96, 5, 104, 60, 0xffffff));
    // Right-to-left text starts at the right edge.
    const TextLine& r = rtl->textBox()->box().lines.at(0);
    EXPECT_GT(r.x, 0.f);
    EXPECT_TRUE(anyNear(image, 180, 5, 195, 20, 0xffffff));
    // The probe spans the full width of the block, so it proves the colour; the centring rests on
    // the golden image.
    EXPECT_TRUE(anyNear(image, 105, 40, 195, 60, 0xffcc00)) << "centred yellow";
    const LayoutBox& runBox = run->box();
    EXPECT_TRUE(anyNear(image, int(runBox.pageX), int(runBox.pageY), int(runBox.pageX + runBox.width),
                        int(runBox.pageY + runBox.height), 0xff3030)) << "the coloured run";
}

}  // namespace
}  // namespace platform::ui::paint::test
