/*
 * Checks what lies outside plain flex flow: absolute, fixed and relative boxes, scroll areas, and
 * which nodes lie under a point. Each test builds a 400 x 300 page, runs it through runCase and
 * reads the report's boxes, scroll sizes or hits. Probes are part of the input JSON, so the points
 * to test must be given before layout, and their answers are read back by position.
 */
#include <gtest/gtest.h>

#include "LayoutCaseRunner.h"

namespace platform::ui::test {
namespace {

// The extra text goes between the viewport and the root, so it must begin with a comma and must
// not end with one. Left empty, the page has neither probes nor a scrollbar width.
std::string page(const std::string& root, const std::string& extra = "") {
    return R"~({"viewport": {"width": 400, "height": 300})~" + extra + R"~(, "root": )~" + root + "}";
}

TEST(PositionedLayout, AbsoluteBoxesUseThePositionedAncestorsPaddingBox) {
    // Offsets and percentages count from the padding box of r even for fill, whose parent wrap is
    // not positioned. Fill starts at 15 + 11 = 26 and is 110 - 11 - 10 = 89 high. Centre has its
    // corner at (200, 70), and the transform then takes off half its own size, giving (180, 60).
    // Fixed ignores r and sits at 400 - 5 = 395.
    auto report = runCase(page(R"~({"id":"r","style":{"position":"relative","margin":"10px","padding":"5px","border":"5px solid","height":"100px"},
        "children":[
          {"id":"wrap","style":{"height":"20px"},"children":[
            {"id":"fill","style":{"position":"absolute","left":"0","right":"0","top":"10%","bottom":"10px"}}]},
          {"id":"centre","style":{"position":"absolute","left":"50%","top":"50%","width":"40px","height":"20px","transform":"translate(-50%, -50%)"}},
          {"id":"corner","style":{"position":"absolute","right":"0","bottom":"0","width":"10%","height":"calc(10% + 1px)"}},
          {"id":"auto","style":{"position":"absolute","left":"0","right":"0","width":"100px","margin":"0 auto","height":"1px"}},
          {"id":"fixed","style":{"position":"fixed","right":"0","top":"0","width":"5px","height":"5px"}}
        ]})~"));
    // r's padding box: (15, 15), 370 x 110
    expectBoxes(report, {{"r", 10, 10, 380, 120},
                         {"fill", 15, 26, 370, 89},
                         {"centre", 180, 60, 40, 20},
                         {"corner", 348, 113, 37, 12},
                         {"auto", 150, 20, 100, 1},
                         {"fixed", 395, 0, 5, 5}});
}

TEST(PositionedLayout, StaticPositionFollowsTheFlexContainersAlignment) {
    // Neither box affects the other: a is centred as if alone, at (400 - 50) / 2 = 175, and abs
    // likewise at (400 - 20) / 2 = 190. Fit has both offsets set, so alignment plays no part, and
    // its width comes from three characters of 10px.
    auto report = runCase(page(R"~({"id":"r","style":{"position":"relative","height":"100px","flex-direction":"row",
        "justify-content":"center","align-items":"flex-end"},"children":[
          {"id":"a","style":{"width":"50px","height":"10px"}},
          {"id":"abs","style":{"position":"absolute","width":"20px","height":"10px"}},
          {"id":"fit","style":{"position":"absolute","top":"0","left":"0"},"text":"abc"}]})~"));
    // the static position is that of a sole item: centred, at the cross end
    expectBoxes(report, {{"a", 175, 90, 50, 10}, {"abs", 190, 90, 20, 10}, {"fit", 0, 0, 30, 20}});
}

TEST(PositionedLayout, RelativeOffsetsMoveOnlyTheBox) {
    auto report = runCase(page(R"~({"id":"r","style":{"height":"100px"},"children":[
          {"id":"a","style":{"position":"relative","left":"10px","bottom":"5px","height":"10px"}},
          {"id":"b","style":{"height":"10px","transform":"translateY(50%) translateX(-5px)"}}]})~"));
    // b keeps its place in the flow at y 10, as if a had not moved; its transform then adds half
    // its own height, giving 15. Neither shift changes a size.
    expectBoxes(report, {{"a", 10, -5, 400, 10}, {"b", -5, 15, 400, 10}});
}

TEST(ScrollLayout, ScrollingColumnsKeepTheirChildrensContentSizes) {
    auto report = runCase(page(R"~({"id":"list","style":{"height":"100px","overflow-y":"auto","padding":"5px"},"children":[
          {"id":"i1","children":[{"style":{"height":"60px"}}]},
          {"id":"i2","children":[{"style":{"height":"60px"}}]},
          {"id":"i3","style":{"flex-shrink":"0","height":"30px","margin-bottom":"4px"}}]})~"));
    // The items need 150px in a 100px box, yet i1 and i2 may not shrink below their 60px of
    // content, so the column overflows and scrolls.
    expectBoxes(report, {{"list", 0, 0, 400, 110}, {"i1", 5, 5, 390, 60}, {"i2", 5, 65, 390, 60}, {"i3", 5, 125, 390, 30}});
    const auto& s = report["scroll"]["list"];
    EXPECT_EQ(s["clientWidth"], 400);
    // 100 of content height plus 5px padding above and below.
    EXPECT_EQ(s["clientHeight"], 110);
    EXPECT_EQ(s["scrollWidth"], 400);
    EXPECT_EQ(s["scrollHeight"], 164);  // content, its end margin and the end padding
}

