/*
 * Checks flex layout against a single table of element trees and the boxes they must produce. One
 * test walks the table, wraps each tree in a fixed viewport, runs the layout and compares the
 * result. The rows begin with growing and shrinking, go on through justification, reversed
 * directions, alignment, order, wrapping, gaps and auto margins, and end with units, box sizing,
 * text and intrinsic widths, hidden items and some block flow. No row depends on another, so a new
 * one can go anywhere in the table.
 */
#include <gtest/gtest.h>

#include "LayoutCaseRunner.h"

namespace platform::ui::test {
namespace {

// One row: a tree and the geometry expected of it. The strings are literals that the row only
// points to; the box list is its own.
struct FlexCase {
    // States the rule the row pins down, because it is the text a failure shows; the numbers alone
    // would not tell which rule broke.
    const char* name;
    // One element with its children; page() adds the viewport. The tilde in the raw string
    // delimiters is needed: the calc() values in the units row end in a parenthesis followed by a
    // quote, which would close a raw string without a delimiter too early. An element that sets no
    // display is a flex column, so rows about horizontal layout have to ask for flex-direction
    // row.
    const char* json;
    // Id, x, y, width and height in pixels. Positions count from the page, not the parent: in the
    // column-reverse row b is expected at x 10, where its parent c2 starts. Sizes include padding
    // and border: in the box-sizing row b is 100 + 2 * 10 + 2 * 1 = 122 wide, while a, with
    // border-box, stays at 100. A row may leave boxes out, as the percentage gap row does with w1.
    std::vector<ExpectedBox> boxes;
};

// Viewport 500 x 300 unless said; the root div is a flex column stretched to 500.
std::string page(const std::string& root) {
    // The root is pasted in as text and must be one complete JSON object. The viewport feeds many
    // expected numbers: a root without a width is 500 wide, 10vw is 50 and 10vh is 30. In the
    // units row em follows r's font size of 10px, so d is (500 - 20) / 4 + 2 * 10 = 140 wide,
    // while 2rem is expected to be 40, which means a root font size of 20px.
    return R"~({"viewport": {"width": 500, "height": 300}, "root": )~" + root + "}";
}

// Growing and shrinking start from base sizes, and an item that hits a limit freezes there while
// the others share the rest. In the first row 500 - 100 leaves 400, split 1 to 3 into 100 and 300.
// In the shrink row the overflow of 200 is split 200:200:400, so a and b lose 50 each and c its
// whole 100. In the max-width row a starts from ten characters, 100px, not from 60: an even cut
// would leave it 75, so it freezes at 60 and b gets 90. Starting from 60 it would end below 60.
const FlexCase kCases[] = {
    {"grow shares free space by ratio",
     R"~({"id":"r","style":{"flex-direction":"row","height":"100px"},"children":[
        {"id":"a","style":{"flex":"1"}},{"id":"b","style":{"flex":"3"}},{"id":"c","style":{"width":"100px"}}]})~",
     {{"a", 0, 0, 100, 100}, {"b", 100, 0, 300, 100}, {"c", 400, 0, 100, 100}}},
    {"shrink weighs factors by base size",
     R"~({"id":"r","style":{"flex-direction":"row","width":"300px"},"children":[
        {"id":"a","style":{"width":"200px","height":"10px"}},{"id":"b","style":{"width":"200px","height":"10px"}},
        {"id":"c","style":{"flex-basis":"100px","flex-shrink":"4","height":"10px"}}]})~",
     // overflow 200; scaled factors 200, 200, 400
     {{"a", 0, 0, 150, 10}, {"b", 150, 0, 150, 10}, {"c", 300, 0, 0, 10}}},
    {"percentage basis and a later longhand over the shorthand",
     R"~({"id":"r","style":{"flex-direction":"row","height":"20px"},"children":[
        {"id":"a","style":{"flex":"1 1 50%","flex-grow":"0"}},{"id":"b","style":{"flex-basis":"10%"}}]})~",
     {{"a", 0, 0, 250, 20}, {"b", 250, 0, 50, 20}}},
    {"max clamps and the rest is redistributed",
     R"~({"id":"r","style":{"flex-direction":"row","height":"20px"},"children":[
        {"id":"a","style":{"flex-grow":"1","max-width":"100px"}},{"id":"b","style":{"flex-grow":"1"}}]})~",
     {{"a", 0, 0, 100, 20}, {"b", 100, 0, 400, 20}}},
    {"min-width stays out of the base size: the item grows from its content",
     R"~({"id":"r","style":{"flex-direction":"row","height":"10px"},"children":[
        {"id":"a","style":{"flex-grow":"1","min-width":"100px"},"text":"ab"},{"id":"b","style":{"flex-grow":"1"},"text":"ab"}]})~",
     {{"a", 0, 0, 250, 10}, {"b", 250, 0, 250, 10}}},
    {"max-width stays out of the base size: the item shrinks from its content and freezes at the max",
     R"~({"id":"r","style":{"flex-direction":"row","width":"150px","height":"10px"},"children":[
        {"id":"a","style":{"max-width":"60px","min-width":"0"},"text":"abcdefghij"},{"id":"b","style":{"width":"100px"}}]})~",
     {{"a", 0, 0, 60, 10}, {"b", 60, 0, 90, 10}}},
    {"min-height stays out of a column item's base size",
     R"~({"id":"r","style":{"height":"300px"},"children":[
        {"id":"a","style":{"flex-grow":"1","min-height":"100px"},"text":"ab"},{"id":"b","style":{"flex-grow":"1"},"text":"ab"}]})~",
     {{"a", 0, 0, 500, 150}, {"b", 0, 150, 500, 150}}},
    {"min clamps a shrinking item",
     R"~({"id":"r","style":{"flex-direction":"row","width":"200px","height":"20px"},"children":[
        {"id":"a","style":{"width":"200px","min-width":"150px"}},{"id":"b","style":{"width":"200px"}}]})~",
     {{"a", 0, 0, 150, 20}, {"b", 150, 0, 50, 20}}},
    {"justify-content center",
     R"~({"id":"r","style":{"flex-direction":"row","justify-content":"center"},"children":[
        {"id":"a","style":{"width":"100px","height":"10px"}},{"id":"b","style":{"width":"100px","height":"10px"}}]})~",
     {{"a", 150, 0, 100, 10}, {"b", 250, 0, 100, 10}}},
    {"justify-content space-between",
     R"~({"id":"r","style":{"flex-direction":"row","justify-content":"space-between"},"children":[
        {"id":"a","style":{"width":"100px","height":"10px"}},{"id":"b","style":{"width":"100px","height":"10px"}}]})~",
     {{"a", 0, 0, 100, 10}, {"b", 400, 0, 100, 10}}},
    {"justify-content space-around",
     R"~({"id":"r","style":{"flex-direction":"row","justify-content":"space-around"},"children":[
        {"id":"a","style":{"width":"100px","height":"10px"}},{"id":"b","style":{"width":"100px","height":"10px"}}]})~",
     {{"a", 75, 0, 100, 10}, {"b", 325, 0, 100, 10}}},
    {"justify-content space-evenly",
     R"~({"id":"r","style":{"flex-direction":"row","justify-content":"space-evenly"},"children":[
        {"id":"a","style":{"width":"100px","height":"10px"}},{"id":"b","style":{"width":"100px","height":"10px"}}]})~",
     {{"a", 100, 0, 100, 10}, {"b", 300, 0, 100, 10}}},
    {"space-around and space-evenly fall back to the start when items overflow",
     R"~({"id":"r","style":{"flex-direction":"row","width":"100px","justify-content":"space-evenly"},"children":[
        {"id":"a","style":{"width":"80px","height":"10px","flex-shrink":"0"}},{"id":"b","style":{"width":"80px","height":"10px","flex-shrink":"0"}}]})~",
     {{"a", 0, 0, 80, 10}, {"b", 80, 0, 80, 10}}},
    {"justify-content flex-end in a column",
     R"~({"id":"r","style":{"height":"100px","justify-content":"flex-end"},"children":[
        {"id":"a","style":{"height":"30px"}}]})~",
     {{"a", 0, 70, 500, 30}}},
    {"row-reverse places from the right",
     R"~({"id":"r","style":{"flex-direction":"row-reverse","height":"10px"},"children":[
        {"id":"a","style":{"width":"100px"}},{"id":"b","style":{"width":"100px"}}]})~",
     {{"a", 400, 0, 100, 10}, {"b", 300, 0, 100, 10}}},
    {"column-reverse packs at the bottom, but justify start means the top",
     R"~({"id":"r","style":{"flex-direction":"row","height":"100px"},"children":[
        {"id":"c1","style":{"flex-direction":"column-reverse","width":"10px"},"children":[{"id":"a","style":{"height":"10px"}}]},
        {"id":"c2","style":{"flex-direction":"column-reverse","width":"10px","justify-content":"start"},"children":[
          {"id":"b","style":{"height":"10px"}}]}]})~",
     {{"a", 0, 90, 10, 10}, {"b", 10, 0, 10, 10}}},
    {"align-items center, flex-end and stretch; align-self overrides",
     R"~({"id":"r","style":{"flex-direction":"row","height":"100px","align-items":"center"},"children":[
        {"id":"a","style":{"width":"10px","height":"20px"}},
        {"id":"b","style":{"width":"10px","height":"20px","align-self":"flex-end"}},
        {"id":"c","style":{"width":"10px","align-self":"stretch"}},
        {"id":"d","style":{"width":"10px","height":"20px","align-self":"start"}}]})~",
     {{"a", 0, 40, 10, 20}, {"b", 10, 80, 10, 20}, {"c", 20, 0, 10, 100}, {"d", 30, 0, 10, 20}}},
    {"baseline-aligned items share their first baseline; the line holds what lies above and below it",
     R"~({"id":"r","style":{"flex-direction":"row","align-items":"baseline"},"children":[
        {"id":"a","style":{"padding-top":"10px"},"text":"ab"},
        {"id":"b","style":{"font-size":"10px","margin-top":"20px"},"text":"ab"},
        {"id":"c","style":{"height":"20px","width":"10px"}},
        {"id":"d","style":{"display":"block","width":"20px"},"children":[
          {"style":{"display":"block","height":"4px"}},{"style":{"display":"block"},"text":"ab"}]},
        {"id":"e","style":{"height":"10px","width":"10px","align-self":"flex-end"}}]})~",
     // baselines from the top: a 10 + 16, b 8 (below a 20px margin), c none (its bottom, 20),
     // d's first line under a 4px block, 20; the deepest reaches 28, the lowest bottom 4 below
     {{"r", 0, 0, 500, 32}, {"a", 0, 2, 20, 30}, {"b", 20, 20, 10, 10}, {"c", 30, 8, 10, 20}, {"d", 40, 8, 20, 24},
      {"e", 60, 22, 10, 10}}},
    {"order reorders items",
     R"~({"id":"r","style":{"flex-direction":"row","height":"10px"},"children":[
        {"id":"a","style":{"width":"10px","order":"2"}},{"id":"b","style":{"width":"20px","order":"-1"}},
        {"id":"c","style":{"width":"30px"}}]})~",
     {{"b", 0, 0, 20, 10}, {"c", 20, 0, 30, 10}, {"a", 50, 0, 10, 10}}},
    {"wrap breaks lines and stretches them over a definite height",
     R"~({"id":"r","style":{"flex-flow":"row wrap","width":"400px","height":"100px"},"children":[
        {"id":"a","style":{"width":"150px","height":"20px"}},{"id":"b","style":{"width":"150px","height":"20px"}},
        {"id":"c","style":{"width":"150px"}}]})~",
     // lines of 20px and 0px content share the 80px left: c stretches to its 40px line
     {{"a", 0, 0, 150, 20}, {"b", 150, 0, 150, 20}, {"c", 0, 60, 150, 40}}},
    {"wrap with align-content and gaps",
     R"~({"id":"r","style":{"flex-flow":"row wrap","width":"400px","height":"100px","align-content":"flex-end","gap":"10px 20px"},"children":[
        {"id":"a","style":{"width":"150px","height":"20px"}},{"id":"b","style":{"width":"150px","height":"20px"}},
        {"id":"c","style":{"width":"150px","height":"20px"}}]})~",
     {{"a", 0, 50, 150, 20}, {"b", 170, 50, 150, 20}, {"c", 0, 80, 150, 20}}},
    {"percentage gaps of an auto-sized container resolve against the size found",
     R"~({"id":"r","style":{"gap":"10%","align-items":"flex-start"},"children":[
        {"id":"a","style":{"height":"50px","width":"10px"}},{"id":"b","style":{"height":"50px","width":"10px"}},
        {"id":"w","style":{"flex-flow":"row wrap","gap":"10%","width":"100px"},"children":[
          {"id":"w1","style":{"height":"20px","width":"60px"}},{"id":"w2","style":{"height":"20px","width":"60px"}}]}]})~",
     // r is 140px tall without gaps; its 14px gaps then shrink a and b (as a browser does)
     {{"r", 0, 0, 500, 140}, {"a", 0, 0, 10, 36}, {"b", 0, 50, 10, 36}, {"w", 0, 100, 100, 40}, {"w2", 0, 124, 60, 20}}},
    {"wrap-reverse stacks lines upwards",
     R"~({"id":"r","style":{"flex-flow":"row wrap-reverse","width":"200px","height":"100px","align-content":"flex-start"},"children":[
        {"id":"a","style":{"width":"150px","height":"20px"}},{"id":"b","style":{"width":"150px","height":"30px"}}]})~",
     {{"a", 0, 80, 150, 20}, {"b", 0, 50, 150, 30}}},
    {"auto margins centre and absorb free space before justify",
     R"~({"id":"r","style":{"flex-direction":"row","height":"300px","justify-content":"flex-end"},"children":[
        {"id":"a","style":{"width":"100px","height":"50px","margin":"auto"}}]})~",
     {{"a", 200, 125, 100, 50}}},
    {"one auto margin pushes the rest to the end",
     R"~({"id":"r","style":{"flex-direction":"row","height":"10px"},"children":[
        {"id":"a","style":{"width":"100px"}},{"id":"b","style":{"width":"100px","margin-left":"auto"}}]})~",
     {{"a", 0, 0, 100, 10}, {"b", 400, 0, 100, 10}}},
    {"units: em, rem, vw, vh and nested calc",
     R"~({"id":"r","style":{"font-size":"10px","flex-direction":"row","height":"10vh"},"children":[
        {"id":"a","style":{"width":"3em"}},{"id":"b","style":{"width":"2rem"}},{"id":"c","style":{"width":"10vw"}},
        {"id":"d","style":{"width":"calc((100% - 2 * 10px) / 4 + calc(1em * 2))","height":"calc(50% + 1px)"}}]})~",
     {{"r", 0, 0, 500, 30}, {"a", 0, 0, 30, 30}, {"b", 30, 0, 40, 30}, {"c", 70, 0, 50, 30}, {"d", 120, 0, 140, 16}}},
    {"padding, border and box-sizing",
     R"~({"id":"r","style":{"flex-direction":"row","padding":"5px 10px","border":"2px solid red"},"children":[
        {"id":"a","style":{"width":"100px","height":"20px","padding":"10px","box-sizing":"border-box"}},
        {"id":"b","style":{"width":"100px","height":"20px","padding":"10px","border-width":"1px"}}]})~",
     {{"r", 0, 0, 500, 56}, {"a", 12, 7, 100, 20}, {"b", 112, 7, 122, 42}}},
    {"a column item's min-height auto keeps its content height",
     R"~({"id":"r","style":{"height":"50px"},"children":[
        {"id":"a","children":[{"id":"a1","style":{"height":"40px"}}]},
        {"id":"b","style":{"height":"40px"}}]})~",
     // overflow 30: b (no content) may shrink to 0 but a may not go below 40
     {{"a", 0, 0, 500, 40}, {"b", 0, 40, 500, 10}}},
    {"text sizes its flex item and wraps in a narrow box",
     R"~({"id":"r","style":{"flex-direction":"row","align-items":"flex-start"},"children":[
        {"id":"a","text":"ab cd"},{"id":"b","style":{"width":"40px"},"text":"abc def"}]})~",
     // 10px a character at 20px; lines of 20px
     {{"a", 0, 0, 50, 20}, {"b", 50, 0, 40, 40}}},
    {"intrinsic width keywords and a content basis",
     R"~({"id":"r","style":{"width":"200px"},"children":[
        {"id":"a","style":{"width":"max-content"},"text":"abc def ghi"},
        {"id":"b","style":{"width":"min-content"},"text":"abc def"},
        {"id":"c","style":{"width":"fit-content"},"text":"abc def ghi jkl mno pqr stu"},
        {"id":"d","style":{"flex-direction":"row"},"children":[{"id":"d1","style":{"flex-basis":"content","width":"10px"},"text":"abcd"}]}]})~",
     {{"a", 0, 0, 110, 20}, {"b", 0, 20, 30, 40}, {"c", 0, 60, 200, 40}, {"d1", 0, 100, 40, 20}}},
    {"display none takes no room and reports zeros",
     R"~({"id":"r","style":{"flex-direction":"row","height":"10px"},"children":[
        {"id":"a","style":{"display":"none","width":"100px"}},{"id":"b","style":{"width":"10px"}}]})~",
     {{"a", 0, 0, 0, 0}, {"b", 0, 0, 10, 10}}},
    {"an inline-block in block flow is as wide as its content",
     R"~({"id":"r","style":{"display":"block"},"children":[{"id":"a","style":{"display":"inline-block"},"text":"abc"}]})~",
     {{"a", 0, 0, 30, 20}}},
    {"block flow stacks and collapses margins, auto margins centre",
     R"~({"id":"r","style":{"display":"block"},"children":[
        {"id":"a","style":{"display":"block","height":"10px","margin-bottom":"20px"}},
        {"id":"b","style":{"display":"block","height":"10px","margin-top":"5px","width":"100px","margin-left":"auto","margin-right":"auto"}}]})~",
     {{"a", 0, 0, 500, 10}, {"b", 200, 30, 100, 10}, {"r", 0, 0, 500, 40}}},
};

