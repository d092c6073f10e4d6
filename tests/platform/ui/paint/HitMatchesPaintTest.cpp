#include <map>
#include <sstream>

#include "PaintFixture.h"

namespace platform::ui::paint::test {
namespace {

// Every box has its own opaque colour, so the pixel drawn at a point names
// the box painted on top there; hit testing must name the same box.
TEST_F(PaintTest, EveryPointHitsTheBoxPaintedOnTop) {
    std::map<std::uint32_t, std::string> byColour{{kBackdrop, "page"}};
    auto box = [&](Node& parent, const char* id, std::uint32_t rgb, std::string style) {
        char colour[16];
        std::snprintf(colour, sizeof colour, "#%06x", unsigned(rgb));
        auto n = add(parent, style + "; background-color:" + colour);
        n->setId(id);
        byColour[rgb] = id;
        return n;
    };
    Node& page = document.root();
    page.setId("page");
    auto base = box(page, "base", 0x101010, "position:absolute; left:0; top:0; width:190px; height:140px; z-index:0; display:block");
    // In base's context: a negative box under the flow, a relative one over it,
    // a translated one (a context of its own at z 0) in tree order.
    box(*base, "negative", 0x200000, "position:absolute; left:5px; top:5px; width:50px; height:50px; z-index:-1");
    box(*base, "flow", 0x002000, "display:block; margin:20px 0 0 20px; width:100px; height:40px");
    box(*base, "relative", 0x000020, "position:relative; display:block; left:40px; top:-20px; width:40px; height:40px");
    auto moved = box(*base, "moved", 0x202000, "display:block; width:40px; height:20px; transform:translate(60px, -50%)");
    box(*moved, "movedChild", 0x002020, "position:absolute; left:30px; top:10px; width:20px; height:20px; z-index:-3");
    // Nested contexts: z 100 inside a z 2 context stays under a z 3 sibling of it;
    // the later z 1 sibling goes under the z 2 one.
    auto upper = box(*base, "upper", 0x400000, "position:absolute; left:100px; top:10px; width:60px; height:60px; z-index:2");
    box(*upper, "upperNegative", 0x004000, "position:absolute; left:-30px; top:30px; width:40px; height:40px; z-index:-5");
    box(*upper, "upperHigh", 0x000040, "position:absolute; left:40px; top:40px; width:40px; height:40px; z-index:100");
    box(*base, "top", 0x404000, "position:absolute; left:150px; top:60px; width:30px; height:30px; z-index:3");
    box(*base, "lower", 0x004040, "position:absolute; left:130px; top:0; width:50px; height:40px; z-index:1");
    // A scrolled clip: its in-flow child is cut, its absolute child (whose
    // containing block is base) is not; a centred box translated by percentages.
    auto clipper = box(*base, "clipper", 0x600000, "position:absolute; left:10px; top:90px; width:60px; height:40px; z-index:auto; overflow:hidden");
    box(*clipper, "clipped", 0x006000, "position:relative; display:block; width:40px; height:80px");
    clipper->setScroll(0, 10);
    auto shell = box(*base, "shell", 0x000060, "position:static; display:block; margin-left:90px; width:40px; height:30px; overflow:hidden");
    box(*shell, "escapes", 0x606000, "position:absolute; left:60px; top:110px; width:40px; height:20px");
    box(*base, "centred", 0x006060, "position:absolute; left:160px; top:120px; width:40px; height:20px; transform:translate(-50%, -50%); z-index:4");
    box(*base, "hidden", 0x600060, "position:absolute; left:0; top:0; width:190px; height:140px; z-index:9; visibility:hidden");

    const gfx::Image image = draw();
    std::ostringstream wrong;
    int mismatches = 0;
    std::map<std::string, int> seen;
    for (int y = 1; y < kHeight; y += 3) {
        for (int x = 1; x < kWidth; x += 3) {
            const std::uint32_t rgb = rgbAt(image, x, y);
            const auto painted = byColour.find(rgb);
            ASSERT_NE(painted, byColour.end()) << "unexpected colour " << std::hex << rgb << " at " << std::dec << x << "," << y;
            ++seen[painted->second];
            const Node* hit = document.nodeAt(float(x) + 0.5f, float(y) + 0.5f);
            const std::string hitId = hit ? hit->id() : "nothing";
            if (hitId != painted->second && ++mismatches <= 10)
                wrong << "(" << x << "," << y << ") painted " << painted->second << ", hit " << hitId << "\n";
        }
    }
    EXPECT_EQ(mismatches, 0) << wrong.str();
    // The scene shows what it means to: every box but the hidden one is on top somewhere.
    for (const auto& [rgb, id] : byColour) EXPECT_EQ(seen.count(id), id == "hidden" ? 0u : 1u) << id;
}

}  // namespace
}  // namespace platform::ui::paint::test