TEST(ScrollLayout, ScrollBarsTakeRoomOnlyWhereContentOverflows) {
    // The flex-shrink of 0 matters: tall has no content, so it would otherwise shrink to 100 and
    // nothing would overflow.
    const std::string root = R"~({"id":"list","style":{"height":"100px","width":"200px","overflow":"auto"},"children":[
          {"id":"tall","style":{"height":"300px","flex-shrink":"0"}}]})~";
    auto withBars = runCase(page(root, R"~(, "scrollbarWidth": 15)~"));
    expectBoxes(withBars, {{"tall", 0, 0, 185, 300}});
    EXPECT_EQ(withBars["scroll"]["list"]["clientWidth"], 185);
    // Only the vertical bar appears. Tall is stretched to the 185px that are left, so there is no
    // sideways overflow and the full height remains.
    EXPECT_EQ(withBars["scroll"]["list"]["clientHeight"], 100);
    auto withoutBars = runCase(page(root));
    expectBoxes(withoutBars, {{"tall", 0, 0, 200, 300}});
    EXPECT_EQ(withoutBars["scroll"]["list"]["scrollHeight"], 300);
}

TEST(ScrollLayout, ARightToLeftBoxReservesItsBarsRoomOnTheLeft) {
    auto report = runCase(page(R"~({"id":"list","style":{"height":"100px","width":"200px","overflow":"auto","direction":"rtl"},"children":[
          {"id":"tall","style":{"height":"300px","flex-shrink":"0"}}]})~",
                               R"~(, "scrollbarWidth": 15, "probes": [[5, 50], [195, 50]])~"));
    expectBoxes(report, {{"tall", 15, 0, 185, 300}});
    EXPECT_EQ(report["scroll"]["list"]["clientWidth"], 185);
    // Hits are listed in the order of the probes, so i is the index into that array.
    auto ids = [&](int i) { return report["hits"][i]["ids"].get<std::vector<std::string>>(); };
    EXPECT_EQ(ids(0), (std::vector<std::string>{"list"})) << "the bar's room clips the content";
    EXPECT_EQ(ids(1), (std::vector<std::string>{"tall", "list"}));
}

TEST(HitTesting, TopmostFirstWithStackingClippingAndPointerEvents) {
    // Ghost lets the pointer through but its child solid takes it back, so ghost appears in no
    // result. Under has a negative z-index and comes after r itself, because r has no z-index and
    // so forms no stacking context to hold it.
    auto report = runCase(page(R"~({"id":"r","style":{"height":"200px","position":"relative"},"children":[
          {"id":"low","style":{"position":"absolute","left":"0","top":"0","width":"100px","height":"100px","z-index":"1"},"children":[
            {"id":"lowChild","style":{"position":"absolute","left":"0","top":"0","width":"50px","height":"50px","z-index":"100"}}]},
          {"id":"high","style":{"position":"absolute","left":"0","top":"0","width":"80px","height":"80px","z-index":"2"}},
          {"id":"under","style":{"position":"absolute","left":"0","top":"0","width":"300px","height":"300px","z-index":"-1"}},
          {"id":"ghost","style":{"position":"absolute","left":"0","top":"0","width":"60px","height":"60px","z-index":"5","pointer-events":"none"},"children":[
            {"id":"solid","style":{"width":"10px","height":"10px","pointer-events":"auto"}}]},
          {"id":"clip","style":{"position":"absolute","left":"200px","top":"0","width":"50px","height":"50px","overflow":"hidden"},"children":[
            {"id":"inside","style":{"width":"100px","height":"100px","flex-shrink":"0"}}]},
          {"id":"flow","style":{"height":"150px"}}]})~",
                               R"~(, "probes": [[5, 5], [30, 30], [90, 90], [240, 40], [270, 40], [150, 250], [-1, 5], [5, 300]])~"));
    auto ids = [&](int i) { return report["hits"][i]["ids"].get<std::vector<std::string>>(); };
    // lowChild's z-index counts only inside low's stacking context
    EXPECT_EQ(ids(0), (std::vector<std::string>{"solid", "high", "lowChild", "low", "flow", "r", "under"}));
    // Still within the 60px of ghost but beyond the 10px of solid.
    EXPECT_EQ(ids(1), (std::vector<std::string>{"high", "lowChild", "low", "flow", "r", "under"}));
    // High ends at 80 and lowChild at 50, so low is the topmost here.
    EXPECT_EQ(ids(2), (std::vector<std::string>{"low", "flow", "r", "under"}));
    EXPECT_EQ(ids(3), (std::vector<std::string>{"inside", "clip", "flow", "r", "under"}));
    // Inside reaches to x 300, but clip cuts it off at 250.
    EXPECT_EQ(ids(4), (std::vector<std::string>{"flow", "r", "under"}));
    // r is 200 high; only under extends to y 250.
    EXPECT_EQ(ids(5), (std::vector<std::string>{"under"}));
    // outside the viewport nothing is hit, though "under" reaches there
    EXPECT_TRUE(ids(6).empty());
    // The viewport's far edge is exclusive: with a height of 300, y 299 is the last row that can
    // be hit.
    EXPECT_TRUE(ids(7).empty());
}

}  // namespace
}  // namespace platform::ui::test
