/*
 * Checks block layout in two areas: how vertical margins collapse, and when a percentage height
 * has something definite to resolve against. Each test hands a table to one helper, which wraps
 * every element tree in a fixed viewport, runs the layout and compares the boxes. The expected
 * numbers are sums over the styles in the same row, so a style and its boxes have to be changed
 * together.
 */
#include <gtest/gtest.h>

#include "LayoutCaseRunner.h"

namespace platform::ui::test {
namespace {

// One row of a table. The strings are literals that the row only points to; the box list is its
// own.
struct LayoutTableCase {
    const char* name;
    // One element with its children. Those that set no display are flex columns, which the
    // percentage cases rely on for their items.
    const char* json;
    // Id, x, y, width and height in pixels, with x and y counted from the page and not from the
    // parent: in the first case p and its child c are both expected at y 20. A row may leave out
    // boxes it is not about, and the order is free, as w comes last though it is the root.
    std::vector<ExpectedBox> boxes;
};

// Viewport 500 x 300. The page's divs are flex columns, so every case starts
// from a block ("w"), whose own margins stay inside the page as a flex item's do.
std::string page(const std::string& root) {
    // The fragment is pasted in as text and must be one complete JSON object. The width of 500 is
    // what blocks without a width of their own are expected to fill.
    return R"~({"viewport": {"width": 500, "height": 300}, "root": )~" + root + "}";
}

// Takes the table by reference; the braced lists passed in live until the call returns.
void expectTable(const std::vector<LayoutTableCase>& cases) {
    for (const auto& c : cases) {
        // Puts the case's name on failures reported from expectBoxes, which is not given it.
        SCOPED_TRACE(c.name);
        expectBoxes(runCase(page(c.json)), c.boxes);
    }
}

// Adjoining margins join into the largest positive plus the most negative one. In the first case p
// and c start at max(10, 20) = 20, and below them max(5, 30) - 5 = 25 remains, so q starts at 20 +
// 10 + 25 = 55. In the chain 5, -8 and 15 give 15 - 8 = 7 for all three boxes.
TEST(BlockLayout, VerticalMarginsCollapseAsInCss) {
    // What separates margins adds up instead: pad is 1 + 10 + 10 = 21 tall, and txt is a 20px line
    // plus a 10px margin plus a 10px child, 40. With a fixed height fc's bottom margin stays
    // inside fix, so after follows at 83 + 20 = 103. In the last case flex starts at 20 + 5 = 25,
    // item at 35 and ic at 55.
    expectTable({
        {"a first child's top and a last child's bottom margin collapse through their parent",
         R"~({"id":"w","style":{"display":"block"},"children":[
            {"id":"p","style":{"display":"block","margin":"10px 0 5px"},"children":[
              {"id":"c","style":{"display":"block","margin":"20px 0 30px","height":"10px"}}]},
            {"id":"q","style":{"display":"block","margin-top":"-5px","height":"10px"}}]})~",
         // p's top margin is max(10, 20); its bottom max(5, 30) meets q's -5
         {{"p", 0, 20, 500, 10}, {"c", 0, 20, 500, 10}, {"q", 0, 55, 500, 10}, {"w", 0, 0, 500, 65}}},
        {"a chain through three boxes, negative margins adding to the largest positive",
         R"~({"id":"w","style":{"display":"block"},"children":[
            {"id":"a","style":{"display":"block","margin-top":"5px"},"children":[
              {"id":"b","style":{"display":"block","margin-top":"-8px"},"children":[
                {"id":"c","style":{"display":"block","margin-top":"15px","height":"10px"}}]}]}]})~",
         {{"a", 0, 7, 500, 10}, {"b", 0, 7, 500, 10}, {"c", 0, 7, 500, 10}, {"w", 0, 0, 500, 17}}},
        {"padding, border, inline content and a fixed height keep margins apart",
         R"~({"id":"w","style":{"display":"block"},"children":[
            {"id":"pad","style":{"display":"block","padding-top":"1px"},"children":[
              {"id":"pc","style":{"display":"block","margin-top":"10px","height":"10px"}}]},
            {"id":"bord","style":{"display":"block","border-top":"2px solid"},"children":[
              {"id":"bc","style":{"display":"block","margin-top":"10px","height":"10px"}}]},
            {"id":"txt","style":{"display":"block"},"text":"ab","children":[
              {"id":"tc","style":{"display":"block","margin-top":"10px","height":"10px"}}]},
            {"id":"fix","style":{"display":"block","height":"20px"},"children":[
              {"id":"fc","style":{"display":"block","margin-bottom":"10px","height":"10px"}}]},
            {"id":"after","style":{"display":"block","height":"10px"}}]})~",
         {{"pad", 0, 0, 500, 21}, {"pc", 0, 11, 500, 10},
          {"bord", 0, 21, 500, 22}, {"bc", 0, 33, 500, 10},
          {"txt", 0, 43, 500, 40}, {"tc", 0, 73, 500, 10},
          {"fix", 0, 83, 500, 20}, {"after", 0, 103, 500, 10}}},
        {"formatting context roots keep their children's margins",
         R"~({"id":"w","style":{"display":"block"},"children":[
            {"id":"hid","style":{"display":"block","overflow":"hidden"},"children":[
              {"id":"hc","style":{"display":"block","margin-top":"10px","height":"10px"}}]},
            {"id":"flex","style":{"display":"flex","margin-top":"5px"},"children":[
              {"id":"item","style":{"display":"block","margin-top":"10px"},"children":[
                {"id":"ic","style":{"display":"block","margin-top":"20px","height":"10px"}}]}]},
            {"id":"ib","style":{"display":"inline-block"},"children":[
              {"id":"ibc","style":{"display":"block","margin-top":"10px","height":"10px","width":"10px"}}]}]})~",
         // flex items' margins never collapse: item's 10px and ic's 20px both count
         {{"hid", 0, 0, 500, 20}, {"hc", 0, 10, 500, 10},
          {"flex", 0, 25, 500, 40}, {"item", 0, 35, 500, 30}, {"ic", 0, 55, 500, 10},
          {"ib", 0, 65, 10, 20}, {"ibc", 0, 75, 10, 10}}},
    });
}