// Free space in numbers: two 100px items in 500 leave 300. Space-around gives each item 150, half
// on either side, so a starts at 75; space-evenly makes three gaps of 100. In the percentage gap
// row r is first sized without gaps, 50 + 50 + 40 = 140, and 10% of that then makes two gaps of
// 14. Since w cannot go below its 40px of content, a and b lose 14 each, b starts at 36 + 14 = 50
// and w at 100. Inside w the gap is 10% of 40, so w2 is at 100 + 20 + 4 = 124.
TEST(FlexLayout, MatchesTheCssAlgorithm) {
    // A mismatch does not end the loop here, so one run can report several broken rules. The row
    // with the longest sum is the baseline one: b's baseline lies 20 + 8 = 28 down and a's 10 + 16
    // = 26, so a moves down by 2 and ends at 2 + 30 = 32. That is the lowest bottom and becomes
    // the line's height, which puts e, aligned to the end, at 32 - 10 = 22.
    for (const auto& c : kCases) {
        // Lasts until the end of the iteration, so it also labels failures raised inside
        // expectBoxes, which is not given the name.
        SCOPED_TRACE(c.name);
        // The text rows count on fixed metrics, 10px a character and 20px a line at the default
        // font size. So "abc def" in a 40px box breaks into two lines and is 40 tall. With
        // fit-content, 27 characters would need 270 but only 200 are available, so c is 200 wide
        // and takes two lines. A flex-basis of content wins over the width of 10px, which makes
        // the four characters of d1 40 wide.
        expectBoxes(runCase(page(c.json)), c.boxes);
    }
}

}  // namespace
}  // namespace platform::ui::test
