/*
 * Checks text measuring against real system fonts, first directly and then through a whole layout.
 * Exact widths depend on the installed font, so the tests compare measurements with each other or
 * with loose lower bounds.
 */
#include <gtest/gtest.h>

#include "LayoutCaseRunner.h"
#include "platform/ui/ShapedTextMeasurer.h"

namespace platform::ui {
namespace {

TEST(ShapedTextMeasurer, MeasuresWithTheSystemFonts) {
    ShapedTextMeasurer measurer;
    FontSpec font{{"sans-serif"}, 20.f, 400, false};
    float one = measurer.measure("m", font);
    EXPECT_GT(one, 5.f);
    // Half a pixel of tolerance leaves room for rounding when advances are added or the font is
    // scaled.
    EXPECT_NEAR(measurer.measure("mm", font), 2.f * one, 0.5f);
    EXPECT_EQ(measurer.measure("", font), 0.f);
    FontSpec big = font;
    big.size = 40.f;
    EXPECT_NEAR(measurer.measure("m", big), 2.f * one, 0.5f);
    FontMetrics m = measurer.metrics(font);
    EXPECT_GT(m.ascent, 10.f);
    EXPECT_GT(m.descent, 1.f);
    EXPECT_GE(m.lineHeight, m.ascent + m.descent);
}

TEST(ShapedTextMeasurer, TextWrapsToTheMeasuredWords) {
    ShapedTextMeasurer measurer;
    // A box 1px wide is narrower than either word, so the line must break at the space and each
    // word overflows on its own line.
    auto json = nlohmann::ordered_json::parse(R"~({"viewport": {"width": 400, "height": 300}, "root": {"style": {"flex-direction": "row",
        "align-items": "flex-start"}, "children": [{"id": "t", "style": {"width": "1px"}, "text": "wide words"}]}})~");
    auto layoutCase = tools::layout_dump::LayoutCase::fromJson(json);
    Document doc(measurer, layoutCase.options);
    layoutCase.build(doc);
    auto report = tools::layout_dump::LayoutCase::report(doc, {});
    // one word a line: two lines of the normal line height
    float line = measurer.metrics({{"sans-serif"}, 20.f, 400, false}).lineHeight;
    // The expected height comes from the same measurer and font, and the 2 px margin absorbs
    // rounding of the lines.
    EXPECT_NEAR(report["boxes"]["t"]["height"].get<double>(), 2.0 * std::round(line), 2.0);
}

}  // namespace
}  // namespace platform::ui