// A percentage of an indefinite height behaves as auto, so the box gets its content height: 20 for
// a line of text, 0 when empty. In the first case half is 20, not 50, because min-height does not
// make p definite, while fhalf is half of 40.
TEST(BlockLayout, PercentageHeightsNeedADefiniteContainingBlock) {
    // The same stretched item gives two answers: a is 40 tall in a row of auto height, yet ah is
    // 0, whereas dh is 20 because def sets its height. Among the absolute boxes, w is 80 tall
    // through its content, so abs is 40 and its child 20; stretch gets 80 - 10 - 10 = 60 from its
    // two offsets, which counts as definite, so its child is 30. shrink has neither height nor
    // bottom, so its child falls back to one 20px line.
    expectTable({
        {"inside an auto height, even one raised by min-height, a percentage is auto",
         R"~({"id":"w","style":{"display":"block","height":"200px"},"children":[
            {"id":"p","style":{"display":"block","min-height":"100px"},"children":[
              {"id":"half","style":{"display":"block","height":"50%"},"text":"ab"}]},
            {"id":"fixed","style":{"display":"block","height":"40px"},"children":[
              {"id":"fhalf","style":{"display":"block","height":"50%"}}]}]})~",
         {{"p", 0, 0, 500, 100}, {"half", 0, 0, 500, 20}, {"fixed", 0, 100, 500, 40}, {"fhalf", 0, 100, 500, 20}}},
        {"a stretched item is definite only in a container of definite height",
         R"~({"id":"w","style":{"display":"block"},"children":[
            {"id":"auto","style":{"flex-direction":"row"},"children":[
              {"id":"a","style":{"width":"10px"},"children":[{"id":"ah","style":{"height":"50%"}}]},
              {"id":"b","style":{"width":"10px","height":"40px"}}]},
            {"id":"def","style":{"flex-direction":"row","height":"40px"},"children":[
              {"id":"d","style":{"width":"10px"},"children":[{"id":"dh","style":{"height":"50%"}}]}]}]})~",
         {{"auto", 0, 0, 500, 40}, {"a", 0, 0, 10, 40}, {"ah", 0, 0, 10, 0}, {"d", 0, 40, 10, 40}, {"dh", 0, 40, 10, 20}}},
        {"an item sized by its content in a column of auto height is indefinite",
         R"~({"id":"w","style":{"display":"block"},"children":[
            {"id":"col","children":[
              {"id":"item","style":{"display":"block"},"children":[
                {"id":"k","style":{"display":"block","height":"50%"}},
                {"id":"l","style":{"display":"block","height":"40px"}}]}]}]})~",
         {{"item", 0, 0, 500, 40}, {"k", 0, 0, 500, 0}, {"l", 0, 0, 500, 40}}},
        {"absolute boxes resolve against their containing block, and their children against them",
         R"~({"id":"w","style":{"display":"block","position":"relative"},"children":[
            {"id":"tall","style":{"display":"block","height":"80px"}},
            {"id":"abs","style":{"position":"absolute","top":"0","height":"50%","width":"10px"},"children":[
              {"id":"absChild","style":{"height":"50%"}}]},
            {"id":"stretch","style":{"position":"absolute","top":"10px","bottom":"10px","left":"20px","width":"10px"},"children":[
              {"id":"stretchChild","style":{"height":"50%"}}]},
            {"id":"shrink","style":{"position":"absolute","top":"0","left":"40px","width":"10px"},"children":[
              {"id":"shrinkChild","style":{"height":"50%"},"text":"ab"}]}]})~",
         {{"abs", 0, 0, 10, 40}, {"absChild", 0, 0, 10, 20}, {"stretch", 20, 10, 10, 60}, {"stretchChild", 20, 10, 10, 30},
          {"shrinkChild", 40, 0, 10, 20}}},
    });
}

}  // namespace
}  // namespace platform::ui::test
